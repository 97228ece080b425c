// The animator and its clip library: starting clips by parameter, tracks, events, bad clip files.
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/FrameLoop.h"
#include "platform/IAnimationEventReceiver.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Scene.h"

#include "PrintValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Writes down the events it receives; a reaction may act from inside one.
class EventLog : public ComponentOf<EventLog>, public IAnimationEventReceiver {
public:
    explicit EventLog(std::vector<std::string>* seen) : m_seen(seen) {}
    // The name is written down before the reaction runs, so an event whose reaction destroys the
    // object is still on the list.
    void OnAnimationEvent(const std::string& name) override
    {
        m_seen->push_back(name);
        if (auto it = reactions.find(name); it != reactions.end())
            it->second();
    }
    // Keyed by event name; an event without an entry is only written down.
    std::map<std::string, std::function<void()>> reactions;

private:
    // The list belongs to the fixture and not to the component, so a test can still read it after
    // the panel and this log are destroyed.
    std::vector<std::string>* m_seen;
};

// Events are listed out of time order on purpose; the two at 1.0 keep their order.
const char* const kClips = R"({
  "clips": {
    "Pop": {
      "duration": 1.0,
      "tracks": [
        {"property": "scale", "keys": [[0, 0, 0, 1], [1, 2, 4, 1]]},
        {"path": "Glow", "property": "alpha", "keys": [[0, 0], [0.5, 1], [1, 0]]},
        {"path": "Glow", "property": "active", "keys": [[0, 0], [0.5, 1]]},
        {"path": "Bar/Fill", "property": "fill", "keys": [[0, 0], [1, 1]]},
        {"path": "Missing", "property": "angle", "keys": [[0, 0], [1, 90]]}
      ],
      "events": [
        {"time": 1.0, "name": "End"},
        {"time": 0.5, "name": "Mid"},
        {"time": 1.0, "name": "AfterEnd"},
        {"time": 0, "name": "Begin"}
      ]
    },
    "Slide": {
      "duration": 0.5,
      "tracks": [{"property": "position", "keys": [[0, 0, 0, 0], [0.5, 100, -50, 0]]}],
      "events": [{"time": 0.25, "name": "SlideMid"}]
    }
  },
  "controllers": {"Panel": {"show": "Pop", "slide": "Slide"}, "Other": {"show": "Slide"}}
})";

// A panel whose children match the track paths in kClips, except for "Missing", which has no
// object. Every test that plays Pop therefore also plays a track with no target, and the other
// tracks must go on regardless.
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest()
    {
        panel->CreateChild("Glow")->AddComponent<Image>();
        // The fill starts at 0.7, a value the track does not start or end on, so a later 0.25
        // shows that the track sets the fill outright and does not build on what was there.
        panel->CreateChild("Bar")->CreateChild("Fill")->AddComponent<Image>()->fillAmount = 0.7f;
        animator = panel->AddComponent<Animator>();
        animator->controller = "Panel";
        // The animator keeps a pointer to the fixture's library, so a test can assign new clips to
        // the member and the animator plays those.
        animator->library = &library;
        log = panel->AddComponent<EventLog>(&seen);
    }
    // Steps the whole loop at its fixed frame, 60 to the second, so 15 frames are 0.25 s.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            loop.Step(FrameLoop::kFrame);
    }
    Image& GlowImage() { return *panel->Find("Glow")->GetComponent<Image>(); }

    AnimationLibrary library = AnimationLibrary::FromJson(Json::parse(kClips), "clips.json");
    // The order of these members matters: the loop and the panel are built from the scene, and the
    // constructor's body uses the panel and the library.
    Scene scene;
    FrameLoop loop{scene};
    GameObject* panel = scene.CreateRoot("Panel");
    Animator* animator;
    EventLog* log;
    std::vector<std::string> seen;
};

