// rillway-gen generate: random candidate levels as the generator draws them, as level text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Rillway {

class CommandLine;

// pCount levels from the generator to pOut, one level text a line (48 cell
// codes, each followed by ";", then "|"), seeded with pSeed; without one a
// fresh seed is drawn and named on pErr. The same seed gives the same levels.
void RunGenerate(std::optional<uint64_t> pSeed, int64_t pCount, std::ostream& pOut, std::ostream& pErr);

// Adds "generate [--seed S] [--count N]" to pCommandLine; its exit status goes to pExitStatus.
void RegisterGenerateCommand(CommandLine& pCommandLine, int& pExitStatus);

// The generator commands' numbers as typed. Options are taken as text so that
// a bad number gets the pipeline's one-line error and exit status 2; these
// throw std::invalid_argument "<command>: <option> ..." for one.
// A seed is a whole number from 0 to 2^64 - 1; "-1" is refused, not wrapped round.
uint64_t ParseSeed(const std::string& pCommand, const std::string& pText);
// The same, where an empty text is no seed.
std::optional<uint64_t> ParseSeedOption(const std::string& pCommand, const std::string& pText);
// A whole number from 1 up.
int64_t ParseCountOption(const std::string& pCommand, const std::string& pOption, const std::string& pText);

} // namespace Rillway
