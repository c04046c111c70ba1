// nestrel_bench: runs the layout engine on folders of instances and on generated cabinet-shop
// jobs, checks every result with the layout checker, and reports sheets, times, peak memory and
// verdicts.

#include "CabinetJobGenerator.h"
#include "InstanceJob.h"
#include "Optimization/ITopLevelLayout.h"
#include "Optimization/PassTimes.h"
#include "Optimization/PlacedPart.h"
#include "PeakMemory.h"
#include "SmallPartsJob.h"
#include "platform/concurrency/scheduler.h"
#include "tests/common/EngineJob.h"
#include "tests/common/InstanceReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <oneapi/tbb/task_arena.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace enginetest;

namespace
{

// Goes to standard output for --help, and to standard error when an option is unknown or no work
// was named.
const char* const usage = R"(usage: nestrel_bench [options] [FOLDER...]
Runs the engine on every instance (<name>_items.csv, <name>_bins.csv, optional
<name>_parameters.csv) of each FOLDER, and on generated cabinet-shop jobs.
  --rotate            items that do not say may rotate (default)
  --no-rotate         items that do not say may not rotate
  --best FILE         best-known bin counts ("Path,Best known solution value")
  --generate N        also run N generated cabinet-shop jobs
  --seed S            seed of the generator (default 1)
  --parts P           parts per generated job (default: 20 to 500 at random)
  --small-parts P[,P...]
                      also run one small-parts plywood job per count P
  --threads N[,N...]  let the engine use at most N threads; with several
                      counts every instance runs once per count, the times
                      are reported per count and the layouts compared
  --check-threads M   run every instance again with at most M threads and
                      compare the layouts
  --limit K           only the first K instances of each folder
  --filter TEXT       only instances whose name contains TEXT
  --csv FILE          one row per instance and thread limit
  --csv-append FILE   the same, added to FILE (the header only when it is new)
  --verbose           one line per instance
  --passes            per thread limit, the wall time of each of the engine's
                      passes summed over the set's instances (a build of the
                      bench-passes preset only)
)";

// The command line after parsing. A repeated option replaces its earlier value, while folders add
// up. Once ParseOptions has returned true, at least one of folders, generate and smallParts asks
// for work.
struct Options
{
    std::vector<std::filesystem::path> folders;
    bool rotate = true;
    std::optional<std::filesystem::path> best;
    std::uint32_t generate = 0;
    std::uint64_t seed = 1;
    // 0 leaves the number of parts to the generator.
    std::uint32_t parts = 0;
    std::vector<std::uint32_t> smallParts;
    // Thread limits, one run per entry; empty = the engine's default.
    std::vector<std::size_t> threads;
    // This extra run serves the comparison of layouts alone; its time and memory are not reported.
    std::optional<std::size_t> checkThreads;
    std::optional<std::size_t> limit;
    std::string filter;
    std::optional<std::filesystem::path> csv;
    // The last of --csv and --csv-append sets both the file and this flag.
    bool csvAppend = false;
    bool verbose = false;
    bool passes = false;
};

// The results of one instance. The lists per limit share one index: entry i belongs to
// options.threads[i], or entry 0 to the default limit when none was given. A run that throws
// leaves them shorter, so readers test the size before they index.
struct Outcome
{
    std::string name;
    std::string error; // the instance could not be read or run
    unsigned sheets = 0;
    // Set by main after the run, and only for instances from folders. It stays empty when no best
    // count is known.
    std::optional<std::uint32_t> best;
    double usedStockArea = 0.0;
    double placedPartArea = 0.0;
    std::uint64_t unplaced = 0;
    double milliseconds = 0.0; // of the first thread limit
    // One per thread limit, in the order given.
    std::vector<double> timesPerLimit;
    // One per thread limit: the peak resident memory of the run and its rise above the resident
    // memory before the job was made, in bytes.
    std::vector<std::uint64_t> peakPerLimit;
    std::vector<std::uint64_t> risePerLimit;
    bool peakReset = true; // each run's peak is its own, not the process's since it started
    std::vector<std::string> violations;
    // Taken from the first run; every further run is compared with it.
    std::uint64_t fingerprint = 0;
    // Every further thread limit and --check-threads gave the same layouts.
    std::optional<bool> sameWithOtherThreads;
    // With --passes, the engine's pass times per thread limit, in the order given.
    std::vector<std::vector<optimization::PassTimes::Entry>> passesPerLimit;
};

