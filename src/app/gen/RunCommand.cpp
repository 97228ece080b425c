// Running the solver's loop from the command line, as fast as the candidates can be checked.
#include "app/gen/RunCommand.h"

#include "app/gen/CommandLine.h"
#include "app/gen/ExitStatus.h"
#include "app/gen/GenerateCommand.h"
#include "app/gen/RunJobs.h"
#include "app/gen/RunProgress.h"
#include "app/gen/StopSignals.h"
#include "generation/AutoRunManager.h"
#include "generation/DailyExportFile.h"
#include "generation/ExportBatch.h"
#include "generation/GeneratorSession.h"
#include "generation/SolverRun.h"
#include "platform/AtomicFileWriter.h"
#include "platform/DiskFileText.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <sched.h>
#include <stdexcept>
#include <unistd.h>

namespace Rillway {

namespace {

// The clock is looked at once per this many candidates, a few milliseconds' work.
constexpr int64_t kCandidatesBetweenLooks = 128;
// The least time between two writes in RunOneSeed's loop; the last write after the loop does not
// wait for it.
constexpr double kSecondsBetweenWrites = 1.0;
// Shorter than the time between writes, so the counts shown include levels that still wait to be
// written.
constexpr double kSecondsBetweenDrawings = 0.2;

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system's time does not disturb it.
double SecondsSince(Clock::time_point pStart) { return std::chrono::duration<double>(Clock::now() - pStart).count(); }

// Makes the folder and the export files that are not there yet; an error line, or empty.
std::string InitExportFiles(const std::string& pFolder)
{
    // The error_code overload reports instead of throwing, and a folder that already exists is no
    // error.
    std::error_code error;
    std::filesystem::create_directories(pFolder, error);
    if (error)
        return "run: " + pFolder + ": the folder cannot be made (" + error.message() + ")";
    DiskFileText files;
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass) {
        const std::string path = DailyExportFile::PathOf(pFolder, levelClass);
        // A file that is there is left as it is, so repeating --init keeps the levels exported
        // before.
        if (std::filesystem::exists(path, error))
            continue;
        if (!files.WriteAllText(path, DailyExportFile::WrittenText(DailyExportFile::InitialContent(levelClass))))
            return "run: " + path + ": the export file cannot be made: " + files.LastError();
    }
    return {};
}

// Why the export files of pFolder cannot take this run's levels, or empty: each is
// read, and a temporary begun beside it, before a candidate is made, so that a
// folder the run could not write loses it no work.
std::string ExportsProblem(const std::string& pFolder)
{
    DiskFileText files;
    ExportBatch exports(files, pFolder);
    std::string problem;
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass) {
        if (!exports.Open(levelClass, problem))
            return problem;
        // A new writer for each class, dropped at the end of the round with nothing written
        // through it.
        AtomicFileWriter probe;
        if (!probe.Open(exports.PathOf(levelClass)))
            return exports.PathOf(levelClass) + ": the export file cannot be written: " + probe.LastError();
    }
    return {};
}

// Counts by class, with class N at index N - 1. If class 3 has 40 levels written and 2 pending,
// index 2 holds 42 with pWaitingToo and 40 without.
RunProgress::Counts LevelsOf(const ExportBatch& pExports, bool pWaitingToo)
{
    RunProgress::Counts levels{};
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass)
        levels[static_cast<size_t>(levelClass - 1)] =
            pExports.Written(levelClass) + (pWaitingToo ? pExports.Pending(levelClass) : 0);
    return levels;
}

// One line such as "candidates 256 levels 3 0 1 0 0", the classes in order. The flush sends it out
// at once instead of leaving it in the stream's buffer.
void Report(std::ostream& pReport, int64_t pCandidates, const RunProgress::Counts& pLevels)
{
    pReport << "candidates " << pCandidates << " levels";
    for (const int levels : pLevels)
        pReport << " " << levels;
    pReport << "\n" << std::flush;
}

