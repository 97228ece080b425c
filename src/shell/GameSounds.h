// The game's twelve sound clips, made by code: oscillators, noise, envelopes and a little reverb.
#pragma once

#include "platform/SoundClip.h"
#include "shell/AudioType.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class GameSounds {
public:
    struct Sound {
        AudioType type;
        const char* typeName; // "Bg", as the sound is named in the game
        const char* clip;     // "bg", the clip's name in the scene and in data/audio.json
    };
    // The twelve in sound order.
    static const std::vector<Sound>& All();
    // Each clip's length in seconds from data/audio.json. A damaged file, or one that
    // leaves a clip of the game out, throws std::runtime_error naming the file and the
    // clip: "data/audio.json: clips.rate: missing".
    static std::map<std::string, float> Lengths();

    // The clip of that name, `seconds` long; `semitones` raises every note (the star
    // chime climbs a note for each star). Nothing for a name that is no clip of the game.
    static std::optional<SoundClip> Make(const std::string& clip, float seconds, int semitones = 0);
};

} // namespace Rillway
