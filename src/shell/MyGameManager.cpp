/*
 * Brings the game up and takes it down. Awake installs the board host and the root lookup, Init
 * then loads the profile, sets the language and prepares the other managers, and the main menu is
 * pushed last. OnDestroy clears both hooks again.
 */
#include "shell/MyGameManager.h"

#include "board/PumpType.h"
#include "platform/Services.h"
#include "shell/AnimatorEventInvalid.h"
#include "shell/MainUIPanelManager.h"
#include "shell/MyAudioManager.h"
#include "shell/SecondPagePanelManager.h"
#include "shell/ShellBoardHost.h"
#include "shell/TimerManager.h"
#include "shell/lang.h"

namespace Rillway {

namespace {
ShellBoardHost& Host()
{
    // The static host outlives the manager, so the pointer given to BoardHost stays valid until
    // OnDestroy removes it.
    static ShellBoardHost host;
    return host;
}
} // namespace

void MyGameManager::Awake()
{
    BoardHost::Install(&Host());
    // The instance is looked up on each call, so the lookup gives null when no manager exists.
    SetGameRootLookup([] {
        MyGameManager* game = MyGameManager::Instance();
        return game ? game->Root() : nullptr;
    });
}

void MyGameManager::OnDestroy()
{
    BoardHost::Install(nullptr);
    SetGameRootLookup(nullptr);
}

void MyGameManager::Init()
{
    // Listeners are not attached: the root has none.
    LifecycleGuard(false);
    // Storing the key makes this a first-run step; later starts find it and leave the timer alone.
    if (!Prefs().HasKey("Statistic1PlayTime")) {
        Prefs().SetInt("Statistic1PlayTime", 0);
        if (auto* timers = TimerManager::Instance())
            timers->StartTimer("Statistic1PlayTime");
    }
    LoadProfile();
    // Every screen speaks the player's language from the first frame on.
    lang::ShowStoredLanguage();
    if (auto* secondPage = SecondPagePanelManager::Instance()) {
        secondPage->Init();
        secondPage->SetCoinTxt(_playerCoins);
    }
    if (m_anim)
        m_anim->Init(PumpType::None);
    if (auto* audio = MyAudioManager::Instance())
        audio->Init();
    if (GameObject* mainMenu = Panel("MainUIPanel"))
        PushStackTrans({mainMenu});
}

void MyGameManager::FindView()
{
    SetRoot(gameObject());
    m_anim = gameObject()->GetComponent<AnimatorEventInvalid>();
}

void MyGameManager::SetRoot(GameObject* root)
{
    if (!_root)
        _root = root;
}

// Gives null until FindView has set the root.
GameObject* MyGameManager::Panel(const std::string& name) const
{
    GameObject* root = Root();
    return root ? root->Find(name) : nullptr;
}

void MyGameManager::OnApplicationQuit()
{
    if (auto* timers = TimerManager::Instance())
        timers->StopTimer("");
    // Only fills in a missing value, so a recorded level is not overwritten with 0.
    if (!Prefs().HasKey("Statistic1MaxLevel"))
        Prefs().SetInt("Statistic1MaxLevel", 0);
}

} // namespace Rillway
