// Scene files: the tree and components they build, includes, and errors that name the file and object.
#include "platform/Button.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/SceneLoader.h"
#include "platform/Text.h"

#include "PrintValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A game component of our own, to prove the factory's registrations are used.
class Marker : public ComponentOf<Marker> {
public:
    // The present label is the fallback, so a Marker whose settings lack "label" keeps the empty
    // string it starts with.
    void Configure(const Json& settings) override { label = settings.value("label", label); }
    std::string label;
};

// Tests hand scene text to the loader and read back either the built tree or the message of the
// error. Marker is registered in the constructor body, after the loader has been built from the
// factory, so these tests rely on the loader seeing registrations made later.
class SceneLoaderTest : public testing::Test {
protected:
    SceneLoaderTest() { factory.Register<Marker>("Marker"); }

    // The "inline.json" given here is the file name that error messages must start with, although
    // no such file exists. The parse runs before the loader is called, so text passed in must be
    // valid JSON for the loader's own errors to be reached.
    std::unique_ptr<GameObject> BuildText(const std::string& text) const
    {
        return loader.Build(Json::parse(text), "inline.json", ".", "");
    }
    // The error a build of `text` throws, or "" when it builds.
    std::string BuildError(const std::string& text) const
    {
        // Only std::runtime_error and its subclasses become text; an exception of another kind
        // leaves the helper and fails the test. The built tree is dropped at once, since just the
        // error matters here.
        try {
            BuildText(text);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    // Must stand above loader: members are initialised in the order they are declared, and loader
    // takes the factory in its initialiser.
    ComponentFactory factory = ComponentFactory::WithEngineComponents();
    SceneLoader loader{factory};
};

TEST_F(SceneLoaderTest, BuildsObjectsWithTheirLayoutAndConfiguredComponents)
{
    // Panel gives its position and scale as two numbers and Title as three, so both forms are
    // covered, as are an object with "active" and one without it.
    auto root = BuildText(R"({
      "name": "Root", "size": [720, 1280],
      "children": [
        {"name": "Panel", "position": [10, -20], "scale": [2, 3], "angle": 90, "active": false,
         "components": [
           {"type": "Image", "sprite": "panel_bg", "color": [1, 0, 0], "raycastTarget": false,
            "fillAmount": 0.25, "fillMethod": "radial90", "fillOrigin": 3, "fillClockwise": true},
           {"type": "Button", "interactable": false, "backKey": true},
           {"type": "Marker", "label": "first"}
         ],
         "children": [
           {"name": "Grid", "components": [{"type": "GridLayout", "cellSize": [80, 90], "constraintCount": 3}]}
         ]},
        {"name": "Title", "position": [0, 500, 2], "scale": [1, 1, 4],
         "components": [{"type": "Text", "text": "Level 1", "fontSize": 48}]}
      ]})");

    // An ASSERT, because GetChild(1) below needs two children to be there.
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->size, (Vec2{720, 1280}));
    EXPECT_EQ(root->GetChild(0)->name(), "Panel");
    EXPECT_EQ(root->GetChild(1)->name(), "Title");

    GameObject* panel = root->Find("Panel");
    // The missing third number depends on the field: position [10, -20] becomes (10, -20, 0),
    // while scale [2, 3] becomes (2, 3, 1).
    EXPECT_EQ(panel->localPosition, (Vec3{10, -20, 0}));
    EXPECT_EQ(panel->localScale, (Vec3{2, 3, 1})) << "a flat scale keeps depth at 1";
    EXPECT_EQ(panel->angle, 90);
    EXPECT_FALSE(panel->activeSelf());
    auto* image = panel->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "panel_bg");
    // Three colour numbers leave the fourth at 1, so [1, 0, 0] reads as {1, 0, 0, 1}.
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(image->raycastTarget);
    // An exact comparison works because 0.25 has an exact binary form.
    EXPECT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(image->fillMethod, FillMethod::Radial90);
    EXPECT_EQ(image->fillOrigin, 3);
    EXPECT_TRUE(image->fillClockwise);
    EXPECT_FALSE(panel->GetComponent<Button>()->interactable);
    EXPECT_TRUE(panel->GetComponent<Button>()->backKey);
    EXPECT_EQ(panel->GetComponent<Marker>()->label, "first");
    // Three entries in the list give exactly three components, so none was dropped, doubled or
    // added on the side.
    EXPECT_EQ(panel->components().size(), 3u);
    EXPECT_FALSE(image->awoken) << "a built tree wakes when it enters a scene";

    // The path starts below root and leaves out root's own name. Grid is found although Panel is
    // inactive, so Find does not stop at hidden objects.
    auto* grid = root->Find("Panel/Grid")->GetComponent<GridLayout>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellSize, (Vec2{80, 90}));
    EXPECT_EQ(grid->constraintCount, 3);

    GameObject* title = root->Find("Title");
    EXPECT_EQ(title->localPosition, (Vec3{0, 500, 2}));
    EXPECT_EQ(title->localScale, (Vec3{1, 1, 4}));
    // Title has no "active" in its settings, which leaves it shown.
    EXPECT_TRUE(title->activeSelf());
    EXPECT_EQ(title->GetComponent<Text>()->text, "Level 1");
    EXPECT_EQ(title->GetComponent<Text>()->fontSize, 48);
}

