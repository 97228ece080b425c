// Taps: what the hit test picks, how a tap bubbles to a handler, and why a scripted tap is refused.
#include "platform/Button.h"
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/IArrowKeyHandler.h"
#include "platform/InputRouter.h"
#include "platform/KeyFocus.h"
#include "platform/PointerRelay.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Canvas                      (no image)
//   Back      600 x 1000 at (0, 0)        Button "back"
//     Card    200 x 200  at (0, 100)      PointerRelay "card"
//       Icon   50 x 50   at (0, 0)        image only
//     Caption 100 x 40   at (200, 400)    text only
//   Ghost     400 x 400  at (0, 100)      image that lets taps through
//   Overlay   300 x 300  at (0, -300)     Button "overlay"
//   Popup     300 x 300  at (200, 400)    Button "popup", hidden
struct TapScene {
    // The order of creation is the drawing order: a later sibling lies over an earlier one, so
    // Overlay and Popup catch taps in front of Back. Positions are centres relative to the parent
    // with y pointing up, which puts Card at x -100 to 100 and y 0 to 200 on the canvas.
    TapScene()
    {
        GameObject* canvas = scene.CreateRoot("Canvas");
        canvas->size = {720, 1280};
        back = Place(canvas, "Back", {0, 0}, {600, 1000});
        AddButton(back, "back");
        card = Place(back, "Card", {0, 100}, {200, 200});
        // The relay hands over the object that carries it, not the one that was hit, so a tap on
        // Icon is noted as "card:Card". The lambda keeps a pointer to this scene, which therefore
        // must not be copied or moved once built.
        card->AddComponent<PointerRelay>()->onClick = [this](GameObject* tapped) {
            taken.push_back("card:" + tapped->name());
        };
        icon = Place(card, "Icon", {0, 0}, {50, 50});
        // Built by hand instead of with Place, because an Image would let the caption catch taps
        // itself. With text alone, a tap on it lands on Back.
        caption = back->CreateChild("Caption");
        caption->localPosition = {200, 400, 0};
        caption->size = {100, 40};
        caption->AddComponent<Text>()->text = "Coins";
        ghost = Place(canvas, "Ghost", {0, 100}, {400, 400});
        ghost->GetComponent<Image>()->raycastTarget = false;
        overlay = Place(canvas, "Overlay", {0, -300}, {300, 300});
        AddButton(overlay, "overlay");
        popup = Place(canvas, "Popup", {200, 400}, {300, 300});
        AddButton(popup, "popup");
        // Hidden last, so that tests can bring it back with SetActive(true) and find its button
        // already wired.
        popup->SetActive(false);
    }

    // The Image is what makes the object catch taps. It adds no handler, so a tap on an object
    // from Place has to bubble up unless the caller adds one.
    GameObject* Place(GameObject* parent, const std::string& name, Vec2 at, Vec2 size)
    {
        GameObject* o = parent->CreateChild(name);
        o->localPosition = {at.x, at.y, 0};
        o->size = size;
        o->AddComponent<Image>();
        return o;
    }
    Button* AddButton(GameObject* o, const std::string& note)
    {
        auto* button = o->AddComponent<Button>();
        button->AddListener([this, note] { taken.push_back(note); });
        return button;
    }
    // A miss gives a null object, which has no path to ask for, so it is sorted out before Path()
    // is called.
    std::string HitPath(Vec2 p) const
    {
        GameObject* hit = InputRouter::HitTest(scene, p);
        return hit ? hit->Path() : "";
    }

    // Declared before the scene, so it is constructed first and still exists while the scene is
    // torn down.
    GameContext game;
    Scene scene;
    GameObject *back, *card, *icon, *caption, *ghost, *overlay, *popup;
    std::vector<std::string> taken;
};

class InputRouterTest : public testing::Test, public TapScene {};

