// What a frame draws: shown images and texts, in drawing order, placed in window pixels.
#include "platform/DrawList.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

// Lays out small trees of images and texts, turns them into draw items with DrawList::Build, and
// compares contents, corners and type sizes with values worked out by hand. Place makes the
// objects, and Contents reduces the items to their strings, so a wrong order shows up as a list of
// names. Positions are canvas units from the centre with y upwards; a Letterbox maps them to
// window pixels, which count downwards.
GameObject* Place(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& sprite = "")
{
    GameObject* o = parent->CreateChild(name);
    o->localPosition = {at.x, at.y, 0};
    o->size = size;
    // Without a sprite name the object gets no Image, so it only passes its transform on to
    // children or carries a Text added later.
    if (!sprite.empty())
        o->AddComponent<Image>()->sprite = sprite;
    return o;
}

std::vector<std::string> Contents(const std::vector<DrawItem>& items)
{
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(item.content);
    return out;
}

void ExpectNear(Vec2 p, Vec2 q)
{
    EXPECT_NEAR(p.x, q.x, 1e-3);
    EXPECT_NEAR(p.y, q.y, 1e-3);
}

TEST(DrawListTest, TreeOrderWithHiddenTransparentAndOffWindowPartsLeftOut)
{
    Scene scene;
    GameObject* canvas = scene.CreateRoot("Canvas");
    canvas->size = {720, 1280};
    GameObject* panel = Place(canvas, "Panel", {0, 0}, {720, 1280}, "panel");
    GameObject* button = Place(panel, "Button", {0, 100}, {200, 80}, "button");
    auto* caption = button->AddComponent<Text>();
    caption->text = "Play";
    Place(button, "Badge", {80, 30}, {40, 40}, "badge");
    GameObject* hidden = Place(panel, "Hidden", {0, 0}, {100, 100}, "hidden");
    Place(hidden, "UnderHidden", {0, 0}, {100, 100}, "under_hidden");
    hidden->SetActive(false);
    Place(panel, "Clear", {0, 0}, {100, 100}, "clear")->GetComponent<Image>()->color.a = 0;
    Place(panel, "Off", {0, 2000}, {100, 100}, "off");
    Place(panel, "Empty", {0, 0}, {100, 100}, "empty")->GetComponent<Image>()->fillAmount = 0;
    Place(panel, "Disabled", {0, 0}, {100, 100}, "disabled")->GetComponent<Image>()->enabled = false;
    Place(canvas, "Top", {0, 0}, {50, 50}, "top");

    auto items = DrawList::Build(scene, Letterbox(720, 1280));
    // An object's own picture comes first, then its text, then its children, and only then its
    // next sibling: that puts Play between button and badge, and top after the whole panel.
    EXPECT_THAT(Contents(items), ElementsAre("panel", "button", "Play", "badge", "top"));
    EXPECT_EQ(items[2].kind, DrawItem::Kind::Text);

    button->SetAsFirstSibling();
    EXPECT_THAT(Contents(DrawList::Build(scene, Letterbox(720, 1280))), ElementsAre("panel", "button", "Play", "badge", "top"));
    panel->GetChild(1)->SetAsLastSibling(); // Hidden, still hidden
    // Late joins behind Hidden at the end of the panel's children, yet is drawn before top, which
    // belongs to a later branch.
    Place(panel, "Late", {0, 0}, {10, 10}, "late");
    EXPECT_THAT(Contents(DrawList::Build(scene, Letterbox(720, 1280))),
                ElementsAre("panel", "button", "Play", "badge", "late", "top"));
}

TEST(DrawListTest, CornersTurnAndMirrorWithTheObjectAndItsParents)
{
    Scene scene;
    GameObject* canvas = scene.CreateRoot("Canvas");
    GameObject* board = Place(canvas, "Board", {100, 0}, {0, 0});
    board->localScale = {0.5f, 0.5f, 1};
    // Board halves both offset and size: the centre is at 100 + 0.5 * 40 = 120 across and 0.5 * 20
    // = 10 up, and the piece covers 50 by 30 units.
    GameObject* piece = Place(board, "Piece", {40, 20}, {100, 60}, "piece");
    Letterbox box(1440, 2560);

    // At rest: top-left, top-right, bottom-right, bottom-left; centre (120, 10) on the canvas.
    PixelQuad rest = DrawList::QuadOf(*piece, box);
    ExpectNear(rest[0], box.ToPixels({95, 25}));
    ExpectNear(rest[1], box.ToPixels({145, 25}));
    ExpectNear(rest[2], box.ToPixels({145, -5}));
    ExpectNear(rest[3], box.ToPixels({95, -5}));

    piece->angle = 90; // a quarter turn counterclockwise: the top edge now faces left
    PixelQuad turned = DrawList::QuadOf(*piece, box);
    // The top-left corner's offset from the centre, (-25, 15), turns into (-15, -25), which lands
    // at (105, -15).
    ExpectNear(turned[0], box.ToPixels({105, -15}));
    ExpectNear(turned[1], box.ToPixels({105, 35}));

    piece->angle = 0;
    piece->localScale = {-1, 1, 1}; // mirrored left to right
    PixelQuad mirrored = DrawList::QuadOf(*piece, box);
    // Corners belong to the picture and not to the screen: once mirrored, the picture's top-left
    // is where its top-right was at rest.
    ExpectNear(mirrored[0], rest[1]);
    ExpectNear(mirrored[1], rest[0]);

    board->angle = -90; // the parent's turn carries the child's picture round with it
    PixelQuad carried = DrawList::QuadOf(*piece, box);
    // The centre stays at (120, 10), as the parent's angle turns the picture but does not swing
    // its position. The mirrored corner's offset (25, 15) becomes (15, -25), giving (135, -15).
    ExpectNear(carried[0], box.ToPixels({135, -15}));
    // The piece now covers x 105 to 135 and y -15 to 35; at two pixels per unit that is 60 by 100
    // pixels, measured from the left and top edges.
    EXPECT_EQ(DrawList::Bounds(carried), (PixelRect{2 * (360 + 105), 2 * (640 - 35), 60, 100}));
}

