// The single-instance lookup: cache, shown object, root child by name, fresh object.
#include "shell/MainUIPanelManager.h"
#include "shell/ScoreUIPanelManager.h"
#include "support/GameFixture.h"

namespace Rillway::Testing {
namespace {

// A manager that no panel of the game carries, so each test decides which objects have it. Its
// class name leads the lookup to a child called Lonely.
class LonelyManager : public ComponentOf<LonelyManager>, public Singleton<LonelyManager> {
public:
    static constexpr const char* kClassName = "LonelyManager";
};

// Never added to an object; it serves the case where the child Bare exists but lacks the
// component.
class BareManager : public ComponentOf<BareManager>, public Singleton<BareManager> {
public:
    static constexpr const char* kClassName = "BareManager";
};

class SingletonTest : public GameFixture {
protected:
    void SetUp() override { LoadGame(); }
};

// Works on plain strings, so it needs no loaded game and no fixture.
TEST(SingletonNameTest, ManagerIsRemovedEverywhereFromTheClassName)
{
    EXPECT_EQ(ObjectNameForManager("BattleUIPanelManager"), "BattleUIPanel");
    EXPECT_EQ(ObjectNameForManager("TimerManager"), "Timer");
    EXPECT_EQ(ObjectNameForManager("RLProxy"), "RLProxy");
    // Both occurrences go, leaving Of and s; a name without the word, as in the line above, stays
    // as it is.
    EXPECT_EQ(ObjectNameForManager("ManagerOfManagers"), "Ofs");
}

TEST_F(SingletonTest, HiddenPanelIsFoundByNameAndStaysCachedWhileHidden)
{
    GameObject* panel = Panel("ScoreUIPanel");
    ASSERT_FALSE(panel->activeSelf());
    // The panel is hidden, so the search among shown objects cannot find it and the name
    // ScoreUIPanel has to.
    ScoreUIPanelManager* found = ScoreUIPanelManager::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject(), panel);
    // A second manager of the same class on a shown object does not displace the cached one.
    scene->CreateRoot("Another")->AddComponent<ScoreUIPanelManager>();
    EXPECT_EQ(ScoreUIPanelManager::Instance(), found);
}

TEST_F(SingletonTest, ShownInstanceIsPreferredToTheNamedChild)
{
    GameObject* elsewhere = scene->CreateRoot("Elsewhere");
    auto* shown = elsewhere->AddComponent<LonelyManager>();
    // Also a match by name, so the result shows which step of the lookup comes first.
    root->CreateChild("Lonely")->AddComponent<LonelyManager>();
    EXPECT_EQ(LonelyManager::Instance(), shown);
}

TEST_F(SingletonTest, MissingManagerGetsAFreshObjectThatSurvivesSceneChanges)
{
    LonelyManager* made = LonelyManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) LonelyManager");
    EXPECT_EQ(made->gameObject()->parent(), nullptr);
    EXPECT_TRUE(made->gameObject()->dontDestroyOnLoad);
    EXPECT_EQ(LonelyManager::Instance(), made);

    // Once its object is destroyed, the cached manager must no longer be handed out; the next
    // lookup makes another.
    scene->Destroy(made->gameObject());
    LonelyManager* again = LonelyManager::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, made);
}

TEST_F(SingletonTest, NamedChildWithoutTheManagerYieldsNothing)
{
    GameObject* bare = root->CreateChild("Bare");
    bare->SetActive(false);
    // A child with the right name ends the search even without the component, so the result is
    // null and no fresh object is made.
    EXPECT_EQ(BareManager::Instance(), nullptr);
}

TEST_F(SingletonTest, ShownMainMenuIsFoundInTheScene)
{
    EXPECT_EQ(MainUIPanelManager::Instance()->gameObject(), Panel("MainUIPanel"));
}

} // namespace
} // namespace Rillway::Testing
