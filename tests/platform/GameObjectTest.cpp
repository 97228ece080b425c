// The object tree: path lookup, sibling order, shown flags, transforms and deep copies.
#include "platform/GameObject.h"
#include "platform/Image.h"

#include "HookRecorder.h"
#include "PrintValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

// Builds object trees by hand, mostly outside a scene, and checks what can be read back from them:
// lookups by path, sibling order, visibility, world transforms and clones. Parents own their
// children, so the tests hold bare pointers into a tree and stay valid while its root lives. A
// clone comes back as a free-standing tree that AddChild can later take over, and that is how the
// visibility and copy tests connect.
std::vector<std::string> ChildNames(const GameObject& parent)
{
    std::vector<std::string> names;
    for (const auto& child : parent.children())
        names.push_back(child->name());
    return names;
}

// Panel
//   Header
//     Title
//   Content        (hidden)
//     List
//       Row
class GameObjectTreeTest : public testing::Test {
protected:
    GameObjectTreeTest()
    {
        header = panel.CreateChild("Header");
        title = header->CreateChild("Title");
        content = panel.CreateChild("Content");
        row = content->CreateChild("List")->CreateChild("Row");
        content->SetActive(false);
    }

    // Owns the whole tree; the pointers below only look into it and are set by the constructor.
    GameObject panel{"Panel"};
    GameObject* header;
    GameObject* title;
    GameObject* content;
    GameObject* row;
};

TEST_F(GameObjectTreeTest, FindFollowsSlashPathsThroughHiddenObjects)
{
    EXPECT_EQ(panel.Find("Header/Title"), title);
    EXPECT_EQ(panel.Find("Content/List/Row"), row);
    EXPECT_EQ(header->Find("Title"), title);
    EXPECT_EQ(panel.Find(""), &panel);

    EXPECT_EQ(panel.Find("Title"), nullptr) << "only direct children match a path part";
    // List is left out of this path, and a lookup does not skip levels.
    EXPECT_EQ(panel.Find("Content/Row"), nullptr);
    EXPECT_EQ(panel.Find("Header/Title/Deeper"), nullptr);
    EXPECT_EQ(panel.Find("header/title"), nullptr) << "names are case-sensitive";
}

TEST_F(GameObjectTreeTest, FindTakesTheFirstOfSameNamedSiblings)
{
    GameObject* second = panel.CreateChild("Header");
    EXPECT_EQ(panel.Find("Header"), header);
    // Sibling order decides, not age: the newer Header now comes first and is the one found.
    second->SetAsFirstSibling();
    EXPECT_EQ(panel.Find("Header"), second);
}

TEST_F(GameObjectTreeTest, PathNamesEveryAncestor)
{
    EXPECT_EQ(row->Path(), "Panel/Content/List/Row");
    EXPECT_EQ(panel.Path(), "Panel");
}

TEST_F(GameObjectTreeTest, ShownInHierarchyNeedsEveryAncestorShown)
{
    GameObject* list = content->Find("List");
    EXPECT_FALSE(content->activeSelf());
    // List's own flag is on; Content being off above it is enough to hide both List and Row.
    EXPECT_TRUE(list->activeSelf());
    EXPECT_FALSE(list->activeInHierarchy());
    EXPECT_FALSE(row->activeInHierarchy());
    EXPECT_TRUE(title->activeInHierarchy());

    content->SetActive(true);
    EXPECT_TRUE(row->activeInHierarchy());

    panel.SetActive(false);
    EXPECT_FALSE(row->activeInHierarchy());
    EXPECT_TRUE(row->activeSelf()) << "hiding a parent leaves the child's own flag alone";
}

TEST_F(GameObjectTreeTest, ShownInHierarchyFollowsObjectsPlacedUnderNewParents)
{
    // A copy of a hidden object is hidden below it; once placed, it shows with
    // its own flag and its new parents' flags.
    auto copy = content->Clone();
    // Points into the copy, so the checks below follow the same Row while its tree moves under a
    // new parent.
    GameObject* copiedRow = copy->Find("List/Row");
    EXPECT_FALSE(copiedRow->activeInHierarchy());
    // Ownership passes to title and copy is empty from here on, so the returned pointer is the one
    // to use.
    GameObject* placed = title->AddChild(std::move(copy));
    // Title, Header and Panel are all shown, but the copied Content brought its own off flag
    // along.
    EXPECT_FALSE(copiedRow->activeInHierarchy());
    placed->SetActive(true);
    EXPECT_TRUE(copiedRow->activeInHierarchy());
    // Header is two levels above the placed copy, and switching it off still reaches the copied
    // Row.
    header->SetActive(false);
    EXPECT_FALSE(copiedRow->activeInHierarchy());
    EXPECT_FALSE(row->activeInHierarchy()) << "the original stays hidden";

    GameObject* late = content->CreateChild("Late");
    EXPECT_FALSE(late->activeInHierarchy()) << "placed under a hidden parent";
    content->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
    EXPECT_TRUE(row->activeInHierarchy());
}

