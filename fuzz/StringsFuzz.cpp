// The captions of data/strings.json, read as the game reads the file. A table
// that reads is shown on the road through every screen, first in Turkish (when
// it has that language) and, after the road's English control, in English:
// every text of the scene takes its captions from it.
#include "FuzzCheck.h"
#include "FuzzGame.h"
#include "FuzzTempFolder.h"

#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/StringTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    const std::string path =
        FuzzTempFolder::Write("strings.json", std::string_view(reinterpret_cast<const char*>(data), size));
    std::optional<StringTable> table;
    try {
        table = StringTable::FromJson(Resources::LoadJsonFile(path), path);
    } catch (const std::runtime_error& e) {
        FuzzCheck(std::string_view(e.what()).rfind(path + ": ", 0) == 0, "a refused string table is named", e.what());
        return 0;
    }
    StringTable::UseGame(std::move(table));
    FuzzGameSetup setup;
    setup.m_prefs.push_back({"dilset", 1});
    const FuzzGameOutcome outcome = FuzzGame::Play(FuzzGame::kRoad, setup);
    FuzzCheck(outcome.m_status == 0, "the game plays with any string table it reads", outcome.m_err);
    return 0;
}
