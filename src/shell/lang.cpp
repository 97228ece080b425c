#include "shell/lang.h"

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

void SetCaption(Scene& scene, const char* name, const char* key)
{
    for (GameObject* object : scene.FindShownObjects(name))
        if (auto* text = object->GetComponent<Text>())
            text->SetCaption(key);
}

} // namespace

std::optional<std::string> lang::StoredLanguage()
{
    // Absent counts as English.
    switch (Prefs().GetInt("dilset", kEnglish)) {
    case kEnglish:
        return "en";
    case kTurkish:
        return "tr";
    default:
        return std::nullopt;
    }
}

void lang::ShowStoredLanguage()
{
    Scene* scene = Scene::Active();
    std::optional<std::string> language = StoredLanguage();
    if (scene && language)
        scene->ShowCaptionsIn(*language);
}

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
    Scene* scene = Scene::Active();
    std::optional<std::string> language = StoredLanguage();
    if (!scene || !language)
        return;
    scene->ShowCaptionsIn(*language);
    SetCaption(*scene, "d1t", "menu.play");
    SetCaption(*scene, "d2t", "menu.exit");
}

void lang::enger() { Prefs().SetInt("dilset", kEnglish); }

void lang::turker() { Prefs().SetInt("dilset", kTurkish); }

void lang::exitbutton()
{
    if (IQuitService* quit = Services::Get().quit)
        quit->Quit();
}

} // namespace Rillway
