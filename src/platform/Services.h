// Where the game reaches the platform's services; the program or the test fills it in.
#pragma once

#include "platform/IAppInfo.h"
#include "platform/IConnectivityProbe.h"
#include "platform/IDateService.h"
#include "platform/IFileText.h"
#include "platform/ILogService.h"
#include "platform/IPreferenceStore.h"
#include "platform/IQuitService.h"
#include "platform/IRandomSource.h"
#include "platform/ISoundOutput.h"
#include "platform/IUrlOpener.h"

#include <string>

namespace Rillway {

struct Services {
    IPreferenceStore* prefs = nullptr;
    IDateService* date = nullptr;
    IRandomSource* random = nullptr;
    ILogService* log = nullptr;
    IUrlOpener* urls = nullptr;
    IQuitService* quit = nullptr;
    IAppInfo* app = nullptr;
    IFileText* files = nullptr;
    ISoundOutput* sound = nullptr;
    IConnectivityProbe* probe = nullptr;

    static Services& Get();
};

// Shorthands for the services used everywhere.
inline IPreferenceStore& Prefs() { return *Services::Get().prefs; }
void Log(const std::string& line);

} // namespace Rillway