TEST_F(InputRouterTest, HitTestPicksTheTopmostShownImageThatCatchesTaps)
{
    struct Case {
        const char* what;
        std::function<void(TapScene&)> change;
        Vec2 point;
        const char* hit;
    };
    // The points follow from the layout. Overlay is centred at (0, -300) and 300 wide, so (150,
    // -450) is exactly its corner. (180, 100) lies outside Card's usual 100 units to each side,
    // but inside the 200 it reaches at twice the scale, and still clear of Icon, which then
    // reaches only 50. Ghost lies over Card at (80, 180) and must not turn up as the hit.
    const std::vector<Case> cases = {
        {"a child is drawn over its parent", {}, {0, 100}, "Canvas/Back/Card/Icon"},
        {"the parent around the child", {}, {80, 180}, "Canvas/Back/Card"},
        {"a later sibling is drawn over an earlier one", {}, {0, -300}, "Canvas/Overlay"},
        {"the edge counts as inside", {}, {150, -450}, "Canvas/Overlay"},
        {"a hidden object catches nothing", {}, {200, 400}, "Canvas/Back"},
        {"outside everything", {}, {0, -600}, ""},
        {"the parent of a hidden child", [](TapScene& t) { t.icon->SetActive(false); }, {0, 100}, "Canvas/Back/Card"},
        {"the children of a hidden parent", [](TapScene& t) { t.back->SetActive(false); }, {0, 100}, ""},
        {"a disabled image", [](TapScene& t) { t.overlay->GetComponent<Image>()->enabled = false; }, {0, -300},
         "Canvas/Back"},
        {"a letting-through image", [](TapScene& t) { t.overlay->GetComponent<Image>()->raycastTarget = false; },
         {0, -300}, "Canvas/Back"},
        {"a shown popup", [](TapScene& t) { t.popup->SetActive(true); }, {200, 400}, "Canvas/Popup"},
        {"moved to the back", [](TapScene& t) { t.overlay->SetAsFirstSibling(); }, {0, -300}, "Canvas/Back"},
        {"a later top-level object is drawn over an earlier one",
         [](TapScene& t) { t.Place(t.scene.CreateRoot("Top"), "Cover", {0, -300}, {50, 50}); }, {0, -300},
         "Top/Cover"},
        {"scaled by its parent", [](TapScene& t) { t.card->localScale = {2, 2, 1}; }, {180, 100},
         "Canvas/Back/Card"},
        {"no size catches nothing", [](TapScene& t) { t.overlay->size = {0, 300}; }, {0, -300}, "Canvas/Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a scene of its own, so hiding or moving an object cannot affect the
        // cases after it.
        TapScene fresh;
        // Cases that test the plain layout leave the function empty, and calling an empty
        // std::function throws.
        if (c.change)
            c.change(fresh);
        EXPECT_EQ(fresh.HitPath(c.point), c.hit);
    }
}

TEST_F(InputRouterTest, ATapBubblesUpToTheFirstHandlerThatTakesIt)
{
    // The hit is Icon, which has no handler. Its parent Card takes the tap and ends the climb, so
    // Back's button hears nothing.
    EXPECT_TRUE(InputRouter::TapAt(scene, {0, 100}));
    EXPECT_THAT(taken, ElementsAre("card:Card")) << "the relay on the icon's parent, not the button above it";

    taken.clear();
    card->GetComponent<PointerRelay>()->onClick = nullptr;
    EXPECT_TRUE(InputRouter::TapAt(scene, {0, 100}));
    EXPECT_THAT(taken, ElementsAre("back")) << "a relay with no callback lets the tap go on";

    taken.clear();
    EXPECT_FALSE(InputRouter::TapAt(scene, {0, -600}));
    // A second root with no handler anywhere on the way up. This separates the two reasons for a
    // false result: first nothing was hit at this point, now something is hit but the climb ends
    // without a taker.
    GameObject* bare = Place(scene.CreateRoot("Bare"), "Plain", {0, -600}, {50, 50});
    EXPECT_EQ(InputRouter::HitTest(scene, {0, -600}), bare);
    EXPECT_FALSE(InputRouter::TapAt(scene, {0, -600})) << "hit, but nothing takes it";
    EXPECT_THAT(taken, IsEmpty());
}

TEST_F(InputRouterTest, ANonInteractableControlSwallowsTheTap)
{
    // The tap counts as taken although no listener runs. If the disabled button let it through,
    // Back, which also lies under this point, would add "back" to the list.
    overlay->GetComponent<Button>()->interactable = false;
    EXPECT_TRUE(InputRouter::TapAt(scene, {0, -300}));
    EXPECT_THAT(taken, IsEmpty()) << "neither its listeners nor the button behind it";

    // Spans x from -240 to -160, just clear of Overlay's left edge at -150, so the taps reach the
    // toggle. Back is behind it here too, which is why the list staying empty shows that nothing
    // leaks through.
    auto* toggle = Place(scene.roots()[0].get(), "Sound", {-200, -300}, {80, 80})->AddComponent<Toggle>();
    std::vector<bool> told;
    toggle->AddListener([&](bool on) { told.push_back(on); });
    InputRouter::TapAt(scene, {-200, -300});
    InputRouter::TapAt(scene, {-200, -300});
    // The toggle starts off, so two taps reported on and then off. The third is swallowed: it
    // returns true, but reports nothing and leaves isOn as it was.
    toggle->interactable = false;
    EXPECT_TRUE(InputRouter::TapAt(scene, {-200, -300}));
    EXPECT_THAT(told, ElementsAre(true, false));
    EXPECT_FALSE(toggle->isOn);
    EXPECT_THAT(taken, IsEmpty());
}

TEST_F(InputRouterTest, AHandlerMayDestroyItsOwnObject)
{
    // The callback belongs to a component of the very object it destroys, so that object has to
    // outlive the call. Destroy takes it out of the tree, and FreeDestroyed is a separate step
    // made once the tap is over.
    card->GetComponent<PointerRelay>()->onClick = [this](GameObject* tapped) { scene.Destroy(tapped); };
    EXPECT_TRUE(InputRouter::TapAt(scene, {0, 100}));
    // Checked before FreeDestroyed: a destroyed object can no longer be found even while its
    // memory is waiting to be freed.
    EXPECT_EQ(back->Find("Card"), nullptr);
    EXPECT_THAT(taken, IsEmpty());
    scene.FreeDestroyed();
    // Icon went with its parent, so the same point now falls through to Back.
    EXPECT_TRUE(InputRouter::TapAt(scene, {0, 100}));
    EXPECT_THAT(taken, ElementsAre("back"));
}

TEST_F(InputRouterTest, QueuedTapsAreDeliveredInTheNextFrame)
{
    FrameLoop loop(scene);
    // Queuing only records the tap. Step delivers the taps in the order they were queued, and the
    // second Step shows that the queue was emptied, since nothing arrives twice.
    loop.QueueTap({0, -300});
    loop.QueueTap({0, 100});
    EXPECT_THAT(taken, IsEmpty());
    loop.Step(FrameLoop::kFrame);
    EXPECT_THAT(taken, ElementsAre("overlay", "card:Card"));
    loop.Step(FrameLoop::kFrame);
    EXPECT_THAT(taken, ElementsAre("overlay", "card:Card"));
}

TEST_F(InputRouterTest, TapObjectTapsTheCentreOrSaysWhyItCannot)
{
    // A later child of Back than Card, so it is drawn over Card and Icon. Both have their centre
    // at (0, 100), which this 60 x 60 image hides, although most of Card's area stays uncovered:
    // only the centre decides.
    GameObject* cover = Place(back, "Cover", {0, 100}, {60, 60});
    // Has a size but no Image, and lies below Back's lower edge at -500, so the hit test finds
    // nothing there. Lonely, by contrast, is hit but has no handler on itself or above it.
    GameObject* away = scene.roots()[0]->CreateChild("Away");
    away->localPosition = {0, -600, 0};
    away->size = {10, 10};
    GameObject* lonely = Place(scene.roots()[0].get(), "Lonely", {-300, -600}, {40, 40});
    GameObject* label = back->Find("Caption");

    struct Case {
        GameObject* target;
        bool delivered;
        std::string refusal;
        const char* taken;
    };
    const Case cases[] = {
        {overlay, true, "", "overlay"},
        {label, true, "", "back"}, // a label over its own button passes the tap to it
        {popup, false, "Canvas/Popup is hidden", ""},
        {icon, false, "Canvas/Back/Card/Icon is covered by Canvas/Back/Cover", ""},
        {card, false, "Canvas/Back/Card is covered by Canvas/Back/Cover", ""},
        {away, false, "nothing at Canvas/Away takes taps", ""},
        {lonely, false, "nothing at Canvas/Lonely reacts to taps", ""},
        {nullptr, false, "no such object", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target ? c.target->Path() : "null");
        taken.clear();
        InputRouter::TapOutcome outcome = InputRouter::TapObject(scene, c.target);
        EXPECT_EQ(outcome.delivered, c.delivered);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_EQ(taken, std::string(c.taken).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.taken});
    }

    // A hidden parent hides the target; paths may be named from below an object.
    back->SetActive(false);
    // The third argument is the object that paths are named from, so the leading "Canvas/" drops
    // out of the refusal.
    EXPECT_EQ(InputRouter::TapObject(scene, icon, scene.roots()[0].get()).refusal, "Back/Card/Icon is hidden");
    back->SetActive(true);
    EXPECT_EQ(InputRouter::TapObject(scene, card, scene.roots()[0].get()).refusal,
              "Back/Card is covered by Back/Cover");

    // What lies behind a target that catches nothing is not what was tapped.
    cover->SetActive(false);
    // With Cover and Icon hidden and Card letting taps through, the hit at Ghost's centre is Back.
    // Back is drawn behind Ghost, so the refusal must not call Ghost covered by it.
    card->GetComponent<Image>()->raycastTarget = false;
    icon->SetActive(false);
    EXPECT_EQ(InputRouter::TapObject(scene, ghost).refusal, "nothing at Canvas/Ghost takes taps");
}

