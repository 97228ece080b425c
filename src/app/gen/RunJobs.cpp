// Running the seeds of a run side by side, one process each, and merging what they exported.
#include "app/gen/RunJobs.h"

#include "app/gen/ExitStatus.h"
#include "app/gen/RunProgress.h"
#include "app/gen/StopSignals.h"
#include "generation/AutoRunManager.h"
#include "generation/ExportBatch.h"
#include "platform/DiskFileText.h"
#include "platform/TextFields.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Rillway {

namespace {

namespace fs = std::filesystem;

constexpr int kExecFailed = 127;
constexpr int kPollMilliseconds = 200;
constexpr std::string_view kSeedPrefix = "seed-";

using Clock = std::chrono::steady_clock;

std::string SeedFolder(const std::string& pOut, uint64_t pSeed) { return JobsFolder(pOut) + "/" + std::string(kSeedPrefix) + std::to_string(pSeed); }

struct Job {
    uint64_t m_seed = 0;
    int64_t m_candidates = 0;
    pid_t m_pid = -1;
    // The read end of the job's standard output, -1 once it closed.
    int m_fd = -1;
    std::string m_partLine;
    // As the job last reported them.
    int64_t m_checked = 0;
    RunProgress::Counts m_levels{};
    int m_waitStatus = 0;
};

// The seeds of the folders under JobsFolder(pOut), smallest first.
std::vector<uint64_t> SeedsLeft(const std::string& pOut)
{
    std::vector<uint64_t> seeds;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(JobsFolder(pOut), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kSeedPrefix) || !entry.is_directory(error))
            continue;
        if (const std::optional<uint64_t> seed = WholeNumber<uint64_t>(std::string_view(name).substr(kSeedPrefix.size())))
            seeds.push_back(*seed);
    }
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

struct Merged {
    RunProgress::Counts m_levels{};
    // "<path>: <what>" when a class could not be merged; the classes before it are.
    std::string m_problem;
};

// Class by class, the levels of the seeds' folders go to the end of pOut's
// file in the order of pSeeds; a class's files in the seeds' folders go once
// its merged file is on disk, and the folders once every class is done.
Merged MergeSeeds(const std::string& pOut, const std::vector<uint64_t>& pSeeds)
{
    Merged merged;
    DiskFileText files;
    ExportBatch target(files, pOut);
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass) {
        std::vector<std::string> taken;
        // The seeds' levels of this class, in seed order.
        std::string levels;
        int count = 0;
        for (const uint64_t seed : pSeeds) {
            const std::string path = DailyExportFile::PathOf(SeedFolder(pOut, seed), levelClass);
            std::error_code error;
            if (!fs::exists(path, error))
                continue;
            const std::optional<std::string> text = files.ReadAllText(path);
            if (!text) {
                merged.m_problem = path + ": cannot be read: " + files.LastError();
                return merged;
            }
            size_t blocks = 0;
            try {
                blocks = DailyExportFile::ReadBlocks(*text, path).size();
            } catch (const std::runtime_error& e) {
                merged.m_problem = e.what();
                return merged;
            }
            taken.push_back(path);
            // A job's file starts as the marker alone: what stands before it is its levels.
            levels += DailyExportFile::SplitAtMarker(DailyExportFile::WithoutByteOrderMark(*text))->m_before;
            count += static_cast<int>(blocks);
        }
        // A merge killed after this class's file took the levels, before their
        // files were all gone, left some behind: the file then ends with them.
        bool mergedBefore = false;
        if (count > 0 && (!target.EndsWith(levelClass, levels, mergedBefore, merged.m_problem) ||
                          (!mergedBefore && !target.AddBlocks(levelClass, levels, count, merged.m_problem))))
            return merged;
        if (!target.Write(merged.m_problem))
            return merged;
        merged.m_levels[static_cast<size_t>(levelClass - 1)] = target.Written(levelClass);
        for (const std::string& path : taken) {
            std::error_code error;
            fs::remove(path, error);
        }
    }
    std::error_code error;
    for (const uint64_t seed : pSeeds)
        fs::remove_all(SeedFolder(pOut, seed), error);
    fs::remove(JobsFolder(pOut), error);
    return merged;
}

std::string ClassList(const RunProgress::Counts& pLevels)
{
    std::string text;
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass)
        text += (levelClass > 1 ? ", class " : " class ") + std::to_string(levelClass) + " " +
                std::to_string(pLevels[static_cast<size_t>(levelClass - 1)]);
    return text;
}

