#include "platform/ClipLengths.h"

#include "platform/InputText.h"
#include "platform/Json.h"
#include "platform/Resources.h"

#include <stdexcept>

namespace Rillway {

std::map<std::string, float> ClipLengths::Load(const std::string& path)
{
    Json data = Resources::LoadJsonFile(path);
    auto fail = [&](const std::string& place, const std::string& what) {
        throw std::runtime_error(path + ": " + place + ": " + what);
    };
    if (!data.is_object() || !data.contains("clips"))
        fail("clips", "missing");
    const Json& clips = data["clips"];
    if (!clips.is_object())
        fail("clips", "must map clip names to seconds");
    std::map<std::string, float> lengths;
    for (const auto& [clip, seconds] : clips.items()) {
        // Each clip is made at start-up, sample by sample: ten minutes is far more than
        // any sound of the game, and still a clip that fits in memory.
        if (!seconds.is_number() || seconds.get<double>() < 0 || seconds.get<double>() > kLongestSeconds)
            fail("clips." + clip, "must be a number of seconds from 0 to " + std::to_string(kLongestSeconds) +
                                      ", found " + InputText::Describe(seconds));
        lengths[clip] = seconds.get<float>();
    }
    return lengths;
}

std::map<std::string, float> ClipLengths::Game() { return Load(Resources::PathOf("audio")); }

} // namespace Rillway
