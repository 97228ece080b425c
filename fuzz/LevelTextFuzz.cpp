// One level as rillway-gen solve reads it (the saved level text, {"cells": ...}
// with cell codes, or a catalogue record), searched by both variants. Every
// answer is one JSON line; every message names the input.
#include "FuzzCheck.h"

#include "app/gen/SolveCommand.h"
#include "platform/Json.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace Rillway {
namespace {

const std::string kInput = "fuzz.level";

void CheckOutcome(const SolveOutcome& pOutcome)
{
    FuzzCheck(pOutcome.m_status == 0 || pOutcome.m_status == 2, "solve exits 0, or 2 for a bad level");
    std::istringstream lines(pOutcome.m_err);
    for (std::string line; std::getline(lines, line);)
        FuzzCheck(line.rfind(kInput + ": ", 0) == 0 || line.rfind("warning: " + kInput + ": ", 0) == 0,
                  "every message names the input", pOutcome.m_err);
    if (pOutcome.m_status != 0) {
        FuzzCheck(pOutcome.m_out.empty() && !pOutcome.m_err.empty(), "a refused level prints a reason and no answer");
        return;
    }
    FuzzCheck(!pOutcome.m_out.empty() && pOutcome.m_out.find('\n') == pOutcome.m_out.size() - 1, "one answer line");
    const Json answer = Json::parse(pOutcome.m_out);
    FuzzCheck(answer.at("route").size() == answer.at("winRotateStates").size(), "a winning state for every route entry");
    FuzzCheck(answer.at("solved").get<bool>() == !answer.at("route").empty(), "a solved level has a route");
}

} // namespace
} // namespace Rillway

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* variant : {"game", "solver"})
        CheckOutcome(RunSolve(variant, text, kInput));
    return 0;
}