TEST_F(InputRouterTest, TheBackKeyTapsTheFrontmostShownBackButton)
{
    FrameLoop loop(scene);
    EXPECT_EQ(InputRouter::PressKey(scene, Key::Back).refusal, "no back button is shown");

    // Both buttons answer the key, so the choice rests on which are shown and, later in the test,
    // on which of those is drawn last.
    overlay->GetComponent<Button>()->backKey = true;
    popup->GetComponent<Button>()->backKey = true;
    loop.QueueKey(Key::Back);
    loop.Step(FrameLoop::kFrame);
    EXPECT_THAT(taken, ElementsAre("overlay")) << "the hidden popup is passed over; the key acts once";

    popup->SetActive(true);
    taken.clear();
    EXPECT_TRUE(InputRouter::PressKey(scene, Key::Back).delivered);
    EXPECT_THAT(taken, ElementsAre("popup")) << "the back button drawn last";

    // Something drawn over the back button stops the key, as it would stop a tap.
    Place(scene.roots()[0].get(), "Sheet", {0, 0}, {720, 1280});
    taken.clear();
    // The covered popup is still the one chosen. The key is refused on its behalf and not passed
    // on to Overlay, the other back button.
    EXPECT_EQ(InputRouter::PressKey(scene, Key::Back).refusal, "Canvas/Popup is covered by Canvas/Sheet");
    EXPECT_THAT(taken, IsEmpty());
}