// Mixes the bytes in one at a time, so their order matters. Passing an earlier result as the
// second argument continues the hash, which is how ReportSet joins the fingerprints of a whole
// set. The unsigned char keeps bytes above 127 from being sign-extended, and the product wraps at
// 64 bits.
std::uint64_t Hash(const std::string& text, std::uint64_t hash = 1469598103934665603ull)
{
    for (unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value)
{
    char text[20];
    // Zeros fill the number up to 16 digits, so 255 ends in ff after fourteen zeros. With the
    // terminator that is 17 characters, which fit the buffer.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool ParseNumber(const char* text, std::uint64_t& value)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    // strtoull takes a leading minus and wraps the number around, so the sign is tested
    // separately. errno catches overflow, end == text catches an empty text, and the test of *end
    // refuses trailing characters as in 12x. The value is written only when all tests pass.
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-')
        return false;
    value = parsed;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. It is taken whatever it looks like, even when it starts with a dash.
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc)
            {
                std::cerr << arg << " needs a value\n";
                return nullptr;
            }
            return argv[++i];
        };
        const auto number = [&](std::uint64_t& target, std::uint64_t low, std::uint64_t high) {
            const char* text = value();
            if (!text)
                return false;
            // ParseNumber has already written the target when the range test refuses it. The
            // callers give up on false, so such a value is not used.
            if (!ParseNumber(text, target) || target < low || target > high)
            {
                std::cerr << arg << ": not a whole number from " << low << " to " << high << ": " << text
                          << "\n";
                return false;
            }
            return true;
        };
        // Numbers are parsed in 64 bits and narrowed after the range test. The upper limits used
        // with it, 100000 and 4096, fit the smaller types, so the casts lose nothing.
        std::uint64_t n = 0;
        if (arg == "--rotate")
            options.rotate = true;
        else if (arg == "--no-rotate")
            options.rotate = false;
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--passes")
            options.passes = true;
        else if (arg == "--best" || arg == "--csv" || arg == "--csv-append" || arg == "--filter")
        {
            const char* text = value();
            if (!text)
                return false;
            if (arg == "--best")
                options.best = text;
            else if (arg == "--csv" || arg == "--csv-append")
            {
                options.csv = text;
                options.csvAppend = arg == "--csv-append";
            }
            else
                options.filter = text;
        }
        else if (arg == "--generate")
        {
            if (!number(n, 0, 100000))
                return false;
            options.generate = static_cast<std::uint32_t>(n);
        }
        else if (arg == "--seed")
        {
            // The whole 64-bit range is allowed for the seed, so it is parsed straight into its
            // field without a cast.
            if (!number(options.seed, 0, UINT64_MAX))
                return false;
        }
        else if (arg == "--parts")
        {
            if (!number(n, 1, 100000))
                return false;
            options.parts = static_cast<std::uint32_t>(n);
        }
        else if (arg == "--small-parts")
        {
            const char* text = value();
            if (!text)
                return false;
            // A later list replaces an earlier one. The text 50,200 gives two jobs, while 50,,200
            // is refused because the empty item is not a number.
            options.smallParts.clear();
            std::istringstream list(text);
            std::string item;
            while (std::getline(list, item, ','))
            {
                if (!ParseNumber(item.c_str(), n) || n < 1 || n > 100000)
                {
                    std::cerr << arg << ": not a list of whole numbers from 1 to 100000: " << text << "\n";
                    return false;
                }
                options.smallParts.push_back(static_cast<std::uint32_t>(n));
            }
            if (options.smallParts.empty())
            {
                std::cerr << arg << " needs a value\n";
                return false;
            }
        }
        else if (arg == "--threads")
        {
            const char* text = value();
            if (!text)
                return false;
            // The order and any duplicates are kept. The first limit is the reference for the
            // layouts, so with 4,1 the run on one thread is compared with the run on four; 4,4
            // compares two runs under the same limit.
            options.threads.clear();
            std::istringstream list(text);
            std::string item;
            while (std::getline(list, item, ','))
            {
                if (!ParseNumber(item.c_str(), n) || n < 1 || n > 4096)
                {
                    std::cerr << arg << ": not a list of whole numbers from 1 to 4096: " << text << "\n";
                    return false;
                }
                options.threads.push_back(static_cast<std::size_t>(n));
            }
            // An empty text gives getline no item at all, so the loop above cannot refuse it and
            // this test has to.
            if (options.threads.empty())
            {
                std::cerr << arg << " needs a value\n";
                return false;
            }
        }
        else if (arg == "--check-threads" || arg == "--limit")
        {
            // The two options share one range, so one check serves both, and the statement below
            // picks the field to fill.
            if (!number(n, 1, 4096))
                return false;
            (arg == "--check-threads" ? options.checkThreads : options.limit) = static_cast<std::size_t>(n);
        }
        else if (arg == "--help" || arg == "-h")
        {
            std::cout << usage;
            // Help ends the program at once with success, even if other arguments follow.
            std::exit(0);
        }
        else if (!arg.empty() && arg[0] == '-')
        {
            // Anything that starts with a dash and matched no option ends up here, so a folder
            // with such a name has to be given with a path in front.
            std::cerr << "unknown option " << arg << "\n" << usage;
            return false;
        }
        else
            options.folders.emplace_back(arg);
    }
    if (options.folders.empty() && options.generate == 0 && options.smallParts.empty())
    {
        std::cerr << usage;
        return false;
    }
    return true;
}

