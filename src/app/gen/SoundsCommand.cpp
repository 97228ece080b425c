#include "app/gen/SoundsCommand.h"

#include "app/gen/CommandLine.h"
#include "platform/ClipLengths.h"
#include "platform/DiskFileText.h"
#include "shell/GameSounds.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace Rillway {

namespace fs = std::filesystem;

SoundsOutcome RunSounds(const std::string& pFolder)
{
    SoundsOutcome outcome;
    std::ostringstream err;
    std::map<std::string, float> lengths;
    try {
        lengths = ClipLengths::Game();
    } catch (const std::runtime_error& e) {
        return {2, std::string("rillway-gen sounds: ") + e.what() + "\n"};
    }
    std::error_code made;
    fs::create_directories(pFolder, made);
    DiskFileText files;
    for (const GameSounds::Sound& sound : GameSounds::All()) {
        fs::path path = fs::path(pFolder) / (std::string(sound.typeName) + ".wav");
        auto length = lengths.find(sound.clip);
        if (length == lengths.end())
            return {2, "rillway-gen sounds: data/audio.json: clips." + std::string(sound.clip) + ": missing\n"};
        auto clip = GameSounds::Make(sound.clip, length->second);
        if (!clip)
            return {1, err.str() + "rillway-gen sounds: " + path.string() + ": cannot be made\n"};
        if (!files.WriteAllText(path.string(), clip->ToWav()))
            return {1, err.str() + "rillway-gen sounds: " + path.string() + ": cannot be written: " + files.LastError() + "\n"};
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f s", clip->Seconds());
        err << path.string() << "  " << seconds << "\n";
    }
    outcome.m_err = err.str();
    return outcome;
}

void RegisterSoundsCommand(CommandLine& pCommandLine, int& pExitStatus)
{
    CommandLine::Command sounds = pCommandLine.AddCommand("sounds", "Write the game's twelve sound clips as WAV files");
    auto out = std::make_shared<std::string>();
    sounds.Add("--out", *out, "The folder to write Bg.wav ... Other.wav into").TypeName("DIR").Required();
    sounds.OnRun([out, &pExitStatus] {
        const SoundsOutcome outcome = RunSounds(*out);
        std::cerr << outcome.m_err << std::flush;
        pExitStatus = outcome.m_status;
    });
}

} // namespace Rillway
