/*
 * Ties a menu button, looked up by path whenever it is needed, to SavedLevelManager, which decides
 * whether the button shows and what a press does.
 */
#include "shell/ContinueMenuButton.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ViewLookup.h"
#include "shell/SavedLevelManager.h"

namespace Rillway {

// Settings without "button" keep the current path.
void ContinueMenuButton::Configure(const Json& settings) { m_buttonPath = settings.value("button", m_buttonPath); }

GameObject* ContinueMenuButton::ButtonObject() const { return ViewLookup::Object(gameObject(), m_buttonPath); }

void ContinueMenuButton::Start()
{
    GameObject* object = ButtonObject();
    auto* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button)
        return;
    // The level's cell or the daily list's entry clicks as the level opens.
    button->AddListener([] {
        // The manager is fetched at the press, so it need not exist when Start runs.
        if (auto* saved = SavedLevelManager::Instance())
            saved->Resume();
    });
}

void ContinueMenuButton::OnEnable()
{
    GameObject* object = ButtonObject();
    auto* saved = SavedLevelManager::Instance();
    // Without a manager the button is hidden.
    SetShown(object, saved && saved->Playable());
}

} // namespace Rillway