// The bench's own worker pools, one per thread limit, each exactly that large (the calling thread
// is one of its threads). The engine's parallel loops run in the pool they are called from, so
// the shared pool, which is sized for the whole machine, is never asked for workers.
tbb::task_arena& ArenaFor(std::size_t threads)
{
    // The pools live until the process ends and are reused by every instance with the same limit,
    // so their set-up is not repeated for each run. The map has no lock: it is reached only from
    // RunJob, which main's thread calls.
    static std::map<std::size_t, std::unique_ptr<tbb::task_arena>> arenas;
    std::unique_ptr<tbb::task_arena>& arena = arenas[threads];
    // The second argument reserves one place for the calling thread. A limit of 4 therefore means
    // the caller and at most three workers, and a limit of 1 leaves no place for a worker.
    if (!arena)
        arena = std::make_unique<tbb::task_arena>(static_cast<int>(threads), 1);
    return *arena;
}

// Runs the job under a thread limit; the time covers making the optimizer and the run.
double RunJob(EngineJob& job, std::optional<std::size_t> threads)
{
    const auto timed = [&job] {
        // The steady clock does not jump when the system time is set, so the difference is the
        // real length of the run.
        const auto start = std::chrono::steady_clock::now();
        job.Run();
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::milli>(end - start).count();
    };
    // Without a limit the job runs outside the bench's own pools, under the engine's default.
    if (!threads)
        return timed();
    return ArenaFor(*threads).execute([&] {
        // The scope object has to last for the whole run, so it is a named variable; an unnamed
        // temporary would be destroyed at the end of this line, before timed() starts.
        const concurrency::details::arena_scope inPool;
        return timed();
    });
}

std::optional<std::size_t> FirstLimit(const Options& options)
{
    // An empty list becomes no value at all, which RunJob reads as the default limit.
    if (options.threads.empty())
        return std::nullopt;
    return options.threads.front();
}