// Steers the focus to its own object for Right, and says why it cannot for Left.
class RightOnly : public ComponentOf<RightOnly>, public IArrowKeyHandler {
public:
    // An empty result means the key was acted on. A string is the reason for refusing it, and
    // PressKey returns that text unchanged as its refusal.
    std::optional<std::string> OnArrowKey(Key key, KeyFocus& focus) override
    {
        if (key != Key::Right)
            return "nothing lies that way";
        focus.FocusOn(gameObject());
        return std::nullopt;
    }
};

TEST_F(InputRouterTest, TheShortcutLettersTapTheFrontmostShownButtonTheyName)
{
    EXPECT_EQ(InputRouter::PressKey(scene, Key::H).refusal, "no shown button answers H");
    // Overlay and Back share a letter to show that only the one drawn last is tapped. Popup has a
    // letter to itself, so with it hidden there is no other button to fall back on.
    overlay->GetComponent<Button>()->shortcut = Key::H;
    back->GetComponent<Button>()->shortcut = Key::H;
    popup->GetComponent<Button>()->shortcut = Key::R;
    EXPECT_TRUE(InputRouter::PressKey(scene, Key::H).delivered);
    EXPECT_EQ(InputRouter::PressKey(scene, Key::R).refusal, "no shown button answers R") << "the popup is hidden";
    EXPECT_THAT(taken, ElementsAre("overlay")) << "the one drawn last, once";

    Place(scene.roots()[0].get(), "Sheet", {0, 0}, {720, 1280});
    EXPECT_EQ(InputRouter::PressKey(scene, Key::H).refusal, "Canvas/Overlay is covered by Canvas/Sheet");
    EXPECT_THAT(taken, ElementsAre("overlay"));
}

