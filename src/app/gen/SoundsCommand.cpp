/*
 * Writes the clips in three passes over one list: open a writer for each path, then make each clip
 * and append its WAV bytes, then commit. The lists of sounds, paths and writers share one index,
 * so they must keep the same order and length. An error in the first two passes returns before the
 * first commit. The registered command passes its folder to RunSounds, prints the outcome to
 * stderr and stores the status for its caller.
 */
#include "app/gen/SoundsCommand.h"

#include "app/gen/CommandLine.h"
#include "app/gen/ExitStatus.h"
#include "platform/AtomicFileWriter.h"
#include "shell/GameSounds.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Rillway {

namespace fs = std::filesystem;

SoundsOutcome RunSounds(const std::string& pFolder)
{
    std::map<std::string, float> lengths;
    try {
        // Read before the folder is touched, so that lengths that cannot be read do not leave a
        // new folder behind.
        lengths = GameSounds::Lengths();
    } catch (const std::runtime_error& e) {
        return {ExitStatus::kBadInput, std::string("sounds: ") + e.what() + "\n"};
    }
    std::error_code made;
    fs::create_directories(pFolder, made);
    // The return value of create_directories is no use here: it is false for a folder that was
    // already there. The error code and what now stands at the path decide.
    if (made || !fs::is_directory(pFolder))
        return {ExitStatus::kBadInput, "sounds: " + pFolder + ": the folder cannot be made (" +
                               (made ? made.message() : std::string("it is not a folder")) + ")\n"};
    // Every file is begun before any is finished, so that a folder that cannot take
    // them all keeps all it held.
    const std::vector<GameSounds::Sound>& sounds = GameSounds::All();
    std::vector<std::string> paths;
    std::vector<std::unique_ptr<AtomicFileWriter>> writers;
    for (const GameSounds::Sound& sound : sounds) {
        paths.push_back((fs::path(pFolder) / (std::string(sound.typeName) + ".wav")).string());
        writers.push_back(std::make_unique<AtomicFileWriter>());
        if (!writers.back()->Open(paths.back()))
            return {ExitStatus::kBadInput, "sounds: " + paths.back() + ": cannot be written: " + writers.back()->LastError() + "\n"};
    }
    std::ostringstream err;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const SoundClip clip = *GameSounds::Make(sounds[i].clip, lengths.at(sounds[i].clip));
        if (!writers[i]->Append(clip.ToWav()))
            return {ExitStatus::kWriteFailed, "sounds: " + paths[i] + ": cannot be written: " + writers[i]->LastError() + "\n"};
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f s", clip.Seconds());
        err << paths[i] << "  " << seconds << "\n";
    }
    // The commits go one by one: when the third fails, the first two files are already in place.
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (!writers[i]->Commit())
            return {ExitStatus::kWriteFailed, err.str() + "sounds: " + paths[i] + ": cannot be written: " + writers[i]->LastError() + "\n"};
    return {0, err.str()};
}

void RegisterSoundsCommand(CommandLine& pCommandLine, int& pExitStatus)
{
    CommandLine::Command sounds = pCommandLine.AddCommand("sounds", "Write the game's twelve sound clips as WAV files");
    // The option fills this string when the arguments are parsed, after this function has
    // returned; the handler's copy of the pointer keeps it alive. pExitStatus is held by reference
    // and must outlive the run.
    auto out = std::make_shared<std::string>();
    sounds.Add("--out", *out, "The folder to write Bg.wav ... Other.wav into").TypeName("DIR").Required();
    sounds.OnRun([out, &pExitStatus] {
        const SoundsOutcome outcome = RunSounds(*out);
        std::cerr << outcome.m_err << std::flush;
        pExitStatus = outcome.m_status;
    });
}

} // namespace Rillway
