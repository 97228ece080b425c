// The solver's loop as rillway-gen run drives it: AutoRunManager's candidates, search and classes on a plain board, exported in batches.
#pragma once

#include "generation/ExportBatch.h"
#include "generation/SolverRouteSearch.h"

#include <cstdint>
#include <map>
#include <string>

namespace Rillway {

class DataSelfGenerate;

// Draws the same candidates from the platform's random source as the panel,
// searches the board its pieces would give (SolverCellCode::BoardOf) with the
// same search, and counts and numbers the levels by the same rule, so a seed
// exports the same levels, byte for byte. What it does not do is make 48 piece
// objects per candidate or rewrite a file per level: the levels wait in an
// ExportBatch until WriteExports.
class SolverRun {
public:
    SolverRun(IFileText& pFiles, std::string pFolder, ExportBatch::Missing pMissing = ExportBatch::Missing::IsAnError);

    // Checks one candidate. False once the run has stopped on an export file
    // that cannot take its level; that level is not counted.
    bool CheckNextCandidate();
    // Writes the levels that wait; false when a file could not be written, which stops the run.
    bool WriteExports();

    bool StoppedOnError() const { return !m_stopError.empty(); }
    // "<path>: <problem>" of the export that stopped the run.
    const std::string& StopError() const { return m_stopError; }
    int64_t CandidateCount() const { return m_candidateCount; }
    // Levels of a class counted in this run: on disk or waiting.
    int CountedLevels(int pClass) const;
    bool AllClassesFull() const;
    const ExportBatch& Exports() const { return m_exports; }

private:
    DataSelfGenerate* m_generator;
    SolverRouteSearch m_search;
    ExportBatch m_exports;
    std::map<int, int> m_levelDic;
    int64_t m_candidateCount = 0;
    std::string m_stopError;
};

} // namespace Rillway