// Runs one instance under every limit asked for. The first run supplies the sheets, areas, verdict
// and fingerprint; the further ones add times and memory and are compared by fingerprint. An
// exception does not leave this function but becomes the outcome's error.
Outcome RunInstance(const BenchInstance& instance, const Options& options)
{
    Outcome outcome;
    outcome.name = instance.name;
    // What the engine recorded before belongs to no run of this instance.
    optimization::PassTimes::TakeAll();
    // TakeAll hands over what was recorded since the last call, so this has to follow a run before
    // the next one starts. The --check-threads run is not taken; its entries are cleared by the
    // call at the start of the next instance.
    const auto takePasses = [&] {
        if (options.passes)
            outcome.passesPerLimit.push_back(optimization::PassTimes::TakeAll());
    };
    PeakMemory memory;
    const auto takeMemory = [&] {
        // An unknown figure is recorded as 0. This keeps the lists in step with the limits and
        // cannot raise the maximum that ReportSet looks for.
        outcome.peakPerLimit.push_back(memory.Peak().value_or(0));
        outcome.risePerLimit.push_back(memory.Rise().value_or(0));
        outcome.peakReset = outcome.peakReset && memory.Resettable();
    };
    try
    {
        // Measuring starts before the job is made, so the rise includes the job's own data as well
        // as what the engine uses.
        memory.Start();
        std::unique_ptr<EngineJob> job = MakeJob(instance, options.rotate);
        outcome.milliseconds = RunJob(*job, FirstLimit(options));
        // The memory is read before the checker and the fingerprint run, so what they use is not
        // counted as the engine's.
        takeMemory();
        outcome.timesPerLimit.push_back(outcome.milliseconds);
        takePasses();
        outcome.violations = job->Check();
        outcome.sheets = job->SheetsUsed();
        outcome.unplaced = job->UnplacedCopies();
        for (const optimization::ITopLevelLayout* layout : job->Layouts())
        {
            // As the program cuts them: each sheet that is not a copy, copies + 1 times.
            if (!layout || layout->IsIdenticalCopy())
                continue;
            // A sheet with 2 identical copies counts 3 times, for itself and for both copies. The
            // copies were skipped above, so none is counted twice.
            const double times = layout->GetIdenticalCopiesCount() + 1.0;
            outcome.usedStockArea += times * layout->GetStock()->canvas.GetRoughArea();
            for (const optimization::PlacedPart* placed : layout->GetPlacedParts())
                if (placed && placed->GetPartProxy())
                    outcome.placedPartArea += times * placed->GetPartProxy()->descriptor.area;
        }
        // Only the hash of the fingerprint is kept, so the first job does not have to stay in
        // memory for the comparisons.
        outcome.fingerprint = Hash(job->Fingerprint());
        // The first job is freed before the others start. Otherwise its memory would still be
        // resident and would be part of their peaks.
        job.reset();
        // Makes a fresh job for every limit, so no run starts from the results of another. The
        // checker is not run again: these runs are judged by whether they give the layouts of the
        // first.
        const auto again = [&](std::size_t threads) {
            memory.Start();
            std::unique_ptr<EngineJob> other = MakeJob(instance, options.rotate);
            const double milliseconds = RunJob(*other, threads);
            takeMemory();
            // Once a run has differed, the answer stays false, whatever later runs give. The first
            // comparison starts from true.
            outcome.sameWithOtherThreads = outcome.sameWithOtherThreads.value_or(true) &&
                                           Hash(other->Fingerprint()) == outcome.fingerprint;
            return milliseconds;
        };
        // Starts at 1 because the first limit has been run above. With 1,4,8 the loop runs 4 and 8
        // and compares both with the run on one thread.
        for (std::size_t i = 1; i < options.threads.size(); ++i)
        {
            outcome.timesPerLimit.push_back(again(options.threads[i]));
            takePasses();
        }
        if (options.checkThreads)
        {
            again(*options.checkThreads);
            // again() has added this run's memory to the lists, which hold one entry per limit in
            // options.threads. The two entries are taken off again, or the lists would be one
            // longer than the limits.
            outcome.peakPerLimit.pop_back();
            outcome.risePerLimit.pop_back();
        }
    }
    catch (const std::exception& e)
    {
        // What was gathered before the exception stays in the outcome, but the error text makes
        // ReportSet count the instance as failed, and main goes on with the next one.
        outcome.error = std::string("the run failed: ") + e.what();
    }
    return outcome;
}

std::string CsvField(const std::string& text)
{
    // A text without a comma, a quote or a line break is written as it is.
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
    {
        // A quote inside a quoted field is written twice. A line break becomes a blank, so each
        // row of the file stays on one line.
        if (c == '"')
            quoted += '"';
        quoted += c == '\n' ? ' ' : c;
    }
    return quoted + "\"";
}

std::string Verdict(const Outcome& o)
{
    // An error outranks the checker's findings, because the checker may not have run at all.
    if (!o.error.empty())
        return "error: " + o.error;
    if (o.violations.empty())
        return "ok";
    // The full count is given but only the first violation is quoted, which keeps the verdict on
    // one line.
    return "FAILED (" + std::to_string(o.violations.size()) + "): " + o.violations.front();
}

std::string ThreadCount(std::size_t threads)
{
    return std::to_string(threads) + (threads == 1 ? " thread" : " threads");
}

std::string LimitLabel(const Options& options, std::size_t i)
{
    // Without limits the list is empty, so index 0 ends here and gets the wording for the default.
    if (i >= options.threads.size())
        return "the engine's default thread limit";
    return "at most " + ThreadCount(options.threads[i]);
}

