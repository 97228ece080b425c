// The keyboard's focus: which controls Tab goes round, in what order, and where the ring is drawn.
#include "platform/Button.h"
#include "platform/IArrowKeyHandler.h"
#include "platform/Image.h"
#include "platform/KeyFocus.h"
#include "platform/PointerRelay.h"
#include "platform/Scene.h"
#include "platform/Toggle.h"
#include "platform/PrintValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

class Steered : public ComponentOf<Steered>, public IArrowKeyHandler {
public:
    std::optional<std::string> OnArrowKey(Key, KeyFocus&) override { return std::nullopt; }
};

// Canvas
//   Top     at (0, 300)      Button
//   Right   at (200, 100)    Button        } one row, made out of reading order
//   Left    at (-200, 100)   Toggle        }
//   Middle  at (0, 100)      PointerRelay  }
//   Hidden  at (0, -100)     Button, hidden
//   Off     at (200, -100)   Button, not interactable
//   Under   at (-200, -100)  Button under Cover
//   Cover   at (-200, -100)  an image that catches taps
//   Board   at (0, -400)     steered by the arrows, with a relay inside
//   KeyFocus                 the ring's four corners, 30 x 30
struct FocusScene {
    FocusScene()
    {
        canvas = scene.CreateRoot("Canvas");
        canvas->size = {720, 1280};
        top = Control(canvas, "Top", {0, 300})->AddComponent<Button>()->gameObject();
        right = Control(canvas, "Right", {200, 100});
        right->AddComponent<Button>();
        left = Control(canvas, "Left", {-200, 100});
        left->AddComponent<Toggle>();
        middle = Control(canvas, "Middle", {0, 100});
        middle->AddComponent<PointerRelay>();
        Control(canvas, "Hidden", {0, -100})->AddComponent<Button>()->gameObject()->SetActive(false);
        Control(canvas, "Off", {200, -100})->AddComponent<Button>()->interactable = false;
        under = Control(canvas, "Under", {-200, -100});
        under->AddComponent<Button>();
        cover = Control(canvas, "Cover", {-200, -100});
        GameObject* board = Control(canvas, "Board", {0, -400});
        board->AddComponent<Steered>();
        Control(board, "Piece", {0, 0})->AddComponent<PointerRelay>();

        GameObject* keys = scene.CreateRoot("KeyFocus");
        GameObject* ring = keys->CreateChild("ring");
        ring->SetActive(false);
        for (const char* name : {"topLeft", "topRight", "bottomRight", "bottomLeft"})
            ring->CreateChild(name)->size = {30, 30};
        focus = keys->AddComponent<KeyFocus>();
    }

    GameObject* Control(GameObject* parent, const std::string& name, Vec2 at)
    {
        GameObject* o = parent->CreateChild(name);
        o->localPosition = {at.x, at.y, 0};
        o->size = {120, 80};
        o->AddComponent<Image>();
        return o;
    }
    std::vector<std::string> ControlNames() const
    {
        std::vector<std::string> names;
        for (GameObject* o : KeyFocus::Controls(scene))
            names.push_back(o->name());
        return names;
    }
    GameObject* Corner(int i) const { return scene.Find("KeyFocus/ring")->GetChild(i); }

    Scene scene;
    GameObject *canvas, *top, *right, *left, *middle, *under, *cover;
    KeyFocus* focus;
};

class KeyFocusTest : public testing::Test, public FocusScene {};

TEST_F(KeyFocusTest, TabGoesRoundTheControlsATapCouldReachInReadingOrder)
{
    EXPECT_THAT(ControlNames(), ElementsAre("Top", "Left", "Middle", "Right"))
        << "no hidden, disabled or covered control, nothing the arrows steer";

    cover->SetActive(false);
    EXPECT_THAT(ControlNames(), ElementsAre("Top", "Left", "Middle", "Right", "Under"));

    std::vector<std::string> visited;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(focus->MoveAmongControls(scene, 1));
        visited.push_back(focus->Focused()->name());
    }
    EXPECT_THAT(visited, ElementsAre("Top", "Left", "Middle", "Right", "Under", "Top")) << "round to the first";
    ASSERT_TRUE(focus->MoveAmongControls(scene, -1));
    EXPECT_EQ(focus->Focused(), under) << "Shift-Tab from the first goes to the last";

    // A focus that is no longer among the controls starts the round afresh.
    under->SetActive(false);
    ASSERT_TRUE(focus->MoveAmongControls(scene, -1));
    EXPECT_EQ(focus->Focused(), right);
    right->SetActive(false);
    ASSERT_TRUE(focus->MoveAmongControls(scene, 1));
    EXPECT_EQ(focus->Focused(), top);

    for (GameObject* o : {top, left, middle})
        o->SetActive(false);
    EXPECT_FALSE(focus->MoveAmongControls(scene, 1));
}

TEST_F(KeyFocusTest, TheRingFramesTheFocusedObjectWhileATapCouldReachIt)
{
    canvas->localScale = {2, 2, 1};
    focus->FocusOn(right);
    ASSERT_TRUE(focus->RingShown()) << "at once, not a frame later";
    GameObject* ring = scene.Find("KeyFocus/ring");
    EXPECT_EQ(ring->localPosition, (Vec3{400, 200, 0}));
    // 120 x 80 at twice the size, 8 units off all round: the corners' outer edges at 128 and 88.
    EXPECT_EQ(Corner(0)->localPosition, (Vec3{-113, 73, 0}));
    EXPECT_EQ(Corner(2)->localPosition, (Vec3{113, -73, 0}));
    EXPECT_EQ(Corner(0)->angle, 0);
    EXPECT_EQ(Corner(2)->angle, -180);
    EXPECT_EQ(Corner(0)->localScale, (Vec3{1, 1, 1}));

    // A control too small for whole corners gets smaller ones that leave a gap.
    right->size = {20, 20};
    focus->Update(0);
    EXPECT_FLOAT_EQ(Corner(1)->localScale.x, 0.7f) << "three quarters of the 28 units to the edge";
    EXPECT_EQ(Corner(1)->localPosition, (Vec3{17.5f, 17.5f, 0}));

    Control(canvas, "Sheet", {200, 100});
    focus->Update(0);
    EXPECT_FALSE(focus->RingShown()) << "covered: a tap would not reach it";
    canvas->Find("Sheet")->SetActive(false);
    focus->Update(0);
    EXPECT_TRUE(focus->RingShown());

    scene.Destroy(right);
    focus->Update(0);
    EXPECT_EQ(focus->Focused(), nullptr);
    EXPECT_FALSE(focus->RingShown());
}

} // namespace
} // namespace Rillway::Testing
