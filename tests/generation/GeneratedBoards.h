// Boards as the solver's loop sees them: the generator's level for each seed, read as the solver reads cell codes.
#pragma once

#include "generation/DataSelfGenerate.h"
#include "generation/LevelFile.h"
#include "platform/HeadlessServices.h"
#include "platform/Scene.h"

#include <cstdint>

namespace Rillway::Test {

inline SearchBoard BoardOfTable(const DataSelfGenerate::Table& pTable)
{
    return LevelFile::Read(DataSelfGenerate::LevelText(pTable), "generated level").Board();
}

// Owns the services and the scene the generator needs.
class GeneratedBoards {
public:
    SearchBoard ForSeed(uint64_t pSeed)
    {
        m_services.random.Seed(pSeed);
        DataSelfGenerate::Instance()->GenNewLevel();
        return BoardOfTable(DataSelfGenerate::result);
    }

private:
    HeadlessServices m_services;
    Scene m_scene;
};

} // namespace Rillway::Test
