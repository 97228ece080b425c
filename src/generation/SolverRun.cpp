// One candidate after another, with nothing made for it but a plain board.
#include "generation/SolverRun.h"

#include "generation/AutoRunManager.h"
#include "generation/DataSelfGenerate.h"
#include "generation/SolverCellCode.h"

namespace Rillway {

SolverRun::SolverRun(IFileText& pFiles, std::string pFolder, ExportBatch::Missing pMissing)
    : m_generator(DataSelfGenerate::Instance())
    , m_exports(pFiles, std::move(pFolder), pMissing)
{
}

bool SolverRun::CheckNextCandidate()
{
    // An error, once set, ends the run: no further candidate is drawn or counted.
    if (StoppedOnError())
        return false;
    m_generator->GenNewLevel();
    // GenNewLevel has to come first, since the board is built from the shared
    // DataSelfGenerate::result.
    const TargetRoute route = m_search.Run(SolverCellCode::BoardOf(DataSelfGenerate::result));
    ++m_candidateCount;
    if (!route.m_found)
        return true;
    // The panel's route lists the source and the sink too.
    int whichLevel = -1;
    // A route of 12 entries therefore counts as 10 pieces. A class of -1 means the level is not
    // wanted, and the run goes on to the next candidate.
    const int levelClass = AutoRunManager::CountLevelIn(m_levelDic, static_cast<int>(route.m_route.size()) - 2, whichLevel);
    if (levelClass == -1 || m_exports.Add(levelClass, DataSelfGenerate::result, whichLevel, m_stopError))
        return true;
    // The level was counted in m_levelDic before the export refused it, so the count is taken
    // back.
    --m_levelDic[levelClass];
    return false;
}

bool SolverRun::WriteExports()
{
    std::string problem;
    if (m_exports.Write(problem))
        return true;
    // An error that already stopped the run is kept over this later one.
    if (m_stopError.empty())
        m_stopError = problem;
    return false;
}

int SolverRun::CountedLevels(int pClass) const
{
    // Looked up with find, so a class without levels reads as 0 and gains no entry.
    const auto found = m_levelDic.find(pClass);
    return found == m_levelDic.end() ? 0 : found->second;
}

bool SolverRun::AllClassesFull() const
{
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass)
        if (CountedLevels(levelClass) < AutoRunManager::kLevelsPerClass)
            return false;
    return true;
}

} // namespace Rillway