TEST(DrawListTest, AnObjectAloneIsDrawnAsInTheWholeScene)
{
    Scene scene;
    GameObject* canvas = scene.CreateRoot("Canvas");
    // This turn sits above Board, so the two builds agree only if the lone one takes in ancestors
    // it does not draw.
    canvas->angle = 90;
    Place(canvas, "Back", {0, 0}, {720, 1280}, "back");
    GameObject* board = Place(canvas, "Board", {100, 0}, {200, 200}, "tray");
    board->localScale = {0.5f, 0.5f, 1};
    Place(board, "Piece", {40, 20}, {100, 60}, "piece")->angle = -90;
    Place(board, "Hidden", {0, 0}, {10, 10}, "hidden")->SetActive(false);
    Letterbox box(1440, 2560);

    const auto whole = DrawList::Build(scene, box);
    const auto alone = DrawList::Build(*board, box);
    ASSERT_THAT(Contents(alone), ElementsAre("tray", "piece"));
    // Skips "back", the first item of the whole scene; the rest must match as full items, not just
    // in content.
    EXPECT_EQ(alone, std::vector<DrawItem>(whole.begin() + 1, whole.end()));
}

TEST(DrawListTest, TypeScalesWithTheObjectAndTheWindow)
{
    Scene scene;
    GameObject* canvas = scene.CreateRoot("Canvas");
    GameObject* label = Place(canvas, "Label", {0, 0}, {300, 60});
    label->localScale = {1.5f, 1.5f, 1};
    auto* text = label->AddComponent<Text>();
    text->text = "Çık";
    text->fontSize = 40;
    text->bold = true;
    // This window is half the canvas size, so the type comes to 40 * 1.5 * 0.5 = 30 pixels and the
    // label's width to 225.
    auto items = DrawList::Build(scene, Letterbox(360, 640));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].fontPixels, 40 * 1.5f * 0.5f);
    EXPECT_TRUE(items[0].bold);
    EXPECT_NEAR(items[0].PixelSize().x, 300 * 1.5f * 0.5f, 1e-3);
    text->text.clear();
    EXPECT_TRUE(DrawList::Build(scene, Letterbox(360, 640)).empty()) << "no text, nothing drawn";
}

TEST(DrawListTest, ThePresentationSwapsPicturesAndEnlargesTheType)
{
    Scene scene;
    GameObject* canvas = scene.CreateRoot("Canvas");
    Place(canvas, "Water", {0, 0}, {100, 100}, "water");
    Place(canvas, "Pipe", {0, 0}, {100, 100}, "pipe");
    auto* text = Place(canvas, "Label", {0, 0}, {300, 60})->AddComponent<Text>();
    text->text = "Large";
    text->fontSize = 40;
    // Only names in the map are swapped, so "pipe" comes through as it is.
    scene.presentation().spriteSwaps = {{"water", "water_striped"}};
    scene.presentation().textScale = 1.25f;

    auto items = DrawList::Build(scene, Letterbox(720, 1280));
    EXPECT_THAT(Contents(items), ElementsAre("water_striped", "pipe", "Large"));
    EXPECT_FLOAT_EQ(items[2].fontPixels, 50);
    EXPECT_EQ(canvas->Find("Water")->GetComponent<Image>()->sprite, "water") << "the scene keeps its own names";
}

TEST(DrawListTest, ChangesAreTheRectanglesAroundWhatMovedCameOrWent)
{
    Scene scene;
    GameObject* canvas = scene.CreateRoot("Canvas");
    canvas->size = {720, 1280};
    Place(canvas, "Back", {0, 0}, {720, 1280}, "back");
    GameObject* a = Place(canvas, "A", {-200, 0}, {100, 100}, "a"); // pixels 110..210 across, 590..690 down
    GameObject* b = Place(canvas, "B", {200, 0}, {100, 100}, "b");
    Letterbox box(720, 1280);
    auto before = DrawList::Build(scene, box);
    EXPECT_TRUE(DrawList::Changes(before, before).empty()) << "a still frame changes nothing";

    a->localPosition.y = 20; // moves up over where it was: one rectangle round both places
    auto moved = DrawList::Build(scene, box);
    // A's two places together cover x 110 to 210 and y 570 to 690; the rectangle adds 2 pixels on
    // each side, hence 104 by 124 from (108, 568).
    EXPECT_EQ(DrawList::Changes(before, moved), (std::vector<PixelRect>{{108, 568, 104, 124}}));

    b->SetActive(false); // and B goes: a second rectangle, apart from the first
    Place(canvas, "C", {0, -400}, {40, 40}, "c");
    // Compared with the first frame, so A's move still counts. The three places lie far enough
    // apart to stay separate, and the unchanged back adds nothing.
    auto changes = DrawList::Changes(before, DrawList::Build(scene, box));
    EXPECT_EQ(changes.size(), 3u) << "A's, B's and C's places";
}

} // namespace
} // namespace Rillway::Testing
