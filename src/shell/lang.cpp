/*
 * Keeps the captions in the language stored in the profile. The language buttons only write a
 * number there; Update notices the profile's changed revision, reads the language again and
 * applies it to the active scene. ShowStoredLanguage does the same once, on demand, without the
 * cached value.
 */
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
// These numbers are kept in players' profiles, so changing them would switch the language of
// existing players.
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
    switch (Prefs().GetInt(ProfileKeys::kDilset, kEnglish)) {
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
    // The inner listener copies the member pointer, since bind's own parameters are gone by the
    // time a button is pressed.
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
    if (!scene)
        return;
    // Only a write to the profile, or another profile, can change the stored language.
    const std::uint64_t revision = Prefs().Revision();
    // Spares a profile read on each update; m_readAt is moved on even when the value names no
    // language, so that result is cached too.
    if (revision != m_readAt) {
        m_language = StoredLanguage();
        m_readAt = revision;
    }
    if (!m_language)
        return;
    // Applied on every update, not just after a change, so that captions shown later are also put
    // in the language.
    scene->ShowCaptionsIn(*m_language);
    SetCaption(*scene, "d1t", "menu.play");
    SetCaption(*scene, "d2t", "menu.exit");
}

void lang::enger() { Prefs().SetInt(ProfileKeys::kDilset, kEnglish); }

// Nothing on screen changes here; the write raises the revision, and the next Update shows the
// result.
void lang::turker() { Prefs().SetInt(ProfileKeys::kDilset, kTurkish); }

void lang::exitbutton()
{
    if (IQuitService* quit = Services::Get().quit)
        quit->Quit();
}

} // namespace Rillway