// The thread limit that heads a line of figures, padded to line up; none for the default limit.
std::string LimitColumn(const Options& options, std::size_t i)
{
    if (i >= options.threads.size())
        return std::string();
    // The extra blank makes up for the missing s: the labels for 1 and for 4 threads are both 11
    // characters long.
    return ThreadCount(options.threads[i]) + (options.threads[i] == 1 ? ":  " : ": ");
}

// Per thread limit, each pass's wall time summed over the instances, its share of the targets' runs
// and how often it ran; a share of a pass stands indented below it.
void ReportPasses(const std::vector<Outcome>& outcomes, const Options& options)
{
    using optimization::PassTimes;
    constexpr double nanosecondsPerMillisecond = 1e6;
    constexpr double percent = 100.0;
    // With no limits given there was still one run, under the default, whose figures stand at
    // index 0.
    const std::size_t limits = std::max<std::size_t>(options.threads.size(), 1);
    for (std::size_t i = 0; i < limits; ++i)
    {
        std::array<std::uint64_t, optimization::kPassCount> nanoseconds{};
        std::array<std::uint64_t, optimization::kPassCount> counts{};
        std::size_t instances = 0;
        for (const Outcome& o : outcomes)
        {
            // An instance that could not be read, or that failed before its run under this limit,
            // has no entry here. It is left out of the sums and of the number of instances
            // printed.
            if (i >= o.passesPerLimit.size())
                continue;
            ++instances;
            for (const PassTimes::Entry& entry : o.passesPerLimit[i])
            {
                nanoseconds[static_cast<std::size_t>(entry.pass)] += entry.nanoseconds;
                counts[static_cast<std::size_t>(entry.pass)] += entry.count;
            }
        }
        // The target runs are the whole that the shares refer to. If none was recorded this is 0,
        // and the shares are printed as 0 instead of dividing by it.
        const double whole =
            static_cast<double>(nanoseconds[static_cast<std::size_t>(optimization::Pass::TargetRun)]);
        std::printf("  passes        %s, summed over %zu instance%s:\n", LimitLabel(options, i).c_str(),
                    instances, instances == 1 ? "" : "s");
        for (std::size_t k = 0; k < optimization::kPassCount; ++k)
        {
            // A pass that did not run under this limit gets no line.
            if (counts[k] == 0)
                continue;
            const auto pass = static_cast<optimization::Pass>(k);
            // Each level of depth indents the name by two blanks, so a pass at depth 2 starts four
            // blanks in.
            const std::string name =
                std::string(2 * static_cast<std::size_t>(PassTimes::DepthOf(pass)), ' ') +
                std::string(PassTimes::NameOf(pass));
            const double time = static_cast<double>(nanoseconds[k]);
            // A pass of 2,500,000 ns within target runs of 10,000,000 ns is printed as 2.50 ms and
            // 25.0 %.
            std::printf("    %-42s %11.2f ms %6.1f %% %9llu runs\n", name.c_str(),
                        time / nanosecondsPerMillisecond, whole > 0 ? percent * time / whole : 0.0,
                        static_cast<unsigned long long>(counts[k]));
        }
    }
}

