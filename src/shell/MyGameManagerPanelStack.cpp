// The panel stack of the game manager: which panels are shown, in which order,
// with which entry animation, and whether they are initialised.
#include "platform/Scene.h"
#include "shell/AnimatorEventInvalid.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/MyGameManager.h"

#include <algorithm>

namespace Rillway {

namespace {

using T = PushStackType;

// A panel without an entry in the options list is treated as if no list were
// given for it alone, so a short list never leaves a group half shown.
std::optional<T> OptionAt(const MyGameManager::StackOptions& options, std::size_t i)
{
    // With two options for a group of three, index 2 gives nullopt here.
    if (!options || i >= options->size())
        return std::nullopt;
    return (*options)[i];
}

bool OneOf(std::optional<T> t, std::initializer_list<T> values)
{
    // In SetAtLastSibling a panel without an option therefore takes the default path: moved last,
    // animated and initialised.
    if (!t)
        return false;
    for (T v : values)
        if (*t == v)
            return true;
    return false;
}

bool IsDailyMode()
{
    auto* daily = DailyChallengePanelManager::Instance();
    return daily && daily->m_isNowAutoMode;
}

} // namespace

MyGameManager::Group MyGameManager::ToGroup(const PanelGroup& panels)
{
    Group group;
    // Null pointers are kept as empty entries, so index i of the group still matches index i of
    // the options list.
    for (GameObject* p : panels)
        group.emplace_back(p);
    return group;
}

std::vector<MyGameManager::PanelGroup> MyGameManager::StackEntries() const
{
    std::vector<PanelGroup> out;
    for (const Group& g : m_currManagerTrans) {
        PanelGroup entry;
        for (const ObjectRef& p : g)
            if (p)
                entry.push_back(p.get());
        // An entry whose panels are all gone is still added, empty, so the result is as deep as
        // the stack.
        out.push_back(entry);
    }
    return out;
}

void MyGameManager::SetAtFirstSibling(const Group& pTrans)
{
    for (const ObjectRef& ref : pTrans) {
        GameObject* panel = ref.get();
        if (!panel)
            continue;
        panel->SetActive(false);
        panel->SetAsFirstSibling();
        if (auto* handler = panel->GetComponent<IManagerHandler>())
            handler->Dispose();
    }
}

// Works in two passes: the first places and activates the whole group and starts the entry
// animation, the second calls Init. An Init can thus rely on its companion panels being active
// already.
void MyGameManager::SetAtLastSibling(const Group& pTrans, const StackOptions& options)
{
    // Settled before the main loop, because SecondPagePanel may stand after the panel whose
    // animation name depends on it. With {FixedLevelPanel, SecondPagePanel} and a y of 0,
    // FixedLevelPanel is animated as BattleUIPanel.
    bool low = false;
    for (const ObjectRef& ref : pTrans)
        if (GameObject* p = ref.get(); p && p->name() == "SecondPagePanel" && p->localPosition.y < 100)
            low = true;

    bool effect = true;
    std::vector<std::string> animNames;
    for (std::size_t i = 0; i < pTrans.size(); ++i) {
        GameObject* panel = pTrans[i].get();
        if (!panel)
            continue;
        std::optional<T> t = OptionAt(options, i);
        if (OneOf(t, {T::None, T::NeitherChange, T::NeitherChangeAndNoEff}))
            panel->SetAsFirstSibling();
        else
            panel->SetAsLastSibling();
        // One such option switches off the entry animation for the whole group, not just for its
        // own panel.
        bool noEffect = OneOf(t, {T::ChangeShowNoEffChangeStack, T::ChangeSSNoInit, T::NeitherChangeAndNoEff});
        if (noEffect)
            effect = false;

        std::string animName = panel->name();
        if (animName == "FixedLevelPanel" && low)
            animName = "BattleUIPanel";
        else if (IsDailyMode() && animName == "BattleUIPanel" && !low)
            animName = "FixedLevelPanel";

        if (t && !noEffect && panel->name() == "RillwayGamePanel") {
            m_noAimPanel.emplace_back(panel);
            panel->localPosition = {0, 0, 0};
        }
        panel->SetActive(true);
        animNames.push_back(animName);
    }
    if (effect && m_anim)
        m_anim->SetPanelAnimTrue(animNames);

    for (std::size_t i = 0; i < pTrans.size(); ++i) {
        GameObject* panel = pTrans[i].get();
        if (!panel)
            continue;
        std::optional<T> t = OptionAt(options, i);
        auto* handler = panel->GetComponent<IManagerHandler>();
        // None is missing from this list on purpose of order alone: such a panel goes behind its
        // siblings but still gets Init.
        if (handler && !OneOf(t, {T::NeitherChange, T::ChangeSSNoInit, T::NeitherChangeAndNoEff}))
            handler->Init();
    }
}

// Without options the current top is closed and the whole group becomes the new entry. With
// options the current top stays open and the group is laid over it; {ChangeStackChangeShow,
// OnlyChangeShow} shows two panels but stacks the first alone.
void MyGameManager::PushStackTrans(const PanelGroup& mTrans, const StackOptions& move2LstSibling)
{
    Group group = ToGroup(mTrans);
    if (move2LstSibling) {
        Group entry;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (OneOf(OptionAt(move2LstSibling, i), {T::ChangeStackChangeShow, T::ChangeShowNoEffChangeStack}))
                entry.push_back(group[i]);
        // An empty entry would make a later BacktoForward pop a step that closes no panel.
        if (!entry.empty())
            m_currManagerTrans.push_back(entry);
    } else {
        // The old top is closed before the new group is shown, so a panel belonging to both ends
        // up active.
        if (!m_currManagerTrans.empty())
            SetAtFirstSibling(m_currManagerTrans.back());
        m_currManagerTrans.push_back(group);
    }
    SetAtLastSibling(group, move2LstSibling);
}

void MyGameManager::BacktoForward(const StackOptions& move2LstSibling)
{
    // The first entry, the main menu, is never closed.
    if (m_currManagerTrans.size() <= 1)
        return;
    // Copied, since pop_back destroys the entry that is still to be closed.
    Group top = m_currManagerTrans.back();
    m_currManagerTrans.pop_back();
    SetAtFirstSibling(top);
    // The options are matched by index to the entry being returned to, not to the one just closed.
    // This runs last so that a panel shared by both entries stays visible.
    SetAtLastSibling(m_currManagerTrans.back(), move2LstSibling);
}

void MyGameManager::HidePanelsOutsideStack(const PanelGroup& panels)
{
    for (GameObject* panel : panels) {
        if (!panel || !panel->activeSelf())
            continue;
        // Every entry is searched, not just the top, because a push with options leaves lower
        // entries on screen.
        const bool stacked = std::ranges::any_of(m_currManagerTrans, [panel](const Group& entry) {
            return std::ranges::any_of(entry, [panel](const ObjectRef& p) { return p.get() == panel; });
        });
        if (!stacked)
            SetAtFirstSibling({ObjectRef(panel)});
    }
}

void MyGameManager::SetNoAnimPanelBack2Place()
{
    // The list is not emptied, so a further call puts the same panels back again.
    for (const ObjectRef& ref : m_noAimPanel)
        if (GameObject* panel = ref.get())
            panel->localPosition = {0, 0, 0};
}

void MyGameManager::ShakeMainCmr(bool pShake)
{
    if (!m_anim)
        return;
    // A player who asked for less motion is never shaken.
    Scene* scene = gameObject()->SceneOf();
    // Only the start of a shake is held back; a stop still goes through, so a shake begun before
    // the setting changed can end.
    if (pShake && scene && scene->presentation().reducedMotion)
        return;
    if (pShake)
        m_anim->SetAnimBoolTrue("CameraShake", false);
    else
        m_anim->ResetMainShake();
}

} // namespace Rillway
