/*
 * Assembles the game's scene from JSON files. Factory ties the component names used in those files
 * to C++ classes, and a single loader built on it reads the main scene and then the overlays.
 * Between the two, Load checks that the managers are attached where the singleton lookup expects
 * them. The order in Load matters: the roots are added from the bottom layer to the top, and the
 * accessibility options come last.
 */
#include "shell/GameScene.h"

#include "ads/AdPlugin.h"
#include "ads/AdmobController.h"
#include "ads/AdvertBanner.h"
#include "ads/AdvertOverlay.h"
#include "ads/AdvertisementController.h"
#include "ads/BaseCode.h"
#include "ads/SimulatedAdNetworks.h"
#include "ads/UnityController.h"
#include "board/AnimManager.h"
#include "board/BoardKeyFocus.h"
#include "board/PumpKinds.h"
#include "board/RLProxy.h"
#include "generation/SelfGenUIManager.h"
#include "platform/KeyFocus.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "shell/AccessibilityOptions.h"
#include "shell/AnimatorEventInvalid.h"
#include "shell/BattleUIPanelManager.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/ContinueMenuButton.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/LevelsGridCellController.h"
#include "shell/MainUIPanelManager.h"
#include "shell/earnDaily.h"
#include "shell/lang.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"
#include "shell/NewBieGuidePanelManager.h"
#include "shell/PlayTimeManager.h"
#include "board/RillwayGamePanelManager.h"
#include "shell/SavedLevelManager.h"
#include "shell/ScoreUIPanelManager.h"
#include "shell/SecondPagePanelManager.h"
#include "shell/SettingsButton.h"
#include "shell/SettingsPanel.h"
#include "shell/StatisticsMenuButton.h"
#include "shell/StatisticsPanelManager.h"
#include "shell/TimerManager.h"

#include <stdexcept>

namespace Rillway {

namespace {

// Singleton::Instance looks a manager up on the game root's child named after
// it, and has none to give when that child lacks it; a scene like that is
// refused before any manager starts.
template <class T>
void RequireManager(const GameObject& pRoot)
{
    // Just a child that bears the manager's name but lacks the component is refused. A root with
    // no child of that name passes, since the loop then meets nothing to object to.
    const std::string name = ObjectNameForManager(T::kClassName);
    for (const auto& child : pRoot.children())
        if (child->name() == name && !child->GetComponent<T>())
            throw std::runtime_error(GameScene::ScenePath() + ": " + pRoot.name() + "/" + name + " has no " +
                                     T::kClassName + ", which the game looks for there");
}

// The fold over the comma operator runs the checks from left to right, so the error names the
// first type in the caller's list that fails, and the later ones are not looked at.
template <class... T>
void RequireManagers(const GameObject& pRoot)
{
    (RequireManager<T>(pRoot), ...);
}

} // namespace

ComponentFactory GameScene::Factory()
{
    // The engine's own component types are in the factory first, so a scene file can mix them
    // freely with the game's types added below.
    ComponentFactory f = ComponentFactory::WithEngineComponents();
    // The string is the name a scene file uses and the template argument the class made for it.
    // The two are tied only here, so a renamed class needs its string kept, or the scene files
    // changed with it.
    f.Register<MyGameManager>("MyGameManager");
    f.Register<AnimatorEventInvalid>("AnimatorEventInvalid");
    f.Register<TimerManager>("TimerManager");
    f.Register<MyAudioManager>("MyAudioManager");
    f.Register<MainUIPanelManager>("MainUIPanelManager");
    f.Register<SecondPagePanelManager>("SecondPagePanelManager");
    f.Register<FixedLevelPanelManager>("FixedLevelPanelManager");
    f.Register<LevelsGridCellController>("LevelsGridCellController");
    f.Register<lang>("lang");
    f.Register<earnDaily>("earnDaily");
    f.Register<ContinueMenuButton>("ContinueMenuButton");
    f.Register<SavedLevelManager>("SavedLevelManager");
    f.Register<PlayTimeManager>("PlayTimeManager");
    f.Register<StatisticsMenuButton>("StatisticsMenuButton");
    f.Register<StatisticsPanelManager>("StatisticsPanelManager");
    f.Register<BattleUIPanelManager>("BattleUIPanelManager");
    f.Register<RillwayGamePanelManager>("RillwayGamePanelManager");
    f.Register<DailyChallengePanelManager>("DailyChallengePanelManager");
    f.Register<ScoreUIPanelManager>("ScoreUIPanelManager");
    f.Register<ConfigUIPanelManager>("ConfigUIPanelManager");
    f.Register<NewBieGuidePanelManager>("NewBieGuidePanelManager");
    f.Register<RLProxy>("RLProxy");
    f.Register<SelfGenUIManager>("SelfGenUIManager");
    f.Register<AnimManager>("AnimManager");
    f.Register<KeyFocus>("KeyFocus");
    f.Register<BoardKeyFocus>("BoardKeyFocus");
    f.Register<SettingsButton>("SettingsButton");
    f.Register<SettingsPanel>("SettingsPanel");
    f.Register<SingleLinePump>("SingleLinePump");
    f.Register<SingleCurvePump>("SingleCurvePump");
    f.Register<DoubleLinePump>("DoubleLinePump");
    f.Register<DoubleCurvePump>("DoubleCurvePump");
    f.Register<StartPointPump>("StartPointPump");
    f.Register<EndPointPump>("EndPointPump");
    // The advert types stand in the same table as the rest because Load reads the overlay files
    // with this factory too.
    f.Register<SimulatedAdNetworks>("SimulatedAdNetworks");
    f.Register<AdvertisementController>("AdvertisementController");
    f.Register<AdmobController>("AdmobController");
    f.Register<UnityController>("UnityController");
    f.Register<BaseCode>("BaseCode");
    f.Register<AdPlugin>("AdPlugin");
    f.Register<AdvertOverlay>("AdvertOverlay");
    f.Register<AdvertBanner>("AdvertBanner");
    return f;
}

// Used both for loading and in the error text of RequireManager, so the message names the very
// file that was read.
std::string GameScene::ScenePath() { return Resources::DataDir() + "/scene/scene.json"; }

GameObject* GameScene::Load(Scene& scene)
{
    ComponentFactory factory = Factory();
    SceneLoader loader(factory);
    // This root is the one handed back to the caller; the roots added later for the overlays are
    // not returned.
    GameObject* root = scene.AddRoot(loader.LoadFile(ScenePath()));
    // The main root is already in the scene when this throws, while none of the overlays is. A new
    // manager that is looked up through Instance belongs in this list, or its absence from its
    // object goes unnoticed here.
    RequireManagers<MyGameManager, TimerManager, MyAudioManager, MainUIPanelManager, SecondPagePanelManager,
        FixedLevelPanelManager, BattleUIPanelManager, RillwayGamePanelManager, DailyChallengePanelManager,
        ScoreUIPanelManager, ConfigUIPanelManager, NewBieGuidePanelManager, RLProxy, SelfGenUIManager, AnimManager,
        SavedLevelManager, PlayTimeManager, StatisticsPanelManager>(*root);
    // The adverts are drawn over the whole game, whatever the panel stack puts last,
    // and the keyboard's focus ring over them.
    for (const char* overlay : {"AdvertBanner.json", "AdvertPanel.json", "KeyFocus.json"})
        scene.AddRoot(loader.LoadFile(Resources::DataDir() + "/scene/" + overlay));
    // Runs after the last root is added, so that the scene it is given holds the adverts and the
    // focus ring as well as the game.
    AccessibilityOptions::Apply(scene);
    return root;
}

} // namespace Rillway
