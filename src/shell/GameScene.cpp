#include "shell/GameScene.h"

#include "board/AnimManager.h"
#include "board/PumpKinds.h"
#include "board/RLProxy.h"
#include "generation/SelfGenUIManager.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "shell/AnimatorEventInvalid.h"
#include "shell/BattleUIPanelManager.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/LevelsGridCellController.h"
#include "shell/MainUIPanelManager.h"
#include "shell/earnDaily.h"
#include "shell/lang.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"
#include "shell/NewBieGuidePanelManager.h"
#include "board/RillwayGamePanelManager.h"
#include "shell/ScoreUIPanelManager.h"
#include "shell/SecondPagePanelManager.h"
#include "shell/TimerManager.h"

namespace Rillway {

ComponentFactory GameScene::Factory()
{
    ComponentFactory f = ComponentFactory::WithEngineComponents();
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
    f.Register<BattleUIPanelManager>("BattleUIPanelManager");
    f.Register<RillwayGamePanelManager>("RillwayGamePanelManager");
    f.Register<DailyChallengePanelManager>("DailyChallengePanelManager");
    f.Register<ScoreUIPanelManager>("ScoreUIPanelManager");
    f.Register<ConfigUIPanelManager>("ConfigUIPanelManager");
    f.Register<NewBieGuidePanelManager>("NewBieGuidePanelManager");
    f.Register<RLProxy>("RLProxy");
    f.Register<SelfGenUIManager>("SelfGenUIManager");
    f.Register<AnimManager>("AnimManager");
    f.Register<SingleLinePump>("SingleLinePump");
    f.Register<SingleCurvePump>("SingleCurvePump");
    f.Register<DoubleLinePump>("DoubleLinePump");
    f.Register<DoubleCurvePump>("DoubleCurvePump");
    f.Register<StartPointPump>("StartPointPump");
    f.Register<EndPointPump>("EndPointPump");
    return f;
}

std::string GameScene::ScenePath() { return Resources::DataDir() + "/scene/scene.json"; }

GameObject* GameScene::Load(Scene& scene)
{
    ComponentFactory factory = Factory();
    SceneLoader loader(factory);
    return scene.AddRoot(loader.LoadFile(ScenePath()));
}

} // namespace Rillway