TEST_F(AnimatorTest, AParameterTurningTrueStartsItsClipWhoseTracksInterpolate)
{
    EXPECT_FALSE(animator->IsPlaying("Pop"));
    animator->SetBool("show", true);
    EXPECT_TRUE(animator->IsPlaying("Pop"));
    EXPECT_TRUE(animator->GetBool("show"));

    // A quarter of the way, x between 0 and 2 is 0.5 and y between 0 and 4 is 1. Alpha rises from
    // 0 to 1 by 0.5 s and so is already halfway.
    Frames(15); // 0.25 s
    EXPECT_NEAR(panel->localScale.x, 0.5f, 1e-3);
    EXPECT_NEAR(panel->localScale.y, 1.0f, 1e-3);
    EXPECT_NEAR(GlowImage().color.a, 0.5f, 1e-3);
    EXPECT_FALSE(panel->Find("Glow")->activeSelf()) << "the shown flag steps, it does not blend";
    EXPECT_NEAR(panel->Find("Bar/Fill")->GetComponent<Image>()->fillAmount, 0.25f, 1e-3);

    Frames(30); // 0.75 s
    EXPECT_NEAR(GlowImage().color.a, 0.5f, 1e-3) << "on the way down from the middle key";
    EXPECT_TRUE(panel->Find("Glow")->activeSelf());

    // 65 frames make about 1.08 s, past the clip's end. The values must be exactly those of the
    // last keys, so the checks below allow no tolerance for them.
    Frames(20);
    EXPECT_EQ(panel->localScale, (Vec3{2, 4, 1}));
    EXPECT_EQ(GlowImage().color.a, 0);
    EXPECT_FALSE(animator->IsPlaying("Pop"));
    EXPECT_TRUE(animator->GetBool("show")) << "the clip ending leaves the parameter alone";
}

TEST_F(AnimatorTest, EventsFireOnceInTimeOrder)
{
    animator->SetBool("show", true);
    Frames(1);
    EXPECT_THAT(seen, ElementsAre("Begin")) << "an event at 0 fires on the first step";
    // 41 frames are about 0.68 s, past Mid at 0.5 and short of the end; the next 40 reach 1.35 s.
    Frames(40);
    EXPECT_THAT(seen, ElementsAre("Begin", "Mid"));
    Frames(40);
    EXPECT_THAT(seen, ElementsAre("Begin", "Mid", "End", "AfterEnd"));

    // All of them in a single long step, still in order.
    seen.clear();
    // The parameter is still true after the clip has ended, and setting it to true again would
    // start nothing, so it goes off first.
    animator->SetBool("show", false);
    animator->SetBool("show", true);
    // Five seconds on a clip of one second: it plays through once and does not loop, so each event
    // comes once.
    animator->Advance(5);
    EXPECT_THAT(seen, ElementsAre("Begin", "Mid", "End", "AfterEnd"));
}

TEST_F(AnimatorTest, SettingATrueParameterAgainDoesNotRestartButTurningItBackOnDoes)
{
    animator->SetBool("show", true);
    Frames(40);
    // Set again at about 0.67 s. A restart here would leave the clip at only 0.5 s after the next
    // 30 frames, with a second Begin and no End in the list.
    animator->SetBool("show", true);
    Frames(30);
    EXPECT_THAT(seen, ElementsAre("Begin", "Mid", "End", "AfterEnd"));

    animator->SetBool("show", false);
    EXPECT_THAT(seen, ElementsAre("Begin", "Mid", "End", "AfterEnd")) << "turning off starts nothing";
    animator->SetBool("show", true);
    Frames(1);
    EXPECT_THAT(seen, ElementsAre("Begin", "Mid", "End", "AfterEnd", "Begin"));
}

TEST_F(AnimatorTest, TurningTheParameterOffAndOnWhilePlayingRestartsFromTheStart)
{
    animator->SetBool("show", true);
    Frames(40);
    animator->SetBool("show", false);
    EXPECT_TRUE(animator->IsPlaying("Pop")) << "a clip plays out after its parameter turns off";
    // The cut-off play gives no End or AfterEnd. The clip starts over at 0, so one frame later the
    // x scale is 2 / 60, about 0.03, where it had been about 1.33.
    animator->SetBool("show", true);
    Frames(1);
    EXPECT_THAT(seen, ElementsAre("Begin", "Mid", "Begin"));
    EXPECT_LT(panel->localScale.x, 0.1f);
    Frames(70);
    EXPECT_THAT(seen, ElementsAre("Begin", "Mid", "Begin", "Mid", "End", "AfterEnd"));
}

TEST_F(AnimatorTest, AnEventThatTurnsItsParameterOffAndOnRestartsTheClip)
{
    // The reaction runs in the middle of a step, while AfterEnd, due at the same time, has yet to
    // fire. The old play still delivers AfterEnd, and only then does the new one begin.
    log->reactions["End"] = [this] {
        animator->SetBool("show", false);
        animator->SetBool("show", true);
    };
    animator->SetBool("show", true);
    // The first play takes about 1 s and the second has then run for about 0.75 s, so Mid has come
    // again but End has not.
    Frames(105); // about 1.75 s
    EXPECT_THAT(seen, ElementsAre("Begin", "Mid", "End", "AfterEnd", "Begin", "Mid"));
    EXPECT_TRUE(animator->IsPlaying("Pop"));
}

