/*
 * Turns JSON into a library of clips, finds the clip that a controller's parameter starts, and
 * writes a track's value at a given time onto game objects. FromJson does the checking: it throws
 * on a malformed entry, so Apply and ValueAt can index keys and values without testing them again.
 * Clips are read before controllers, because a binding may only name a clip already in the
 * library. Game and UseGame share one stored library, which is loaded from the data folder only if
 * none was put there first. Lookups return pointers into the library, so it must outlive their
 * users.
 */
#include "platform/AnimationClip.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputText.h"
#include "platform/Json.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace Rillway {

namespace {

// No clip of the game lasts more than a few seconds; an hour is a typing slip, not a clip.
constexpr int kLongestSeconds = 3600;

// The number of floats in each key of a property, or 0 for a name that FromJson must reject. Apply
// indexes the values by these counts, so a new property needs an entry here and a branch there.
std::size_t ValueCount(const std::string& property)
{
    if (property == "position" || property == "scale")
        return 3;
    if (property == "color")
        return 4;
    if (property == "angle" || property == "alpha" || property == "fill" || property == "active")
        return 1;
    return 0;
}

// Needs at least one key, with times that never go back. Before the first key and after the last,
// the value of that end key holds. In between it is linear: with 10 at time 0 and 20 at time 2, t
// = 0.5 gives f = 0.25 and the value 12.5.
std::vector<float> ValueAt(const AnimationTrack& track, float t, bool stepped)
{
    const auto& keys = track.keys;
    if (t <= keys.front().time)
        return keys.front().values;
    if (t >= keys.back().time)
        return keys.back().values;
    // The first key later than t. The two returns above put t strictly between the end keys, so
    // both this key and the one before it exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
    auto prev = next - 1;
    if (stepped || next->time <= prev->time)
        return prev->values;
    float f = (t - prev->time) / (next->time - prev->time);
    std::vector<float> out(prev->values.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = prev->values[i] + f * (next->values[i] - prev->values[i]);
    return out;
}

} // namespace

void AnimationTrack::Apply(GameObject& animated, float t) const
{
    // A path that finds no child leaves the track without effect.
    GameObject* target = path.empty() ? &animated : animated.Find(path);
    if (!target || keys.empty())
        return;
    // On and off have nothing between them, so "active" holds each key's value until the next
    // key's time.
    auto v = ValueAt(*this, t, property == "active");
    if (property == "position")
        target->localPosition = {v[0], v[1], v[2]};
    else if (property == "scale")
        target->localScale = {v[0], v[1], v[2]};
    else if (property == "angle")
        target->angle = v[0];
    else if (property == "active")
        target->SetActive(v[0] > 0.5f);
    else if (auto* image = target->GetComponent<Image>()) {
        // Image properties do nothing on an object without an Image. "alpha" leaves the other
        // color channels as they are, while "color" sets all four.
        if (property == "alpha")
            image->color.a = v[0];
        else if (property == "color")
            image->color = {v[0], v[1], v[2], v[3]};
        else if (property == "fill")
            image->fillAmount = v[0];
    }
}

// Reads the clips, then the controllers, then the reduced-motion bindings, each step checking
// against what the earlier ones stored. The first fault throws, so no half-read library is
// returned.
AnimationLibrary AnimationLibrary::FromJson(const Json& data, const std::string& source)
{
    AnimationLibrary lib;
    // The part being read, as a path into the file, so that a fault deep inside an entry still names it.
    std::string where = "(top)";
    // Reads where at the moment of the call, so each step must set the place before it can fail.
    // It does not return, and the code after a check relies on that.
    auto fail = [&](const std::string& what) { throw std::runtime_error(source + ": " + where + ": " + what); };
    // Also moves where to the given place, so later faults in the same entry are reported there.
    auto object = [&](const Json& value, const std::string& place) -> const Json& {
        where = place;
        if (!value.is_object())
            fail("expected an object, found " + InputText::Describe(value));
        return value;
    };
    try {
        object(data, "(top)");
        // "reducedMotion" may be left out, and is then read as empty.
        if (!data.contains("clips") || !data.contains("controllers"))
            fail("expected \"clips\" and \"controllers\"");
        for (const auto& [name, c] : object(data["clips"], "clips").items()) {
            const std::string clipPlace = "clips." + name;
            object(c, clipPlace);
            AnimationClip clip;
            clip.name = name;
            where = clipPlace + ".duration";
            if (!c.contains("duration"))
                fail("missing");
            clip.duration = c["duration"].get<float>();
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!(clip.duration >= 0 && clip.duration <= kLongestSeconds))
                fail("must be a number of seconds from 0 to " + std::to_string(kLongestSeconds) + ", found " +
                     InputText::Describe(c["duration"]));
            where = clipPlace + ".tracks";
            // A clip without tracks is allowed and may carry only events. The reference keeps the
            // returned temporary alive for the loop below.
            const Json& tracks = c.value("tracks", Json::array());
            if (!tracks.is_array())
                fail("expected a list, found " + InputText::Describe(tracks));
            for (std::size_t i = 0; i < tracks.size(); ++i) {
                const Json& tj = object(tracks[i], clipPlace + ".tracks[" + std::to_string(i) + "]");
                AnimationTrack track;
                track.path = tj.value("path", "");
                if (!tj.contains("property") || !tj.contains("keys"))
                    fail("expected \"property\" and \"keys\"");
                track.property = tj["property"].get<std::string>();
                // For "position" the count is 3, so each key must have 4 entries, such as [0.5, 1,
                // 2, 3]: the time, then x, y and z.
                std::size_t count = ValueCount(track.property);
                if (count == 0)
                    fail("unknown property \"" + InputText::Excerpt(track.property) + "\"");
                const Json& keys = tj["keys"];
                if (!keys.is_array())
                    fail("keys: expected a list, found " + InputText::Describe(keys));
                for (const auto& kj : keys) {
                    if (!kj.is_array() || kj.size() != count + 1)
                        fail("a key must be [time, " + std::to_string(count) + " values], found " + InputText::Excerpt(kj.dump()));
                    AnimationKey key;
                    key.time = kj[0].get<float>();
                    if (!(key.time >= 0 && key.time <= kLongestSeconds))
                        fail("a key's time must be from 0 to " + std::to_string(kLongestSeconds) + " seconds, found " +
                             InputText::Describe(kj[0]));
                    // Values between keys are found by a search over their times.
                    if (!track.keys.empty() && key.time < track.keys.back().time)
                        fail("key times must not go back, found " + InputText::Excerpt(kj.dump()) + " after time " +
                             Json(track.keys.back().time).dump());
                    for (std::size_t k = 1; k < kj.size(); ++k) {
                        key.values.push_back(kj[k].get<float>());
                        // A number such as 1e39 is valid JSON but becomes infinite as a float.
                        if (!std::isfinite(key.values.back()))
                            fail("a key's value must fit a float, found " + InputText::Describe(kj[k]));
                    }
                    track.keys.push_back(std::move(key));
                }
                // ValueAt reads the first and last key without asking whether there are any.
                if (track.keys.empty())
                    fail("no keys");
                clip.tracks.push_back(std::move(track));
            }
            where = clipPlace + ".events";
            // A missing "time" or "name" throws from at(), and the handler below adds the place.
            for (const auto& ej : c.value("events", Json::array()))
                clip.events.push_back({ej.at("time").get<float>(), ej.at("name").get<std::string>()});
            // Animator fires events in list order. The stable sort keeps events of equal time in
            // the order the file gives them.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            lib.m_clips[name] = std::move(clip);
        }
        // Each controller binds parameters to clips that exist.
        auto readControllers = [&](const Json& controllers, const std::string& section,
                                   std::map<std::string, std::map<std::string, std::string>>& into) {
            for (const auto& [controller, params] : object(controllers, section).items()) {
                for (const auto& [param, clipName] : object(params, section + "." + controller).items()) {
                    where = section + "." + controller + "." + param;
                    std::string clip = clipName.get<std::string>();
                    // All clips are in m_clips by now, so a binding can name one defined anywhere
                    // under "clips".
                    if (!lib.m_clips.count(clip))
                        fail("names a missing clip \"" + InputText::Excerpt(clip) + "\"");
                    into[controller][param] = clip;
                }
            }
        };
        readControllers(data["controllers"], "controllers", lib.m_controllers);
        readControllers(data.value("reducedMotion", Json::object()), "reducedMotion", lib.m_reducedMotion);
        // A calmer clip only replaces one that the same controller and parameter start with full
        // motion, so an entry without that counterpart is refused.
        for (const auto& [controller, params] : lib.m_reducedMotion)
            for (const auto& entry : params)
                if (!lib.m_controllers.count(controller) || !lib.m_controllers.at(controller).count(entry.first)) {
                    where = "reducedMotion." + controller + "." + entry.first;
                    fail("starts no clip with full motion");
                }
    } catch (const Json::exception& e) {
        // Rethrows the JSON library's type and lookup errors in the same form as the checks above,
        // with file and place. What fail throws is of another type and passes this handler by.
        fail(InputText::WithoutLibraryTag(e.what()));
    }
    return lib;
}