TEST_F(SceneLoaderTest, ATextNamesItsCaptionByKeyWithItsValues)
{
    auto root = BuildText(R"({"name": "Root", "children": [
        {"name": "Caption", "components": [{"type": "Text", "key": "hud.level", "args": {"level": "7"}}]}]})");
    const Text* caption = root->Find("Caption")->GetComponent<Text>();
    EXPECT_EQ(caption->key, "hud.level");
    // Comparing the whole set also fails on an extra or a missing value, which looking up "level"
    // alone would not.
    EXPECT_EQ(caption->args, (CaptionArgs{{"level", "7"}}));
}

TEST_F(SceneLoaderTest, FaultsNameTheFileTheObjectAndTheField)
{
    // One fault for each row. The body has no outer braces because the loop adds them, and every
    // string in mentions must occur somewhere in the message.
    struct Case {
        const char* what;
        const char* panel; // the body of Root/Panel
        std::vector<std::string> mentions;
    };
    // The range of fillOrigin depends on the fill method: radial90 takes 3 in the build test above
    // and refuses 4 here, while an Image that names no method already refuses 2.
    const Case cases[] = {
        {"unknown component", R"("name": "Panel", "components": [{"type": "Sparkle"}])",
         {"object Root/Panel", "unknown component type \"Sparkle\""}},
        {"component without a type", R"("name": "Panel", "components": [{"sprite": "x"}])",
         {"object Root/Panel", "type"}},
        {"bad component setting", R"("name": "Panel", "components": [{"type": "Image", "color": "red"}])",
         {"object Root/Panel", "component Image", "\"red\""}},
        {"unknown fill", R"("name": "Panel", "components": [{"type": "Image", "fillMethod": "spiral"}])",
         {"object Root/Panel", "component Image", "fillMethod \"spiral\""}},
        {"fill origin past the corners",
         R"("name": "Panel", "components": [{"type": "Image", "fillMethod": "radial90", "fillOrigin": 4}])",
         {"object Root/Panel", "fillOrigin 4"}},
        {"fill origin past the edges", R"("name": "Panel", "components": [{"type": "Image", "fillOrigin": 2}])",
         {"object Root/Panel", "fillOrigin 2"}},
        {"position too short", R"("name": "Panel", "position": [1])", {"object Root/Panel", "position", "[1]"}},
        {"position not numbers", R"("name": "Panel", "position": ["a", 2])", {"object Root/Panel", "position"}},
        {"size of three", R"("name": "Panel", "size": [1, 2, 3])", {"object Root/Panel", "size"}},
        {"angle not a number", R"("name": "Panel", "angle": "steep")", {"object Root/Panel", "angle"}},
        {"active not a flag", R"("name": "Panel", "active": "yes")", {"object Root/Panel", "active"}},
        {"missing name", R"("position": [0, 0])", {"under Root", "no name"}},
        {"name not text", R"("name": 5)", {"under Root", "no name"}},
        {"fault in a grandchild", R"("name": "Panel", "children": [{"name": "Row", "scale": [1]}])",
         {"object Root/Panel/Row", "scale"}},
        {"include that is not a file name", R"("include": 3)", {"include under Root"}},
        {"caption key not text", R"("name": "Panel", "components": [{"type": "Text", "key": 5}])",
         {"object Root/Panel", "component Text"}},
        {"caption values not an object",
         R"("name": "Panel", "components": [{"type": "Text", "key": "hud.level", "args": ["3"]}])",
         {"object Root/Panel", "component Text", "\"args\" as an object"}},
        {"caption value not text",
         R"("name": "Panel", "components": [{"type": "Text", "key": "hud.level", "args": {"level": 3}}])",
         {"object Root/Panel", "component Text"}},
    };
    for (const Case& c : cases) {
        // Puts the row's description into any failure below, since all rows share the same check
        // lines.
        SCOPED_TRACE(c.what);
        // The valid sibling "Fine" comes first, so the message has to single out the second child.
        // For "size of three" the text becomes {"name": "Root", "children": [{"name": "Fine"},
        // {"name": "Panel", "size": [1, 2, 3]}]}.
        std::string error = BuildError(std::string(R"({"name": "Root", "children": [{"name": "Fine"}, {)") + c.panel +
                                       "}]}");
        // A body that builds without complaint gives "", which fails here.
        EXPECT_THAT(error, testing::StartsWith("inline.json: "));
        for (const auto& m : c.mentions)
            EXPECT_THAT(error, HasSubstr(m));
    }
    // A nameless object is reported by its parent's path, and the outermost object has no parent,
    // so "(top)" takes that place.
    EXPECT_THAT(BuildError(R"({"children": []})"), HasSubstr("inline.json: object under (top) has no name"));
}