TEST_F(AnimatorTest, AnEventThatDestroysTheObjectStopsEveryClipSafely)
{
    // Both clips are playing when Mid destroys their object at 0.5 s. Later events of Pop must not
    // fire in the frames that remain, and from here the test may use only seen and scene, as
    // panel, animator and log point to what was destroyed.
    log->reactions["Mid"] = [this] { scene.Destroy(panel); };
    animator->SetBool("show", true);
    animator->SetBool("slide", true);
    Frames(120);
    EXPECT_THAT(seen, ElementsAre("Begin", "SlideMid", "Mid"));
    EXPECT_THAT(scene.roots(), testing::IsEmpty());
}

TEST_F(AnimatorTest, ClipsPlayOnlyWhileTheirObjectIsShown)
{
    animator->SetBool("slide", true);
    Frames(6); // 0.1 s
    // After 0.1 s of a 0.5 s slide to 100, x is at 20. The second spent hidden must not move it
    // on, and SlideMid at 0.25 s must still be due.
    panel->SetActive(false);
    Frames(60);
    EXPECT_NEAR(panel->localPosition.x, 20, 1e-3);
    EXPECT_TRUE(animator->IsPlaying("Slide"));
    panel->SetActive(true);
    // The clip goes on from 0.1 s and not from the start, so these 0.5 s take it past its end.
    Frames(30);
    EXPECT_EQ(panel->localPosition, (Vec3{100, -50, 0}));
    EXPECT_THAT(seen, ElementsAre("SlideMid"));
}

TEST_F(AnimatorTest, ParametersWithoutAClipOnlyRememberTheirValue)
{
    animator->SetBool("unbound", true);
    EXPECT_TRUE(animator->GetBool("unbound"));
    EXPECT_FALSE(animator->GetBool("never set"));
    // The controller is changed after the animator was set up, so its name has to be looked up
    // when a parameter turns on. An unknown name starts no clip and is no error.
    animator->controller = "NoSuchController";
    animator->SetBool("show", true);
    Frames(70);
    EXPECT_THAT(seen, ElementsAre());
    // Pop would have changed the scale, so an untouched scale shows that none of its tracks ran.
    EXPECT_EQ(panel->localScale, (Vec3{1, 1, 1}));
}

TEST_F(AnimatorTest, AnAnimatorWithoutALibraryOfItsOwnPlaysTheGamesLibraryInUse)
{
    // A copy, since UseGame replaces the library that all animators without their own share.
    const AnimationLibrary shipped = AnimationLibrary::Game();
    AnimationLibrary::UseGame(library);
    // A null library is what sends the animator to the game's library.
    animator->library = nullptr;
    animator->SetBool("slide", true);
    Frames(30);
    // Put back after the clip's 30 frames, its full 0.5 s, have played, so that later tests find
    // the shipped clips.
    AnimationLibrary::UseGame(shipped);
    EXPECT_EQ(panel->localPosition, (Vec3{100, -50, 0}));
    EXPECT_THAT(seen, ElementsAre("SlideMid"));
    EXPECT_EQ(AnimationLibrary::Game().ClipFor("Panel", "slide"), nullptr) << "the shipped clips are back";
}

TEST(AnimationLibraryTest, ControllersBindParametersToClips)
{
    AnimationLibrary library = AnimationLibrary::FromJson(Json::parse(kClips), "clips.json");
    ASSERT_NE(library.ClipFor("Panel", "show"), nullptr);
    EXPECT_EQ(library.ClipFor("Panel", "show")->name, "Pop");
    EXPECT_EQ(library.ClipFor("Other", "show")->name, "Slide");
    // An unknown parameter and an unknown controller both give null instead of an error.
    EXPECT_EQ(library.ClipFor("Panel", "hide"), nullptr);
    EXPECT_EQ(library.ClipFor("Nobody", "show"), nullptr);
    EXPECT_TRUE(library.HasController("Other"));
    EXPECT_EQ(library.Clip("Pop")->duration, 1.0f);
}

