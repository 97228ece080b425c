// Running the solver's loop from the command line, with simulated seconds so a candidate costs only its work.
#include "app/gen/RunCommand.h"

#include "app/gen/GenerateCommand.h"
#include "generation/AutoRunManager.h"
#include "generation/DailyExportFile.h"
#include "generation/GeneratorSession.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace Rillway {

namespace {

constexpr int kExportFailed = 1;
constexpr int kBadInput = 2;
constexpr int kClasses = DailyExportFile::kClassCount;
constexpr const char* kRouteRanges[kClasses] = {"10-12", "13-15", "16-18", "19-21", "22+"};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point pStart) { return std::chrono::duration<double>(Clock::now() - pStart).count(); }

std::string PerSecond(int64_t pCandidates, double pSeconds)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << (pSeconds > 0 ? static_cast<double>(pCandidates) / pSeconds : 0.0);
    return text.str();
}

// One line per class and one for the pace, drawn over the last drawing.
class ProgressDisplay {
public:
    explicit ProgressDisplay(std::ostream& pErr) : m_err(pErr) {}

    void Draw(const AutoRunManager& pManager, double pSeconds)
    {
        if (m_drawn)
            m_err << "\x1b[" << (kClasses + 1) << "F";
        for (int levelClass = 1; levelClass <= kClasses; ++levelClass)
            m_err << "\x1b[2Kclass " << levelClass << " (" << kRouteRanges[levelClass - 1] << " pieces): "
                  << pManager.ExportedCount(levelClass) << "/" << AutoRunManager::kLevelsPerClass << "\n";
        m_err << "\x1b[2K" << pManager.CandidateCount() << " candidates, "
              << PerSecond(pManager.CandidateCount(), pSeconds) << " per second\n"
              << std::flush;
        m_drawn = true;
    }

private:
    std::ostream& m_err;
    bool m_drawn = false;
};

// Makes the folder and the export files that are not there yet; an error line, or empty.
std::string InitExportFiles(const std::string& pFolder, int& pStatus)
{
    std::error_code error;
    std::filesystem::create_directories(pFolder, error);
    if (error) {
        pStatus = kBadInput;
        return "run: " + pFolder + ": the folder cannot be made (" + error.message() + ")";
    }
    DiskFileText files;
    for (int levelClass = 1; levelClass <= kClasses; ++levelClass) {
        const std::string path = DailyExportFile::PathOf(pFolder, levelClass);
        if (std::filesystem::exists(path, error))
            continue;
        if (!files.WriteAllText(path, DailyExportFile::WrittenText(DailyExportFile::InitialContent(levelClass)))) {
            pStatus = kExportFailed;
            return "run: " + path + ": the export file cannot be made: " + files.LastError();
        }
    }
    return {};
}

} // namespace

RunOutcome RunExportLoop(const RunOptions& pOptions, std::ostream& pErr, bool pProgress)
{
    RunOutcome outcome;
    if (pOptions.m_out.empty()) {
        pErr << "run: --out DIR is required: the folder of the five export files\n";
        outcome.m_status = kBadInput;
        return outcome;
    }
    if (pOptions.m_init) {
        const std::string error = InitExportFiles(pOptions.m_out, outcome.m_status);
        if (!error.empty()) {
            pErr << error << "\n";
            return outcome;
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(pOptions.m_out, error)) {
        pErr << "run: " << pOptions.m_out << " is not a folder (--init makes it and the export files)\n";
        outcome.m_status = kBadInput;
        return outcome;
    }

    const uint64_t seed = pOptions.m_seed ? *pOptions.m_seed : GeneratorSession::FreshSeed();
    if (!pOptions.m_seed)
        pErr << "run: seed " << seed << " (--seed " << seed << " runs the same candidates again)\n";
    GeneratorSession session(seed);
    AutoRunManager* manager = AutoRunManager::CreatePanel(session.scene())->GetComponent<AutoRunManager>();
    manager->m_exportFolder = pOptions.m_out;
    manager->m_candidateLimit = pOptions.m_candidates;
    manager->m_stopWhenClassesFull = true;

    const Clock::time_point start = Clock::now();
    ProgressDisplay display(pErr);
    Clock::time_point lastDrawn = start;
    if (pProgress) {
        manager->m_onCandidate = [&] {
            if (SecondsSince(lastDrawn) < 0.2)
                return;
            lastDrawn = Clock::now();
            display.Draw(*manager, SecondsSince(start));
        };
    }
    manager->Init();
    // Every candidate waits one second for its check, so a frame of one
    // simulated second checks exactly one.
    while (!manager->IsStopped() && manager->HasTasks())
        session.loop().Step(1.0f);
    const double seconds = SecondsSince(start);
    if (pProgress)
        display.Draw(*manager, seconds);

    outcome.m_candidates = manager->CandidateCount();
    for (int levelClass = 1; levelClass <= kClasses; ++levelClass)
        outcome.m_exported[static_cast<size_t>(levelClass - 1)] = manager->ExportedCount(levelClass);
    if (manager->StoppedOnError()) {
        pErr << "run: " << manager->StopError() << "; nothing was written to it and the loop stopped\n";
        outcome.m_status = kExportFailed;
    }

    std::ostringstream summary;
    summary << "run: " << outcome.m_candidates << (outcome.m_candidates == 1 ? " candidate in " : " candidates in ")
            << std::fixed << std::setprecision(1) << seconds << " s (" << PerSecond(outcome.m_candidates, seconds)
            << " per second); exported to " << pOptions.m_out << ":";
    for (int levelClass = 1; levelClass <= kClasses; ++levelClass)
        summary << " class " << levelClass << " " << outcome.m_exported[static_cast<size_t>(levelClass - 1)]
                << (levelClass < kClasses ? "," : "");
    if (manager->StoppedOnError())
        summary << "; stopped by the export error";
    else if (manager->AllClassesFull())
        summary << "; every class full";
    else
        summary << "; stopped after --candidates " << pOptions.m_candidates;
    pErr << summary.str() << "\n" << std::flush;
    return outcome;
}

void RegisterRunCommand(CLI::App& pApp, int& pExitStatus)
{
    CLI::App* run = pApp.add_subcommand(
        "run", "Generate, search, classify and export daily levels until each class holds 100 of this run");
    auto out = std::make_shared<std::string>();
    auto seed = std::make_shared<std::string>();
    auto candidates = std::make_shared<std::string>();
    auto init = std::make_shared<bool>(false);
    run->add_option("--out", *out, "Folder of the export files DailyChallengeLevel1.cs ... DailyChallengeLevel5.cs")
        ->type_name("DIR");
    run->add_option("--seed", *seed, "Seed of the generator; the same seed runs the same candidates")->type_name("S");
    run->add_option("--candidates", *candidates, "Stop after this many candidates, full classes or not")->type_name("N");
    run->add_flag("--init", *init, "First make the folder and any missing export file (a short header and the marker)");
    run->callback([out, seed, candidates, init, &pExitStatus] {
        RunOptions options;
        try {
            options.m_seed = ParseSeedOption("run", *seed);
            if (!candidates->empty())
                options.m_candidates = ParseCountOption("run", "--candidates", *candidates);
        } catch (const std::invalid_argument& e) {
            std::cerr << e.what() << "\n";
            pExitStatus = kBadInput;
            return;
        }
        options.m_out = *out;
        options.m_init = *init;
        pExitStatus = RunExportLoop(options, std::cerr, isatty(fileno(stderr)) != 0).m_status;
    });
}

} // namespace Rillway