TEST(GameObjectSiblingTest, FirstAndLastSiblingReorderOnlyTheMovedChild)
{
    GameObject parent("Parent");
    GameObject* a = parent.CreateChild("A");
    GameObject* b = parent.CreateChild("B");
    GameObject* c = parent.CreateChild("C");
    GameObject* d = parent.CreateChild("D");

    c->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(parent), ElementsAre("C", "A", "B", "D"));
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    EXPECT_EQ(d->GetSiblingIndex(), 3);

    a->SetAsLastSibling();
    EXPECT_THAT(ChildNames(parent), ElementsAre("C", "B", "D", "A"));

    // Already in place: nothing moves.
    a->SetAsLastSibling();
    c->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(parent), ElementsAre("C", "B", "D", "A"));
    // The order is C, B, D, A, so B is at index 1. With four children, index 4 is one past the end
    // and gives null, as a negative index does.
    EXPECT_EQ(parent.GetChild(1), b);
    EXPECT_EQ(parent.GetChild(4), nullptr);
    EXPECT_EQ(parent.GetChild(-1), nullptr);
}

TEST(GameObjectTransformTest, WorldPositionAndScaleComposeThroughParents)
{
    GameObject root("Root");
    root.localPosition = {100, 50, 0};
    root.localScale = {2, 3, 1};
    GameObject* child = root.CreateChild("Child");
    child->localPosition = {10, -10, 0};
    child->localScale = {0.5f, 2, 1};
    GameObject* grandchild = child->CreateChild("Grandchild");
    grandchild->localPosition = {4, 1, 0};

    // The parent's scale stretches the child's offset: 100 + 2 * 10 = 120 and 50 + 3 * -10 = 20.
    EXPECT_EQ(child->WorldPosition(), (Vec3{120, 20, 0}));
    EXPECT_EQ(child->WorldScale(), (Vec3{1, 6, 1}));
    // The child's world scale of (1, 6) applies to this offset: 120 + 1 * 4 = 124 and 20 + 6 * 1 =
    // 26.
    EXPECT_EQ(grandchild->WorldPosition(), (Vec3{124, 26, 0}));
}

TEST(GameObjectCloneTest, CopiesTransformFlagsChildrenAndComponentsWithFreshIdentity)
{
    // Declared ahead of both trees because their recorders write "freed" into it as they are
    // destroyed.
    Journal journal;
    GameObject original("Card");
    original.localPosition = {1, 2, 3};
    original.angle = 90;
    original.localScale = {2, 2, 1};
    original.size = {40, 60};
    original.SetActive(false);
    auto* image = original.AddComponent<Image>();
    image->sprite = "card_back";
    image->raycastTarget = false;
    // Set by hand, since no scene wakes this object, so that the copy can be seen to start without
    // it.
    original.AddComponent<HookRecorder>("card", &journal)->awoken = true;
    GameObject* badge = original.CreateChild("Badge");
    badge->localPosition = {5, 5, 0};
    badge->AddComponent<Image>()->sprite = "badge";

    auto copy = original.Clone();

    EXPECT_EQ(copy->name(), "Card");
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->localPosition, (Vec3{1, 2, 3}));
    EXPECT_EQ(copy->angle, 90);
    EXPECT_EQ(copy->localScale, (Vec3{2, 2, 1}));
    EXPECT_EQ(copy->size, (Vec2{40, 60}));
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_NE(copy->Serial(), original.Serial());

    auto* copiedImage = copy->GetComponent<Image>();
    ASSERT_NE(copiedImage, nullptr);
    EXPECT_NE(copiedImage, image);
    EXPECT_NE(copiedImage->Serial(), image->Serial());
    // The copied component must point at its new owner; still tied to the original, it would act
    // on the wrong object.
    EXPECT_EQ(copiedImage->gameObject(), copy.get());
    EXPECT_EQ(copiedImage->sprite, "card_back");
    EXPECT_FALSE(copiedImage->raycastTarget);

    auto* copiedRecorder = copy->GetComponent<HookRecorder>();
    ASSERT_NE(copiedRecorder, nullptr);
    EXPECT_FALSE(copiedRecorder->awoken) << "a copy is awoken when it is placed, not before";

    GameObject* copiedBadge = copy->Find("Badge");
    ASSERT_NE(copiedBadge, nullptr);
    EXPECT_NE(copiedBadge, badge);
    EXPECT_EQ(copiedBadge->parent(), copy.get());
    EXPECT_EQ(copiedBadge->Path(), "Card/Badge");
    EXPECT_EQ(copiedBadge->localPosition, (Vec3{5, 5, 0}));
    EXPECT_EQ(copiedBadge->GetComponent<Image>()->gameObject(), copiedBadge);

    // The copy is independent of the original.
    copiedImage->sprite = "changed";
    copiedBadge->localPosition.x = 99;
    EXPECT_EQ(image->sprite, "card_back");
    EXPECT_EQ(badge->localPosition.x, 5);

    // Checked while both trees are alive, before the recorders' destructors add their entries.
    EXPECT_THAT(journal, ElementsAre()) << "no hook runs on objects outside a scene";
}

} // namespace
} // namespace Rillway::Testing