namespace {
// Created empty on first use, so Game can tell whether a library has been set.
std::optional<AnimationLibrary>& GameLibrary()
{
    static std::optional<AnimationLibrary> library;
    return library;
}
} // namespace

const AnimationLibrary& AnimationLibrary::Game()
{
    std::optional<AnimationLibrary>& library = GameLibrary();
    // If loading throws, the library stays empty and the next call tries again.
    if (!library)
        library = FromJson(Resources::LoadJson("animations"), Resources::PathOf("animations"));
    return *library;
}

// Called before the first Game, it keeps the data folder's file from being loaded at all.
void AnimationLibrary::UseGame(AnimationLibrary pLibrary) { GameLibrary() = std::move(pLibrary); }

const AnimationClip* AnimationLibrary::ClipFor(const std::string& controller, const std::string& parameter,
                                               bool reducedMotion) const
{
    auto lookUp = [&](const auto& controllers) -> const AnimationClip* {
        auto c = controllers.find(controller);
        if (c == controllers.end())
            return nullptr;
        auto p = c->second.find(parameter);
        return p == c->second.end() ? nullptr : Clip(p->second);
    };
    // A parameter without a calmer clip falls back to its full-motion one. The result is null if
    // neither map binds it.
    const AnimationClip* calm = reducedMotion ? lookUp(m_reducedMotion) : nullptr;
    return calm ? calm : lookUp(m_controllers);
}

// The pointer leads into m_clips and is good only as long as this library is.
const AnimationClip* AnimationLibrary::Clip(const std::string& name) const
{
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : &it->second;
}

} // namespace Rillway
