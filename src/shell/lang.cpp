#include "shell/lang.h"

#include "board/ProfileKeys.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/ViewLookup.h"

namespace Rillway {

namespace {

// Stored under "dilset"; anything else leaves the captions as they are.
constexpr int kEnglish = 0;
constexpr int kTurkish = 1;

void SetCaption(const char* name, const char* caption)
{
    Scene* scene = Scene::Active();
    if (!scene)
        return;
    for (GameObject* object : scene->FindShownObjects(name))
        if (auto* text = object->GetComponent<Text>())
            text->text = caption;
}

} // namespace

void lang::Start()
{
    auto bind = [this](const char* path, void (lang::*action)()) {
        if (auto* button = ViewLookup::Get<Button>(gameObject(), path))
            button->AddListener([this, action] { (this->*action)(); });
    };
    bind("enBut", &lang::enger);
    bind("trBut", &lang::turker);
    bind("exitt", &lang::exitbutton);
}

void lang::Update(float /*dt*/)
{
    // Absent counts as English.
    int language = Prefs().GetInt(ProfileKeys::kDilset, kEnglish);
    if (language == kEnglish) {
        SetCaption("d1t", "Play");
        SetCaption("d2t", "Exit");
    } else if (language == kTurkish) {
        SetCaption("d1t", "Oyna");
        SetCaption("d2t", "\xC3\x87\xC4\xB1k");
    }
}

void lang::enger() { Prefs().SetInt(ProfileKeys::kDilset, kEnglish); }

void lang::turker() { Prefs().SetInt(ProfileKeys::kDilset, kTurkish); }

void lang::exitbutton()
{
    if (IQuitService* quit = Services::Get().quit)
        quit->Quit();
}

} // namespace Rillway