TEST(AnimationLibraryTest, AMalformedEntryIsReportedWithTheFileAndTheClip)
{
    // Each case is put in as the clip "Broken" next to a sound one, and the message has to name
    // the file, the clip and the part at fault.
    struct Case {
        const char* clip;     // the "Broken" clip's body
        const char* mentions; // besides the file and the clip's name
    };
    // Keys must come in time order, so 0.2 after 0.5 is refused, whereas the events in kClips may
    // stand in any order. The last case is not an object at all; its empty mention matches any
    // text, so only the file and the clip are checked.
    const Case cases[] = {
        {R"({"tracks": []})", "duration"},
        {R"({"duration": "long"})", "number"},
        {R"({"duration": 1, "tracks": [{"property": "wobble", "keys": [[0, 1]]}]})", "wobble"},
        {R"({"duration": 1, "tracks": [{"property": "position", "keys": [[0, 1, 2]]}]})", "[0,1,2]"},
        {R"({"duration": 1, "tracks": [{"property": "alpha", "keys": []}]})", "no keys"},
        {R"({"duration": 1, "tracks": [{"property": "alpha", "keys": [[0, "half"]]}]})", "tracks[0]"},
        {R"({"duration": 1, "tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]})", "[0.2,0]"},
        {R"({"duration": 1, "tracks": [{"keys": [[0, 1]]}]})", "property"},
        {R"({"duration": 1, "tracks": {"property": "alpha"}})", "tracks"},
        {R"({"duration": 1, "events": [{"time": 0.5}]})", "events"},
        {R"(7)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        std::string text = std::string(R"({"clips": {"Fine": {"duration": 1}, "Broken": )") + c.clip +
                           R"(}, "controllers": {}})";
        try {
            AnimationLibrary::FromJson(Json::parse(text), "data/anims.json");
            // ADD_FAILURE lets the loop go on to the other cases, where FAIL would leave the test
            // at the first one accepted.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("data/anims.json"));
            EXPECT_THAT(e.what(), HasSubstr("clips.Broken"));
            EXPECT_THAT(e.what(), HasSubstr(c.mentions));
        }
    }
}

TEST(AnimationLibraryTest, AControllerNamingAMissingClipIsReported)
{
    // The controller asks for "Popp" while only "Pop" exists. This must come out on loading, not
    // when the parameter is first set.
    Json data = Json::parse(R"({"clips": {"Pop": {"duration": 1}}, "controllers": {"Panel": {"show": "Popp"}}})");
    try {
        AnimationLibrary::FromJson(data, "anims.json");
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("anims.json"));
        EXPECT_THAT(e.what(), HasSubstr("controllers.Panel.show"));
        EXPECT_THAT(e.what(), HasSubstr("\"Popp\""));
    }
    // The controllers part may be empty, as in the cases above, but it may not be left out.
    EXPECT_THROW(AnimationLibrary::FromJson(Json::parse(R"({"clips": {}})"), "anims.json"), std::runtime_error);
}

TEST_F(AnimatorTest, WithReducedMotionAParameterStartsItsCalmClipWhereItHasOne)
{
    // Assigned to the member the animator already points to. The clips have no tracks or events,
    // as only the choice of clip matters here.
    library = AnimationLibrary::FromJson(Json::parse(R"({
      "clips": {"Pop": {"duration": 1}, "Fade": {"duration": 0.1}, "Slide": {"duration": 0.5}},
      "controllers": {"Panel": {"show": "Pop", "slide": "Slide"}},
      "reducedMotion": {"Panel": {"show": "Fade"}}
    })"),
                                         "clips.json");
    animator->SetBool("show", true);
    EXPECT_THAT(animator->PlayingClips(), ElementsAre("Pop"));
    // Turning the parameter off leaves Pop playing and only makes the next true count as a new
    // start.
    animator->SetBool("show", false);

    // The setting is read when a parameter turns on, so it picks Fade for the new start and leaves
    // the Pop already playing alone.
    scene.presentation().reducedMotion = true;
    animator->SetBool("show", true);
    animator->SetBool("slide", true);
    EXPECT_THAT(animator->PlayingClips(), ElementsAre("Pop", "Fade", "Slide"))
        << "a clip already playing plays on; one with no calm clip keeps its own";
}

TEST(AnimationLibraryTest, AReducedMotionClipStandsInForOneThatExists)
{
    // The cases are a calm clip that does not exist, a parameter its controller does not bind, and
    // a controller that does not exist.
    const char* cases[][2] = {
        {R"({"Panel": {"show": "Popp"}})", "\"Popp\""},
        {R"({"Panel": {"hide": "Pop"}})", "reducedMotion.Panel.hide: starts no clip with full motion"},
        {R"({"Other": {"show": "Pop"}})", "reducedMotion.Other.show: starts no clip with full motion"},
    };
    for (const auto& [reduced, mentions] : cases) {
        SCOPED_TRACE(reduced);
        // The clips and controllers are sound here, so an error can only come from the
        // reducedMotion part.
        std::string text = std::string(R"({"clips": {"Pop": {"duration": 1}}, "controllers": {"Panel": {"show": "Pop"}},)") +
                           R"("reducedMotion": )" + reduced + "}";
        try {
            AnimationLibrary::FromJson(Json::parse(text), "anims.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("anims.json"));
            EXPECT_THAT(e.what(), HasSubstr(mentions));
        }
    }
}

} // namespace
} // namespace Rillway::Testing
