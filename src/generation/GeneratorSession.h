// What a generator run outside the game lives in: headless services, files on disk, its own game and scene.
#pragma once

#include "platform/DiskFileText.h"
#include "platform/GameContext.h"
#include "platform/HeadlessServices.h"
#include "platform/Scene.h"

#include <cstdint>

namespace Rillway {

// Installs its services for as long as it lives and gives back the services
// and the scene that were in use before, so a tool can run inside a test.
class GeneratorSession {
public:
    explicit GeneratorSession(uint64_t pSeed);
    ~GeneratorSession();
    GeneratorSession(const GeneratorSession&) = delete;
    GeneratorSession& operator=(const GeneratorSession&) = delete;

    // A seed for a run that was given none; printed so the run can be repeated.
    static uint64_t FreshSeed();

private:
    HeadlessServices m_services;
    DiskFileText m_files;
    GameContext m_game;
    Scene* m_previousScene;
    Scene m_scene;
};

} // namespace Rillway
