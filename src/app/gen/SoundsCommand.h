// rillway-gen sounds: the game's twelve clips as WAV files, to listen to.
#pragma once

#include <string>

namespace Rillway {

class CommandLine;

struct SoundsOutcome {
    // 0; 2 for data/audio.json that cannot be read or a folder that cannot take the
    // files, and nothing written; 1 when a write fails part way.
    int m_status = 0;
    // For people: one line a file, or the one-line error.
    std::string m_err;
};

// Writes DIR/NAME.wav for each sound, NAME its type (Bg.wav ... Other.wav), each as long
// as data/audio.json says; the folder is made when missing. A file is written whole or
// not at all, and none is written unless every one can be begun.
SoundsOutcome RunSounds(const std::string& pFolder);

// Adds "sounds --out DIR"; its exit status goes to pExitStatus.
void RegisterSoundsCommand(CommandLine& pCommandLine, int& pExitStatus);

} // namespace Rillway
