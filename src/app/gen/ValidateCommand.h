// rillway-gen validate: every level of the catalogues loads as meant, has a route of its class, and waits for the first tap.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class CommandLine;

struct CatalogueInput {
    // The name in messages and in the table: the path as given.
    std::string m_name;
    // None when the file could not be read.
    std::optional<std::string> m_text;
    // Why it could not be: "it is a folder".
    std::string m_unreadable = {};
};

struct ValidateOutcome {
    // 0; 1 for a level that fails a check; 2 for an input that cannot be read or is malformed.
    int m_status = 0;
    // The table: one row per level checked (file, level, sheet, route pieces, standard taps, class).
    std::string m_out;
    // For people: the one-line error, or one line per good file.
    std::string m_err;
};

// Each input is a fixed-level catalogue (levelDataInfo at the top) or a daily
// one (challengeLevel). Levels are checked in order: the record as the game
// loads it (ValidateLevel), then the game's route search must find a route,
// the water must not reach the sink before any tap, and a daily level's route
// must be of its challenge's class (challenge k, class k). Stops at the first
// failure, naming the file and the level; the table keeps the rows before it.
ValidateOutcome ValidateCatalogues(const std::vector<CatalogueInput>& pInputs);

// The same on files.
ValidateOutcome RunValidate(const std::vector<std::string>& pFiles);

// Adds "validate FILE..." to pCommandLine; its exit status goes to pExitStatus.
void RegisterValidateCommand(CommandLine& pCommandLine, int& pExitStatus);

} // namespace Rillway
