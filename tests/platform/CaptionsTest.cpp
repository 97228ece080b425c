// Texts that show captions of the string table: in the scene's language as they
// enter it, and all of them again, shown or not, when the language changes.
#include "platform/Captions.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace Rillway::Testing {
namespace {

// Checks texts that take their words from a small string table in English and Turkish. SetUp
// installs the table, the tests put texts into a scene, and ShowCaptionsIn then looks up the keyed
// ones again. The table and the list of missed keys are reached through their classes and not
// through the scene, so both are reset around each test to keep one from affecting the next.
class CaptionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        StringTable::UseGame(StringTable::FromJson(Json::parse(R"({
            "en": {"menu.play": "Play", "hud.level": "LEVEL {level}"},
            "tr": {"menu.play": "Oyna", "hud.level": "SEVİYE {level}"}})"),
                                                   "test"));
        Captions::ClearMisses();
    }
    void TearDown() override
    {
        StringTable::UseGame(std::nullopt);
        Captions::ClearMisses();
    }
    // Writes the fields directly instead of calling SetCaption, so a text keeps the words it was
    // given until its object enters a scene.
    static Text* AddText(GameObject* object, const char* key, CaptionArgs args = {}, const char* text = "")
    {
        auto* t = object->AddComponent<Text>();
        t->key = key;
        t->args = std::move(args);
        t->text = text;
        return t;
    }

    Scene scene;
};

TEST_F(CaptionsTest, KeyedTextsTakeTheLanguageAsTheyEnterAndAgainWhenItChanges)
{
    // Built outside the scene, so that adding the root is the moment at which the whole tree gets
    // its captions.
    auto panel = std::make_unique<GameObject>("Panel");
    Text* play = AddText(panel.get(), "menu.play");
    GameObject* hidden = panel->CreateChild("Level");
    hidden->SetActive(false);
    Text* level = AddText(hidden, "hud.level", {{"level", "3"}});
    Text* coins = AddText(panel->CreateChild("Coins"), "", {}, "240");
    // The scene takes ownership here. The raw pointers stay usable because the objects themselves
    // do not move.
    scene.AddRoot(std::move(panel));
    EXPECT_EQ(scene.captions().Language(), "en");
    EXPECT_EQ(play->text, "Play");
    // The argument fills its placeholder, so "LEVEL {level}" with level 3 reads "LEVEL 3",
    // although the object is inactive.
    EXPECT_EQ(level->text, "LEVEL 3");

    scene.ShowCaptionsIn("tr");
    EXPECT_EQ(play->text, "Oyna");
    EXPECT_EQ(level->text, "SEVİYE 3") << "a hidden text changes too";
    EXPECT_EQ(coins->text, "240") << "a text that is no caption stays";

    // A language the table lacks changes nothing.
    scene.ShowCaptionsIn("de");
    EXPECT_EQ(scene.captions().Language(), "tr");
    EXPECT_EQ(play->text, "Oyna");

    // A copy made now, of a template that holds an older caption, speaks the language too.
    GameObject template_("Template");
    AddText(&template_, "menu.play", {}, "Play");
    GameObject* copy = scene.Instantiate(template_, nullptr);
    EXPECT_EQ(copy->GetComponent<Text>()->text, "Oyna");
    // Neither the unknown language nor the text with an empty key counts as a miss.
    EXPECT_THAT(Captions::Misses(), testing::IsEmpty());
}

TEST_F(CaptionsTest, ACaptionSetByCodeShowsAtOnceAndPlainTextDropsItsKey)
{
    GameObject* object = scene.CreateRoot("Level");
    auto* text = object->AddComponent<Text>();
    scene.ShowCaptionsIn("tr");
    // The object is already in the scene, so the caption has to be looked up here and cannot wait
    // for an entry or a language change.
    text->SetCaption("hud.level", {{"level", "7"}});
    EXPECT_EQ(text->text, "SEVİYE 7");
    scene.ShowCaptionsIn("en");
    EXPECT_EQ(text->text, "LEVEL 7") << "the values stay with the caption";

    // Clearing the key is what protects plain text: the language change that follows finds nothing
    // to look up.
    text->SetText("level.txt");
    scene.ShowCaptionsIn("tr");
    EXPECT_EQ(text->text, "level.txt");
    EXPECT_TRUE(text->key.empty());
}

TEST_F(CaptionsTest, AKeyTheTableLacksReadsAsItselfAndIsNoted)
{
    auto* text = scene.CreateRoot("Title")->AddComponent<Text>();
    text->SetCaption("menu.title");
    EXPECT_EQ(text->text, "menu.title");
    // Exactly one entry, because SetUp emptied the list.
    EXPECT_THAT(Captions::Misses(), testing::ElementsAre("menu.title"));
}

} // namespace
} // namespace Rillway::Testing