// Files in a fresh temporary folder.
class SceneFilesTest : public SceneLoaderTest {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string; afterwards it holds the real folder name.
        std::string pattern = (fs::path(testing::TempDir()) / "rillway-scene-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& text)
    {
        // An ofstream does not create folders, so "panels/shop.json" needs "panels" made first.
        // For a plain name the parent is the test folder itself, which already exists.
        fs::create_directories((dir / name).parent_path());
        // The unnamed stream is closed at the end of the statement, so the whole text is in the
        // file before a loader opens it.
        std::ofstream(dir / name) << text;
    }
    // Works as BuildError does, but goes through LoadFile, so faults in finding, reading and
    // parsing files are covered too.
    std::string LoadError(const std::string& name) const
    {
        try {
            loader.LoadFile((dir / name).string());
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir;
};

TEST_F(SceneFilesTest, IncludesAreReadFromTheFolderOfTheFileThatNamesThem)
{
    Write("main.json", R"({"name": "Root", "children": [{"include": "panels/shop.json"}, {"name": "Last"}]})");
    // "row.json" exists only beside shop.json. Looking for it in main.json's folder would fail,
    // which is what makes this test tell the two rules apart.
    Write("panels/shop.json", R"({"name": "Shop", "position": [0, 100], "children": [{"include": "row.json"}]})");
    Write("panels/row.json", R"({"name": "Row", "components": [{"type": "Marker", "label": "row"}]})");

    auto root = loader.LoadFile((dir / "main.json").string());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetChild(0)->name(), "Shop");
    // The object read from the include takes the place of its entry, so "Last" stays second.
    EXPECT_EQ(root->GetChild(1)->name(), "Last");
    EXPECT_EQ(root->Find("Shop")->localPosition, (Vec3{0, 100, 0}));
    ASSERT_NE(root->Find("Shop/Row"), nullptr);
    EXPECT_EQ(root->Find("Shop/Row")->GetComponent<Marker>()->label, "row");
}

TEST_F(SceneFilesTest, AFaultInAnIncludedFileNamesThatFileAndTheFullObjectPath)
{
    Write("main.json", R"({"name": "Root", "children": [{"include": "shop.json"}]})");
    Write("shop.json", R"({"name": "Shop", "children": [{"name": "Buy", "components": [{"type": "Nope"}]}]})");
    std::string error = LoadError("main.json");
    // The file is the one that holds the fault, but the object path starts at the outermost Root,
    // which shop.json itself does not mention.
    EXPECT_THAT(error, testing::StartsWith((dir / "shop.json").string() + ": object Root/Shop/Buy: "));
    EXPECT_THAT(error, HasSubstr("\"Nope\""));
}

TEST_F(SceneFilesTest, MissingMalformedAndLoopingIncludesAreReported)
{
    Write("missing.json", R"({"name": "Root", "children": [{"include": "gone.json"}]})");
    // gone.json is deliberately not written, and the message must name it rather than the file
    // that includes it.
    EXPECT_THAT(LoadError("missing.json"), HasSubstr((dir / "gone.json").string() + ": cannot be read"));

    Write("broken.json", R"({"name": "Root", "children": [{"include": "half.json"}]})");
    // The text stops after a comma with its object still open, so the file can be read but not
    // parsed.
    Write("half.json", R"({"name": "Half", )");
    EXPECT_THAT(LoadError("broken.json"), HasSubstr((dir / "half.json").string() + ": malformed JSON"));

    Write("a.json", R"({"name": "A", "children": [{"include": "sub/b.json"}]})");
    // From sub/, "../a.json" leads back to the file that started the load. With paths that are
    // merely joined, each turn would give a new spelling, such as sub/../a.json, so the loop has
    // to be recognised by the file and not by its text.
    Write("sub/b.json", R"({"name": "B", "children": [{"include": "../a.json"}]})");
    std::string error = LoadError("a.json");
    EXPECT_THAT(error, HasSubstr("already being read"));
    // The place named is the include inside B, where a.json comes up for the second time, so no
    // second A is built first.
    EXPECT_THAT(error, HasSubstr("under A/B"));

    // The file passed to LoadFile is held to the same rule as an included one.
    EXPECT_THAT(LoadError("nowhere.json"), HasSubstr("nowhere.json: cannot be read"));
}

} // namespace
} // namespace Rillway::Testing
