#include "app/gen/SoundsCommand.h"

#include "platform/ClipLengths.h"
#include "shell/GameSounds.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace Rillway {

namespace {
namespace fs = std::filesystem;

bool WriteWhole(const fs::path& path, const std::string& bytes)
{
    fs::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            return false;
        }
    }
    std::error_code failed;
    fs::rename(partial, path, failed);
    if (failed)
        fs::remove(partial, failed);
    return !failed;
}
} // namespace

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
    for (const GameSounds::Sound& sound : GameSounds::All()) {
        fs::path path = fs::path(pFolder) / (std::string(sound.typeName) + ".wav");
        auto length = lengths.find(sound.clip);
        if (length == lengths.end())
            return {2, "rillway-gen sounds: data/audio.json: clips." + std::string(sound.clip) + ": missing\n"};
        auto clip = GameSounds::Make(sound.clip, length->second);
        if (!clip || !WriteWhole(path, clip->ToWav()))
            return {1, err.str() + "rillway-gen sounds: " + path.string() + ": cannot be written\n"};
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f s", clip->Seconds());
        err << path.string() << "  " << seconds << "\n";
    }
    outcome.m_err = err.str();
    return outcome;
}

void RegisterSoundsCommand(CLI::App& pApp, int& pExitStatus)
{
    CLI::App* sounds = pApp.add_subcommand("sounds", "Write the game's twelve sound clips as WAV files");
    auto out = std::make_shared<std::string>();
    sounds->add_option("--out", *out, "The folder to write Bg.wav ... Other.wav into")->required();
    sounds->callback([out, &pExitStatus] {
        const SoundsOutcome outcome = RunSounds(*out);
        std::cerr << outcome.m_err << std::flush;
        pExitStatus = outcome.m_status;
    });
}

} // namespace Rillway