// One seed in this process.
RunOutcome RunOneSeed(const RunOptions& pOptions, uint64_t pSeed, std::ostream& pErr, bool pProgress)
{
    RunOutcome outcome;
    // Built before the run and destroyed after it, so the session covers every candidate.
    GeneratorSession session(pSeed);
    // A job's folder is made empty by its run; the files come with the first levels.
    SolverRun run(*Services::Get().files, pOptions.m_out,
                  pOptions.m_report ? ExportBatch::Missing::StartsEmpty : ExportBatch::Missing::IsAnError);

    const Clock::time_point start = Clock::now();
    Clock::time_point lastWrite = start;
    Clock::time_point lastShown = start;
    RunProgress display(pErr);
    // A job's report takes the place of the drawn display; with neither asked for, this prints
    // nothing. It is called in the loop and once more after the last write.
    const auto show = [&] {
        const RunProgress::Counts levels = LevelsOf(run.Exports(), true);
        if (pOptions.m_report)
            Report(*pOptions.m_report, run.CandidateCount(), levels);
        else if (pProgress)
            display.Draw(levels, AutoRunManager::kLevelsPerClass, run.CandidateCount(), SecondsSince(start));
    };
    std::string ending;
    // Five ways out: the candidate limit, CheckNextCandidate returning false, full classes, a
    // signal, or a failed write. The two false returns leave the ending empty, and StoppedOnError
    // is asked about them after the loop.
    for (;;) {
        // Tested before each candidate and apart from the clock, so the limit is exact: with 200
        // the loop looks at the clock at 128 and stops at 200. Zero means no limit.
        if (pOptions.m_candidates > 0 && run.CandidateCount() >= pOptions.m_candidates) {
            ending = "; stopped after --candidates " + std::to_string(pOptions.m_candidates);
            break;
        }
        if (!run.CheckNextCandidate())
            break;
        if (run.AllClassesFull()) {
            ending = "; every class full";
            break;
        }
        // Signals wait for this look too, so a stop can take up to 128 more candidates to be
        // noticed.
        if (run.CandidateCount() % kCandidatesBetweenLooks != 0)
            continue;
        if (const int signal = StopSignals::Caught()) {
            ending = std::string("; stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + ", every level found written";
            // The shell's convention for a signal: SIGINT is 2 and gives 130, SIGTERM is 15 and
            // gives 143.
            outcome.m_status = 128 + signal;
            break;
        }
        const Clock::time_point now = Clock::now();
        if (std::chrono::duration<double>(now - lastWrite).count() >= kSecondsBetweenWrites) {
            // Set before the write, so a slow write counts towards the next interval.
            lastWrite = now;
            if (!run.WriteExports())
                break;
        }
        if (std::chrono::duration<double>(now - lastShown).count() >= kSecondsBetweenDrawings) {
            lastShown = now;
            show();
        }
    }
    // The classes that took their levels are written even when another one stopped the run.
    run.WriteExports();
    // Taken after the last write, so the summary's time includes it.
    const double seconds = SecondsSince(start);
    // The last drawing or report gives the final counts even if the interval has not passed.
    show();

    outcome.m_candidates = run.CandidateCount();
    // Pending levels are left out, so a level that could not be written is not counted as
    // exported.
    outcome.m_exported = LevelsOf(run.Exports(), false);
    // Asked after the last write, so that an error there counts as well. It replaces the status
    // and ending that a signal or full classes may have set.
    if (run.StoppedOnError()) {
        pErr << "run: " << run.StopError() << "; nothing was written to it and the loop stopped\n";
        outcome.m_status = ExitStatus::kExportFailed;
        ending = "; stopped by the export error";
    }
    // A job prints no summary of its own; its counts have gone out in its report lines.
    if (!pOptions.m_report)
        pErr << RunProgress::Summary(outcome.m_candidates, seconds, "", pOptions.m_out, outcome.m_exported, ending) << "\n"
             << std::flush;
    return outcome;
}

// The cores this process may run on.
int CoreCount()
{
    // The affinity mask respects a process that is bound to some cores: bound to 2 of 8, it counts
    // 2.
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return CPU_COUNT(&cores);
    // Reached when the mask cannot be read, for instance because the machine has more cores than
    // the fixed set holds. sysconf gives -1 on failure, hence the fallback to 1.
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

// This program's own file, for the jobs it starts.
std::string OwnProgram()
{
    std::string path(PATH_MAX, '\0');
    // readlink adds no terminating null, so its length is what cuts the buffer; a failure gives an
    // empty path.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    path.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return path;
}

} // namespace

// Refusals come first: the options, then the folder and its files, then jobs left over from
// before. Only after these is a seed settled on and a candidate made, so a refused run has lost no
// search work.
RunOutcome RunExportLoop(const RunOptions& pOptions, std::ostream& pErr, bool pProgress)
{
    RunOutcome outcome;
    if (pOptions.m_out.empty()) {
        pErr << "run: --out DIR is required: the folder of the five export files\n";
        outcome.m_status = ExitStatus::kBadInput;
        return outcome;
    }
    // With fewer candidates than jobs, the jobs are cut down so that each has at least one: 3
    // candidates and 8 jobs start 3. Otherwise the count is at least 1.
    const int jobs = pOptions.m_candidates > 0 && pOptions.m_candidates < pOptions.m_jobs
                         ? static_cast<int>(pOptions.m_candidates)
                         : std::max(pOptions.m_jobs, 1);
    // The seeds of the jobs count up from the first without wrapping round.
    const uint64_t lastFirst = UINT64_MAX - static_cast<uint64_t>(jobs - 1);
    // With 4 jobs the largest first seed is the maximum less 3, whose fourth job then gets the
    // maximum itself.
    if (pOptions.m_seed && *pOptions.m_seed > lastFirst) {
        pErr << "run: --seed " << *pOptions.m_seed << " with " << jobs << " jobs runs past the largest seed; " << lastFirst
             << " is the largest that --seed can be\n";
        outcome.m_status = ExitStatus::kBadInput;
        return outcome;
    }
    // Has to come before the folder test below, since it may be what makes the folder.
    if (pOptions.m_init) {
        const std::string error = InitExportFiles(pOptions.m_out);
        if (!error.empty()) {
            pErr << error << "\n";
            outcome.m_status = ExitStatus::kBadInput;
            return outcome;
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(pOptions.m_out, error)) {
        pErr << "run: " << pOptions.m_out << " is not a folder (--init makes it and the export files)\n";
        outcome.m_status = ExitStatus::kBadInput;
        return outcome;
    }
    // Skipped for a job, whose export files need not exist yet.
    if (!pOptions.m_report) {
        if (const std::string problem = ExportsProblem(pOptions.m_out); !problem.empty()) {
            pErr << "run: " << problem << "; no candidate was made\n";
            outcome.m_status = ExitStatus::kBadInput;
            return outcome;
        }
    }
    // A job writes a folder of its own, where nothing is ever left.
    if (!pOptions.m_report && !MergeLeftJobs(pOptions.m_out, pErr)) {
        outcome.m_status = ExitStatus::kExportFailed;
        return outcome;
    }

    // A seed drawn here is lowered to the limit instead of refused, because the user did not
    // choose it.
    const uint64_t seed = pOptions.m_seed ? *pOptions.m_seed : std::min(GeneratorSession::FreshSeed(), lastFirst);
    // Only a seed that the run drew itself is announced. With several jobs their number is named
    // too, as it decides which seeds run.
    if (!pOptions.m_seed && jobs == 1)
        pErr << "run: seed " << seed << " (--seed " << seed << " runs the same candidates again)\n";
    else if (!pOptions.m_seed)
        pErr << "run: seeds " << seed << " to " << seed + static_cast<uint64_t>(jobs - 1) << " (--seed " << seed
             << " --jobs " << jobs << " runs the same candidates again)\n";
    // Named, so that it lives until the function returns and covers whichever loop runs below; a
    // temporary would be gone at the end of its own line.
    const StopSignals stopSignals;
    return jobs > 1 ? RunExportJobs(pOptions, seed, jobs, pErr, pProgress) : RunOneSeed(pOptions, seed, pErr, pProgress);
}

void RegisterRunCommand(CommandLine& pCommandLine, int& pExitStatus)
{
    CommandLine::Command run = pCommandLine.AddCommand(
        "run", "Generate, search, classify and export daily levels until each class holds 100 of this run");
    run.Footer("Levels are written at most once a second and at the end, each file whole through a temporary one: a run "
               "that is killed loses at most its last second's levels. SIGINT or SIGTERM stops it after a last write "
               "(status 130 or 143).");
    // Numbers are held as text, where empty means not given. The callback shares these values
    // because it runs after this function has returned.
    auto out = std::make_shared<std::string>();
    auto seed = std::make_shared<std::string>();
    auto candidates = std::make_shared<std::string>();
    auto jobs = std::make_shared<std::string>();
    auto init = std::make_shared<bool>(false);
    auto job = std::make_shared<bool>(false);
    run.Add("--out", *out, "Folder of the export files DailyChallengeLevel1.cs ... DailyChallengeLevel5.cs")
        .TypeName("DIR");
    run.Add("--seed", *seed, "Seed of the generator; the same seed runs the same candidates").TypeName("S");
    run.Add("--candidates", *candidates,
            "Stop after this many candidates in all, full classes or not; shared out among the jobs")
        .TypeName("N");
    run.Add("--jobs", *jobs,
            "Run seeds S ... S+N-1 in N processes at once, each until its classes are full (or its share of "
            "--candidates), and export them in seed order, as N runs one after another would (default: one per core)")
        .TypeName("N");
    run.Flag("--init", *init, "First make the folder and any missing export file (a short header and the marker)");
    // How a run with --jobs starts each of its processes; not for people.
    run.Flag("--job", *job).Hidden();
    run.OnRun([out, seed, candidates, jobs, init, job, &pExitStatus] {
        RunOptions options;
        try {
            options.m_seed = ParseSeedOption("run", *seed);
            // Left out, the option keeps the default of RunOptions.
            if (!candidates->empty())
                options.m_candidates = ParseCountOption("run", "--candidates", *candidates);
            // As int64_t, so that a huge number is compared with kMaxJobs before it is narrowed to
            // int.
            const int64_t jobCount = jobs->empty() ? CoreCount() : ParseCountOption("run", "--jobs", *jobs);
            if (jobCount > kMaxJobs)
                throw std::invalid_argument("run: --jobs " + *jobs + " is more than the " + std::to_string(kMaxJobs) +
                                            " processes a run starts at most");
            // A job runs one seed in its own process and starts no others, whatever --jobs or the
            // core count says.
            options.m_jobs = *job ? 1 : static_cast<int>(jobCount);
        } catch (const std::invalid_argument& e) {
            // Nothing has been started or written by this point, so the message and the status are
            // all there is to do.
            std::cerr << e.what() << "\n";
            pExitStatus = ExitStatus::kBadInput;
            return;
        }
        options.m_out = *out;
        options.m_init = *init;
        options.m_program = OwnProgram();
        if (*job) {
            // A report stream is what marks a job from here on: RunExportLoop skips the export
            // checks and the merge, and RunOneSeed reports to it and prints no summary.
            options.m_report = &std::cout;
            // With its run gone, a report only fails; the job still writes its levels.
            signal(SIGPIPE, SIG_IGN);
        }
        // The progress display is drawn only on a terminal, which keeps it out of redirected
        // output, and not for a job. Of the outcome only the status is needed here, as the
        // messages have already been printed.
        pExitStatus = RunExportLoop(options, std::cerr, !*job && isatty(fileno(stderr)) != 0).m_status;
    });
}

} // namespace Rillway
