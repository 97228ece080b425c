// Levels straight from the generator, for a look at what the solver gets to judge.
#include "app/gen/GenerateCommand.h"

#include "app/gen/CommandLine.h"
#include "app/gen/ExitStatus.h"
#include "generation/DataSelfGenerate.h"
#include "generation/GeneratorSession.h"
#include "platform/TextFields.h"

#include <iostream>
#include <ostream>
#include <memory>
#include <stdexcept>

namespace Rillway {

uint64_t ParseSeed(const std::string& pCommand, const std::string& pText)
{
    const std::optional<uint64_t> seed = WholeNumber<uint64_t>(pText);
    // The text is quoted back in the message, so that the user sees what was actually received.
    if (!seed)
        throw std::invalid_argument(pCommand + ": --seed \"" + pText + "\" is not a whole number from 0 to 18446744073709551615");
    return *seed;
}

std::optional<uint64_t> ParseSeedOption(const std::string& pCommand, const std::string& pText)
{
    if (pText.empty())
        return std::nullopt;
    return ParseSeed(pCommand, pText);
}

int64_t ParseCountOption(const std::string& pCommand, const std::string& pOption, const std::string& pText)
{
    const std::optional<int64_t> count = WholeNumber<int64_t>(pText);
    // Zero and negative numbers parse well as int64_t, so they need the second test; the first one
    // keeps an empty optional from being read.
    if (!count || *count < 1)
        throw std::invalid_argument(pCommand + ": " + pOption + " \"" + pText + "\" is not a whole number from 1");
    return *count;
}

void RunGenerate(std::optional<uint64_t> pSeed, int64_t pCount, std::ostream& pOut, std::ostream& pErr)
{
    const uint64_t seed = pSeed ? *pSeed : GeneratorSession::FreshSeed();
    // The seed goes to pErr so that pOut holds level text alone, and it is flushed before the
    // first level is made.
    if (!pSeed)
        pErr << "generate: seed " << seed << " (--seed " << seed << " makes these levels again)\n" << std::flush;
    // The session is built before the first GenNewLevel and lives until the last level is printed.
    GeneratorSession session(seed);
    DataSelfGenerate* generator = DataSelfGenerate::Instance();
    for (int64_t i = 0; i < pCount; ++i) {
        generator->GenNewLevel();
        // GenNewLevel leaves its level in the static result, so the text is taken in the same
        // round, before the next call.
        pOut << DataSelfGenerate::LevelText(DataSelfGenerate::result) << '\n';
    }
    pOut << std::flush;
}

void RegisterGenerateCommand(CommandLine& pCommandLine, int& pExitStatus)
{
    CommandLine::Command generate =
        pCommandLine.AddCommand("generate", "Print random candidate levels from the generator, one level text a line");
    // The callback runs after this function has returned, so the strings that CLI11 fills are
    // shared with the lambda, which keeps them alive.
    auto seed = std::make_shared<std::string>();
    // The default has to be in the string before ShowDefault below copies it for the help.
    auto count = std::make_shared<std::string>("1");
    generate.Add("--seed", *seed, "Seed of the random draws; the same seed makes the same levels").TypeName("S");
    generate.Add("--count", *count, "How many levels").TypeName("N").ShowDefault();
    // pExitStatus is captured by reference and must outlive the parse.
    generate.OnRun([seed, count, &pExitStatus] {
        try {
            const std::optional<uint64_t> seedValue = ParseSeedOption("generate", *seed);
            const int64_t countValue = ParseCountOption("generate", "--count", *count);
            RunGenerate(seedValue, countValue, std::cout, std::cerr);
            pExitStatus = 0;
        } catch (const std::invalid_argument& e) {
            std::cerr << e.what() << "\n";
            pExitStatus = ExitStatus::kBadInput;
        }
    });
}

} // namespace Rillway
