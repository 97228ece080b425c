// The root game manager: start-up, the panel stack, the player profile, the quit step.
#pragma once

#include "platform/GameObject.h"
#include "platform/IManagerHandler.h"
#include "shell/PushStackType.h"
#include "platform/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class AnimatorEventInvalid;

class MyGameManager : public ComponentOf<MyGameManager>, public Singleton<MyGameManager>, public ManagerHandler {
public:
    static constexpr const char* kClassName = "MyGameManager";
    using PanelGroup = std::vector<GameObject*>;
    using StackOptions = std::optional<std::vector<PushStackType>>;

    // Makes the root reachable by the single-instance lookup.
    void Awake() override;
    // The engine's start step runs the start-up sequence.
    void Start() override { Init(); }
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Lifecycle.
    void Init() override;
    void FindView() override;
    void AddEventListener() override {}
    void Dispose() override {}

    // Panel stack.
    void PushStackTrans(const PanelGroup& mTrans, const StackOptions& move2LstSibling = std::nullopt);
    void BacktoForward(const StackOptions& move2LstSibling = std::nullopt);
    // Hides, as closing an entry does, those of `panels` that no stack entry holds:
    // a screen the player has left must not stay drawn behind the next ones.
    void HidePanelsOutsideStack(const PanelGroup& panels);
    void SetNoAnimPanelBack2Place();
    void ShakeMainCmr(bool pShake);
    GameObject* Root() const { return _root.get(); }
    // Only the first value sticks.
    void SetRoot(GameObject* root);
    // The panel stack, bottom entry first.
    std::vector<PanelGroup> StackEntries() const;
    const std::vector<ObjectRef>& NoAnimPanels() const { return m_noAimPanel; }
    // The root's panel of that name (a convenience for the screens).
    GameObject* Panel(const std::string& name) const;

    // Profile.
    int PlayerCoins() const { return _playerCoins; }
    void ChangePlayerCoins(int changeCount);
    void UpdateMyMaxLevel(int pLevel);
    bool UpdateMyJumpRateCount();

    int _loginDays = 1;
    int m_currMaxFixedLevel = 0;
    int _todayJumpRateCount = 0;
    bool _isJumpRateOpen = false;
    bool _isNeverJumpRate = false;
    bool _hasTodayJumpRate = false;
    bool _isYesterdayNeedJumpRate = false;
    AnimatorEventInvalid* m_anim = nullptr;

private:
    using Group = std::vector<ObjectRef>;
    static Group ToGroup(const PanelGroup& panels);
    // Hide a group: hidden, drawn behind its siblings, disposed.
    void SetAtFirstSibling(const Group& pTrans);
    // Show a group with per-panel options.
    void SetAtLastSibling(const Group& pTrans, const StackOptions& move2LstSibling);

    void LoadProfile();
    void RollOverDay();

    int _playerCoins = 0;
    std::vector<Group> m_currManagerTrans;
    std::vector<ObjectRef> m_noAimPanel;
    ObjectRef _root;
};

} // namespace Rillway