// Starts the job with its standard output on a pipe to this process; false, with pProblem, when it cannot.
bool Start(Job& pJob, const std::string& pProgram, const std::string& pFolder, std::string& pProblem)
{
    std::vector<std::string> args = {pProgram, "run", "--job", "--out", pFolder, "--seed", std::to_string(pJob.m_seed)};
    if (pJob.m_candidates > 0) {
        args.push_back("--candidates");
        args.push_back(std::to_string(pJob.m_candidates));
    }
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        pProblem = std::string("no pipe for a job: ") + std::strerror(errno);
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        pProblem = std::string("no process for a job: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // Between fork and exec only what is safe there. A job whose run is
        // killed is told to stop, so it writes what it found and ends.
        // The two signals wait, held back, until the job's run can take them.
        sigset_t both;
        sigemptyset(&both);
        sigaddset(&both, SIGINT);
        sigaddset(&both, SIGTERM);
        sigprocmask(SIG_BLOCK, &both, nullptr);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(kExecFailed);
        if (dup2(fds[1], STDOUT_FILENO) < 0)
            _exit(kExecFailed);
        execv(pProgram.c_str(), argv.data());
        _exit(kExecFailed);
    }
    close(fds[1]);
    pJob.m_pid = pid;
    pJob.m_fd = fds[0];
    return true;
}

// Takes the job's complete lines "candidates C levels A B C D E".
void TakeReport(Job& pJob, const char* pData, size_t pSize)
{
    pJob.m_partLine.append(pData, pSize);
    for (size_t end = pJob.m_partLine.find('\n'); end != std::string::npos; end = pJob.m_partLine.find('\n')) {
        std::istringstream line(pJob.m_partLine.substr(0, end));
        pJob.m_partLine.erase(0, end + 1);
        std::string candidates;
        std::string levels;
        int64_t checked = 0;
        RunProgress::Counts counts{};
        line >> candidates >> checked >> levels;
        for (int& count : counts)
            line >> count;
        if (line && candidates == "candidates" && levels == "levels") {
            pJob.m_checked = checked;
            pJob.m_levels = counts;
        }
    }
}