TEST_F(InputRouterTest, TabMovesTheFocusAndSpaceOrEnterTapsWhatItIsOn)
{
    EXPECT_EQ(InputRouter::PressKey(scene, Key::Tab).refusal, "the keyboard has no focus here");
    EXPECT_EQ(InputRouter::PressKey(scene, Key::Right).refusal, "the keyboard has no focus here");
    // Until a KeyFocus exists in the scene, Tab and the arrows are refused outright. Once it does,
    // Space gets a different refusal, because nothing has been focused yet.
    auto* focus = scene.CreateRoot("KeyFocus")->AddComponent<KeyFocus>();
    EXPECT_EQ(InputRouter::PressKey(scene, Key::Space).refusal, "nothing has the keyboard's focus");

    FrameLoop loop(scene);
    // Both keys are handled within one Step and in order, so Enter already acts on the object that
    // Shift-Tab has just focused. With no focus to start from, Shift-Tab goes straight to the last
    // control.
    loop.QueueKey(Key::ShiftTab);
    loop.QueueKey(Key::Enter);
    loop.Step(FrameLoop::kFrame);
    EXPECT_EQ(focus->Focused(), overlay) << "the last control in reading order";
    EXPECT_THAT(taken, ElementsAre("overlay"));

    EXPECT_TRUE(InputRouter::PressKey(scene, Key::Tab).delivered);
    EXPECT_TRUE(InputRouter::PressKey(scene, Key::Space).delivered);
    EXPECT_THAT(taken, ElementsAre("overlay", "card:Card")) << "round to the first, the card above the back";

    // The focused object is tapped as a finger would tap it: through what covers it, if anything.
    Place(back, "Cover", {0, 100}, {60, 60});
    EXPECT_EQ(InputRouter::PressKey(scene, Key::Enter).refusal, "Canvas/Back/Card is covered by Canvas/Back/Cover");

    // Card goes with its parent and Popup was never shown, so no control is left for Tab.
    for (GameObject* o : {back, overlay})
        o->SetActive(false);
    EXPECT_EQ(InputRouter::PressKey(scene, Key::Tab).refusal, "no control can be reached");
}

TEST_F(InputRouterTest, TheArrowsGoToTheFrontmostShownArrowKeyHandler)
{
    // Needed before any arrow key is pressed, or the refusal would be about the missing focus and
    // not the missing handler.
    auto* focus = scene.CreateRoot("KeyFocus")->AddComponent<KeyFocus>();
    EXPECT_EQ(InputRouter::PressKey(scene, Key::Up).refusal, "nothing shown is steered by the arrow keys");
    // Each handler focuses its own object, so the focus afterwards tells which of the two received
    // the key.
    back->AddComponent<RightOnly>();
    popup->AddComponent<RightOnly>();
    EXPECT_TRUE(InputRouter::PressKey(scene, Key::Right).delivered);
    EXPECT_EQ(focus->Focused(), back) << "the hidden popup takes no keys";
    popup->SetActive(true);
    EXPECT_EQ(InputRouter::PressKey(scene, Key::Left).refusal, "nothing lies that way");
    EXPECT_TRUE(InputRouter::PressKey(scene, Key::Right).delivered);
    EXPECT_EQ(focus->Focused(), popup) << "the handler drawn last";
}

} // namespace
} // namespace Rillway::Testing