// Prints the summary of one set and, when csv is not null, writes its rows. Failed instances are
// counted apart and add nothing to the sums, times or fingerprint of the set. Notes on single
// instances come first, while the outcomes are read, and the totals follow.
void ReportSet(const std::string& title, const std::vector<Outcome>& outcomes, const Options& options,
               std::ostream* csv)
{
    const std::size_t limits = std::max<std::size_t>(options.threads.size(), 1);
    // Per thread limit: every instance's time, and the slowest instance.
    std::vector<std::vector<double>> times(limits);
    // These point into the outcomes, which are not changed here, so the name of the slowest
    // instance can still be read at the end.
    std::vector<const Outcome*> slowest(limits, nullptr);
    // Per thread limit: the largest peak and rise of memory over the instances.
    std::vector<std::uint64_t> peaks(limits, 0);
    std::vector<std::uint64_t> rises(limits, 0);
    bool peaksReset = true;
    std::size_t ran = 0;
    std::uint64_t sheets = 0;
    std::uint64_t sheetsWithBest = 0;
    std::uint64_t best = 0;
    std::size_t withBest = 0;
    std::uint64_t unplaced = 0;
    std::size_t errors = 0;
    std::size_t failed = 0;
    std::size_t threadMismatches = 0;
    std::size_t threadCompared = 0;
    std::uint64_t fingerprint = 1469598103934665603ull;
    for (const Outcome& o : outcomes)
    {
        // The rows are written before the error is looked at, so a failed instance is in the file
        // too, with at least one row even when it has no time. Sheets, areas and verdict are those
        // of the first run and repeat in each row; the time and the thread limit differ.
        for (std::size_t i = 0; csv && i < std::max<std::size_t>(o.timesPerLimit.size(), 1); ++i)
            *csv << CsvField(title) << "," << CsvField(o.name) << "," << o.sheets << ","
                 << (o.best ? std::to_string(*o.best) : std::string()) << "," << o.usedStockArea << ","
                 << o.placedPartArea << "," << o.unplaced << ","
                 << (i < o.timesPerLimit.size() ? o.timesPerLimit[i] : o.milliseconds) << ","
                 << CsvField(Verdict(o)) << ","
                 << (i < options.threads.size() ? std::to_string(options.threads[i]) : std::string()) << "\n";
        if (!o.error.empty())
        {
            ++errors;
            std::cout << "  " << o.name << ": " << o.error << "\n";
            continue;
        }
        ++ran;
        for (std::size_t i = 0; i < limits && i < o.timesPerLimit.size(); ++i)
        {
            times[i].push_back(o.timesPerLimit[i]);
            // The comparison is strict, so of two equally slow instances the earlier one is named.
            if (!slowest[i] || o.timesPerLimit[i] > slowest[i]->timesPerLimit[i])
                slowest[i] = &o;
        }
        for (std::size_t i = 0; i < limits && i < o.peakPerLimit.size(); ++i)
        {
            peaks[i] = std::max(peaks[i], o.peakPerLimit[i]);
            rises[i] = std::max(rises[i], o.risePerLimit[i]);
        }
        // One instance without a peak of its own is enough to mark the memory figures of the whole
        // set.
        peaksReset = peaksReset && o.peakReset;
        sheets += o.sheets;
        unplaced += o.unplaced;
        if (o.best)
        {
            // Both sums take in the same instances, those with a known best count, so the ratio
            // below compares like with like.
            best += *o.best;
            sheetsWithBest += o.sheets;
            ++withBest;
        }
        if (!o.violations.empty())
        {
            ++failed;
            std::cout << "  " << o.name << ": the checker found " << o.violations.size() << " faults\n";
            // At most five violations are listed for an instance; the line above gives the full
            // number.
            for (std::size_t i = 0; i < std::min<std::size_t>(o.violations.size(), 5); ++i)
                std::cout << "      " << o.violations[i] << "\n";
        }
        if (o.sameWithOtherThreads)
        {
            ++threadCompared;
            if (!*o.sameWithOtherThreads)
            {
                ++threadMismatches;
                std::cout << "  " << o.name << ": different layouts with other thread limits\n";
            }
        }
        // Each instance's fingerprint is hashed onto the one before, so the result depends on the
        // order of the instances as well as on their layouts.
        fingerprint = Hash(Hex(o.fingerprint), fingerprint);
        if (options.verbose)
            std::cout << "  " << o.name << ": " << o.sheets << " sheets"
                      << (o.best ? " (best known " + std::to_string(*o.best) + ")" : std::string()) << ", "
                      << o.milliseconds << " ms, " << Verdict(o) << ", fingerprint " << Hex(o.fingerprint)
                      << "\n";
    }
    std::string limitList;
    for (const std::size_t threads : options.threads)
        limitList += (limitList.empty() ? "" : ", ") + std::to_string(threads);

    std::printf("%s\n", title.c_str());
    std::printf("  instances     %zu run, %zu unreadable or failed to run\n", ran, errors);
    std::printf("  sheets used   %llu (identical copies counted)\n", static_cast<unsigned long long>(sheets));
    if (withBest > 0)
    {
        std::printf("  best known    %llu over %zu instances (those instances used %llu sheets)\n",
                    static_cast<unsigned long long>(best), withBest,
                    static_cast<unsigned long long>(sheetsWithBest));
        // 103 sheets where the best known total is 100 give 1.0300, and 1.0000 means that the best
        // was reached. A best total of 0 prints 0 instead of dividing by it.
        std::printf("  ratio         %.4f\n", best ? static_cast<double>(sheetsWithBest) / best : 0.0);
    }
    else
        std::printf("  best known    none given\n");
    for (std::size_t i = 0; i < limits; ++i)
    {
        std::vector<double>& list = times[i];
        // Sorting serves the median and the maximum, which is then the last entry. The list is a
        // reference, so the stored times lose their order; the slowest instance was noted before.
        std::sort(list.begin(), list.end());
        const std::size_t n = list.size();
        // For an even count the two middle times are averaged: 10, 20, 40 and 80 give 30. An odd
        // count has one middle time, and an empty list gives 0.
        const double median = n == 0 ? 0.0 : n % 2 ? list[n / 2] : (list[n / 2 - 1] + list[n / 2]) / 2;
        double total = 0.0;
        for (const double t : list)
            total += t;
        const std::string limit = LimitColumn(options, i);
        const std::string slowestName = slowest[i] ? " (" + slowest[i]->name + ")" : std::string();
        std::printf("  time          %stotal %.2f s, median %.1f ms, max %.1f ms%s\n", limit.c_str(),
                    total / 1000.0, median, n ? list.back() : 0.0, slowestName.c_str());
    }
    constexpr double bytesPerMegabyte = 1024.0 * 1024.0;
    for (std::size_t i = 0; i < limits; ++i)
    {
        const std::string limit = LimitColumn(options, i);
        std::printf("  peak memory   %s%.1f MB resident, %.1f MB above the job's start%s\n", limit.c_str(),
                    static_cast<double>(peaks[i]) / bytesPerMegabyte,
                    static_cast<double>(rises[i]) / bytesPerMegabyte,
                    peaksReset ? "" : " (the process's peak since it started: the system keeps no other)");
    }
    if (options.passes)
        ReportPasses(outcomes, options);
    std::printf("  unplaced      %llu copies\n", static_cast<unsigned long long>(unplaced));
    if (failed == 0)
        std::printf("  checker       every layout passed (%zu instances)\n", ran);
    else
        std::printf("  checker       %zu of %zu instances FAILED\n", failed, ran);
    std::printf("  fingerprint   %s%s\n", Hex(fingerprint).c_str(),
                limitList.empty() ? "" : (" with at most " + limitList + " threads").c_str());
    // Without a second run of any kind there was nothing to compare, and the line is left out.
    if (options.threads.size() > 1 || options.checkThreads)
    {
        // The limits 1 and 4 with --check-threads 8 read as 1, 4 and 8. With --check-threads alone
        // its number stands by itself, since the first run had no limit.
        const std::string compared =
            limitList + (options.checkThreads
                             ? (limitList.empty() ? "" : " and ") + std::to_string(*options.checkThreads)
                             : std::string());
        const std::string verdict = threadMismatches == 0
                                        ? "the same layouts on all " + std::to_string(threadCompared)
                                        : std::to_string(threadMismatches) + " instances differ";
        std::printf("  threads       with at most %s threads: %s\n", compared.c_str(), verdict.c_str());
    }
    // Flushing shows the finished set before the next one, which may take long, begins.
    std::fflush(stdout);
}