// Reads the jobs' reports until every job has closed its output, drawing their
// sum; a stop signal is passed on to them once.
void Follow(std::vector<Job>& pJobs, std::ostream& pErr, bool pProgress, Clock::time_point pStart)
{
    RunProgress display(pErr);
    const auto draw = [&] {
        RunProgress::Counts levels{};
        int64_t checked = 0;
        for (const Job& job : pJobs) {
            checked += job.m_checked;
            for (size_t c = 0; c < levels.size(); ++c)
                levels[c] += job.m_levels[c];
        }
        display.Draw(levels, AutoRunManager::kLevelsPerClass * static_cast<int>(pJobs.size()), checked,
                     std::chrono::duration<double>(Clock::now() - pStart).count());
    };
    Clock::time_point lastShown = pStart;
    bool passedOn = false;
    for (;;) {
        std::vector<pollfd> open;
        std::vector<Job*> owners;
        for (Job& job : pJobs) {
            if (job.m_fd >= 0) {
                open.push_back({job.m_fd, POLLIN, 0});
                owners.push_back(&job);
            }
        }
        if (open.empty()) {
            if (pProgress)
                draw();
            return;
        }
        const int ready = poll(open.data(), open.size(), kPollMilliseconds);
        if (StopSignals::Caught() && !passedOn) {
            passedOn = true;
            for (const Job& job : pJobs)
                kill(job.m_pid, SIGTERM);
        }
        for (size_t i = 0; ready > 0 && i < open.size(); ++i) {
            if (open[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(open[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                TakeReport(*owners[i], buffer, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(open[i].fd);
                owners[i]->m_fd = -1;
            }
        }
        if (pProgress && std::chrono::duration<double>(Clock::now() - lastShown).count() >= 0.2) {
            lastShown = Clock::now();
            draw();
        }
    }
}

void WaitFor(Job& pJob)
{
    while (waitpid(pJob.m_pid, &pJob.m_waitStatus, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::string JobsFolder(const std::string& pOut) { return pOut + "/.jobs"; }

bool MergeLeftJobs(const std::string& pOut, std::ostream& pErr)
{
    std::error_code error;
    if (!fs::exists(JobsFolder(pOut), error))
        return true;
    const std::vector<uint64_t> seeds = SeedsLeft(pOut);
    if (seeds.empty()) {
        fs::remove_all(JobsFolder(pOut), error);
        return true;
    }
    const Merged merged = MergeSeeds(pOut, seeds);
    if (!merged.m_problem.empty()) {
        pErr << "run: " << merged.m_problem << "; the levels left in " << JobsFolder(pOut) << " stay there\n";
        return false;
    }
    pErr << "run: merged the levels that a stopped run had left in " << JobsFolder(pOut) << ":" << ClassList(merged.m_levels)
         << "\n";
    return true;
}

RunOutcome RunExportJobs(const RunOptions& pOptions, uint64_t pSeed, int pJobs, std::ostream& pErr, bool pProgress)
{
    RunOutcome outcome;
    std::string problem;
    std::vector<Job> jobs(static_cast<size_t>(pJobs));
    for (size_t i = 0; i < jobs.size() && problem.empty(); ++i) {
        Job& job = jobs[i];
        job.m_seed = pSeed + i;
        if (pOptions.m_candidates > 0)
            job.m_candidates = pOptions.m_candidates / pJobs + (static_cast<int64_t>(i) < pOptions.m_candidates % pJobs ? 1 : 0);
        // Empty: a job's export files come with its first levels.
        std::error_code error;
        const std::string folder = SeedFolder(pOptions.m_out, job.m_seed);
        if (!fs::create_directories(folder, error) || error)
            problem = folder + ": the folder cannot be made" + (error ? " (" + error.message() + ")" : std::string(": it is there already"));
    }
    if (!problem.empty()) {
        pErr << "run: " << problem << "; no job was started\n";
        std::error_code error;
        fs::remove_all(JobsFolder(pOptions.m_out), error);
        outcome.m_status = ExitStatus::kExportFailed;
        return outcome;
    }

    const Clock::time_point start = Clock::now();
    for (Job& job : jobs) {
        if (!Start(job, pOptions.m_program, SeedFolder(pOptions.m_out, job.m_seed), problem)) {
            pErr << "run: " << problem << "\n";
            outcome.m_status = ExitStatus::kExportFailed;
            break;
        }
    }
    if (outcome.m_status != 0) {
        for (const Job& job : jobs)
            if (job.m_pid > 0)
                kill(job.m_pid, SIGTERM);
    }
    Follow(jobs, pErr, pProgress, start);
    for (Job& job : jobs) {
        if (job.m_pid <= 0)
            continue;
        WaitFor(job);
        outcome.m_candidates += job.m_checked;
        const int code = WIFEXITED(job.m_waitStatus) ? WEXITSTATUS(job.m_waitStatus) : -1;
        // Stopped by a signal it caught, it wrote every level it had found.
        if (code == 0 || code == 128 + SIGINT || code == 128 + SIGTERM)
            continue;
        outcome.m_status = ExitStatus::kExportFailed;
        if (code == kExecFailed)
            pErr << "run: the job of seed " << job.m_seed << " could not start " << pOptions.m_program << "\n";
        else if (WIFSIGNALED(job.m_waitStatus))
            pErr << "run: the job of seed " << job.m_seed << " was ended by signal " << WTERMSIG(job.m_waitStatus)
                 << "; its levels up to its last write are merged\n";
        else if (code != ExitStatus::kExportFailed)
            pErr << "run: the job of seed " << job.m_seed << " ended with status " << code << "\n";
        // An export error the job has told itself.
    }

    std::vector<uint64_t> seeds;
    for (const Job& job : jobs)
        seeds.push_back(job.m_seed);
    const Merged merged = MergeSeeds(pOptions.m_out, seeds);
    outcome.m_exported = merged.m_levels;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::string ending;
    if (!merged.m_problem.empty()) {
        pErr << "run: " << merged.m_problem << "; the levels of the jobs stay in " << JobsFolder(pOptions.m_out) << "\n";
        outcome.m_status = ExitStatus::kExportFailed;
    }
    if (outcome.m_status == ExitStatus::kExportFailed)
        ending = "; stopped by the export error";
    else if (const int signal = StopSignals::Caught()) {
        ending = std::string("; stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + ", every level found written";
        outcome.m_status = 128 + signal;
    } else if (pOptions.m_candidates > 0 && outcome.m_candidates >= pOptions.m_candidates)
        ending = "; stopped after --candidates " + std::to_string(pOptions.m_candidates);
    else
        ending = "; every class full";
    const std::string jobsText = " on " + std::to_string(pJobs) + " jobs, seeds " + std::to_string(pSeed) + " to " +
                                 std::to_string(pSeed + static_cast<uint64_t>(pJobs - 1));
    pErr << RunProgress::Summary(outcome.m_candidates, seconds, jobsText, pOptions.m_out, outcome.m_exported, ending) << "\n"
         << std::flush;
    return outcome;
}

} // namespace Rillway