bool Selected(const std::string& name, const Options& options)
{
    // The filter is plain text found anywhere in the name, with case respected. An empty filter
    // lets every name through.
    return options.filter.empty() || name.find(options.filter) != std::string::npos;
}

} // namespace

// Runs the folders first, then the generated jobs, then the small-parts jobs, and reports each set
// as soon as it is done. The exit code is 2 when the options or files do not allow a start, 1 when
// something failed or differed, and 0 otherwise.
int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    // Tested before any instance runs, so a long run does not end without the figures it was
    // started for.
    if (options.passes && !optimization::PassTimes::Recorded())
    {
        std::cerr << "--passes: this build has no pass times (build the bench-passes preset, or configure "
                     "with -DNESTREL_PASS_TIMES=ON)\n";
        return 2;
    }

    BestKnownTable bestKnown;
    if (options.best)
    {
        std::string error;
        if (!bestKnown.Load(*options.best, error))
        {
            std::cerr << "best-known file: " << error << "\n";
            return 2;
        }
    }
    std::ofstream csvFile;
    std::ostream* csv = nullptr;
    if (options.csv)
    {
        std::error_code ec;
        // This has to be worked out before the file is opened, because opening creates it. A
        // missing file sets ec and counts as new, as does an empty one; without appending the file
        // is emptied and needs the header in any case.
        const bool isNew = !options.csvAppend || std::filesystem::file_size(*options.csv, ec) == 0 || ec;
        csvFile.open(*options.csv, options.csvAppend ? std::ios::app : std::ios::trunc);
        if (!csvFile)
        {
            std::cerr << "cannot write " << options.csv->string() << "\n";
            return 2;
        }
        if (isNew)
            csvFile << "set,name,sheets,best_known,used_stock_area,placed_part_area,unplaced_copies,time_ms,"
                       "checker,threads\n";
        csv = &csvFile;
    }

    bool allPassed = true;
    // An instance passes when it ran, the checker found nothing and no other limit changed its
    // layouts. Where nothing was compared, that part counts as passed. Unplaced copies and a count
    // above the best known do not fail it.
    const auto tally = [&](const std::vector<Outcome>& outcomes) {
        for (const Outcome& o : outcomes)
            allPassed =
                allPassed && o.error.empty() && o.violations.empty() && o.sameWithOtherThreads.value_or(true);
    };
    for (const std::filesystem::path& folder : options.folders)
    {
        std::vector<std::string> names = InstanceReader::ListInstances(folder);
        // The filter comes before the limit, so --limit 5 means the first five names that match.
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const std::string& n) { return !Selected(n, options); }),
                    names.end());
        if (options.limit && names.size() > *options.limit)
            names.resize(*options.limit);
        if (names.empty())
        {
            // A folder without matching instances makes the exit code 1, but the remaining folders
            // are still run.
            std::cerr << folder.string() << ": no instances\n";
            allPassed = false;
            continue;
        }
        // A path written with a separator at its end has an empty file name, so the name is taken
        // from its parent path: data/set1/ gives set1. The best-known table is searched with this
        // name too.
        const std::string folderName =
            folder.filename().empty() ? folder.parent_path().filename().string() : folder.filename().string();
        std::vector<Outcome> outcomes;
        for (const std::string& name : names)
        {
            const InstanceReadResult read = InstanceReader::Read(folder, name);
            if (!read.instance)
            {
                // An unreadable instance becomes an outcome with an error, so it shows in the
                // report and the file and makes the exit code 1.
                Outcome failed;
                failed.name = name;
                failed.error = read.error;
                outcomes.push_back(failed);
                continue;
            }
            outcomes.push_back(RunInstance(*read.instance, options));
            outcomes.back().best = bestKnown.Find(folderName, name);
        }
        ReportSet(folderName + (options.rotate ? " (items may rotate unless they say)"
                                               : " (no rotation unless they say)"),
                  outcomes, options, csv);
        tally(outcomes);
    }
    if (options.generate > 0)
    {
        // One generator makes all the jobs in turn, so the seed fixes the whole series and not a
        // single job.
        CabinetJobGenerator generator(options.seed);
        std::vector<Outcome> outcomes;
        for (std::uint32_t i = 0; i < options.generate; ++i)
        {
            // The job is made before the filter looks at its name. Skipping one therefore does not
            // take its turn away from the generator, and the jobs after it stay the same with or
            // without a filter.
            const BenchInstance job = generator.Next(
                "cabinet_" + std::to_string(options.seed) + "_" + std::to_string(i + 1), options.parts);
            if (Selected(job.name, options))
                outcomes.push_back(RunInstance(job, options));
        }
        ReportSet("generated cabinet jobs (seed " + std::to_string(options.seed) + ", " +
                      (options.parts ? std::to_string(options.parts) : std::string("20 to 500")) + " parts)",
                  outcomes, options, csv);
        tally(outcomes);
    }
    if (!options.smallParts.empty())
    {
        std::vector<Outcome> outcomes;
        std::string counts;
        for (const std::uint32_t parts : options.smallParts)
        {
            // The count is part of the name, so --filter can pick single sizes from the list.
            const BenchInstance job = MakeSmallPartsJob("small_parts_" + std::to_string(parts), parts);
            counts += (counts.empty() ? "" : ", ") + std::to_string(parts);
            if (Selected(job.name, options))
                outcomes.push_back(RunInstance(job, options));
        }
        ReportSet("small-parts plywood jobs (" + counts + " parts)", outcomes, options, csv);
        tally(outcomes);
    }
    return allPassed ? 0 : 1;
}
