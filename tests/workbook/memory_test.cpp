// What the library does when memory runs out: every allocation of an
// import, a demonstration table, a build and the small members failed in
// turn, and the same work under a real limit on the address space, in a
// child process so that the suite survives a crash. Each answers error 7
// (a build 7 or 75), throws nothing, leaves no partial file, and leaves a
// table that later calls and builds can use.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "allocation_failures.h"
#include "sheet_layout.h"
#include "sheetwright/documents.h"
#include "table_fixture.h"
#include "table_shape.h"
#include "workbook_build.h"

#if defined(__SANITIZE_ADDRESS__)
#define WORKBOOK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORKBOOK_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using namespace workbook_test;
using sheetwright::BuildScope;
using sheetwright::CTableInput;
using sheetwright::CTableInputCollection;
using sheetwright::IndexKey;
using sheetwright::Status;
using sheetwright::TableShape;
using sheetwright::ValueList;

constexpr std::int32_t kOutOfMemory = 7;

// A table file as a table run writes it: fixed inputs F1..Ffixed, a first
// varying input of worksheets values and a second of columns values,
// outputs R1..Routputs, and every result.
std::string TableFileText(const std::string& aircraft, int fixed, int worksheets, int columns,
                          int outputs) {
    std::ostringstream text;
    text << "Table Calc For\t" << aircraft << "\t\t\r\n"
         << "Test Date:\tDec 9 2026 02:05:09 PM\t\t\r\n"
         << "Using TO data from:\tT.O. 1\t\t\r\n"
         << "Change Note:\tChange 4\t\t\r\n"
         << "Model File Version: 4.0700\t\t\r\n"
         << "Data Files Version: 1.2000\t\t\r\n"
         << "Testing:\tTakeoff Distance\tTAKEOFF\t\t\r\n"
         << "\r\n"
         << "--------------- Fixed Inputs ---\t\t\r\n";
    for (int i = 1; i <= fixed; ++i) {
        text << "Fixed input " << i << "\t" << i << "\tfeet\r\n";
    }
    text << "\r\n--------------- Iterated Inputs ---\t\t\t\t\r\nWeight";
    for (int w = 1; w <= worksheets; ++w) {
        text << "\t" << 1000 * w;
    }
    text << "\tlb\r\nFlaps";
    for (int c = 1; c <= columns; ++c) {
        text << "\tSETTING " << c;
    }
    text << "\t\r\n\r\n--------------- Selected Outputs ---\t\t\t\t\r\n";
    for (int r = 1; r <= outputs; ++r) {
        text << "Output " << r << "\tkias\t\t\t\r\n";
    }
    text << "\r\n\r\n";
    for (int line = 0; line < worksheets * columns; ++line) {
        for (int r = 1; r <= outputs; ++r) {
            text << "\t" << line * outputs + r << ".5";
        }
        text << "\t\r\n";
    }
    text << "\r\nTotal Iterations = " << worksheets * columns << "\r\n";
    return text.str();
}

// A table file of the test's own, removed afterwards.
class TableFile {
  public:
    explicit TableFile(const std::string& text)
        : path_(test_support::unique_temp_path("memory", ".TVT")) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TableFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// What a table holds, to tell the table before a call from the one after.
struct Counts {
    std::int32_t fixed = 0;
    std::int32_t varying = 0;
    std::int32_t outputs = 0;
    std::int32_t results = 0;
    std::string caption;

    bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << c.fixed << " fixed, " << c.varying << " varying, " << c.outputs << " outputs, "
               << c.results << " results, caption " << c.caption;
}

Counts CountsOf(const PerformanceTable& table) {
    return {table.FixedInputs().Size(), table.VaryingInputs().Size(), table.Outputs().Size(),
            table.CalculatedValues().Count(), table.Caption()};
}

Counts Plus(const Counts& a, const Counts& b) {
    return {a.fixed + b.fixed, a.varying + b.varying, a.outputs + b.outputs,
            a.results + b.results, b.caption};
}

const Counts kDemonstration{3, 3, 6, 630, "NCC-1701-D"};

// Whether every list a build reads is whole: the derived counts, the
// measuring of the table and the layout of its first worksheet all run
// through (whatever they answer) and no item is missing.
bool Usable(const PerformanceTable& table) {
    for (std::int32_t i = 1; i <= table.FixedInputs().Size(); ++i) {
        std::shared_ptr<CTableInput> input;
        if (table.FixedInputs().Item(IndexKey{i}, input).Failed() || !input) return false;
    }
    std::int32_t columns = 0;
    if (table.OutputColumnsPerWorksheet(columns).Failed()) return false;
    TableShape shape;
    BuildScope scope = BuildScope::kNothing;
    if (sheetwright::MeasureTable(table, shape, scope).Succeeded() &&
        scope == BuildScope::kWorkbook && shape.worksheets > 0) {
        const sheetwright::SheetModel model =
            sheetwright::LayOutWorksheet(table, shape, 1, "Sheet");
        return model.rows == shape.lastRow;
    }
    return true;
}

// The files a build left in folder, removed as they are listed.
std::vector<std::string> TakeFiles(const TempFolder& folder) {
    std::vector<std::string> names = folder.Files();
    for (const std::string& name : names) {
        std::filesystem::remove_all(folder.path() / name);
    }
    return names;
}

// A build's answer and files are sound: success leaves one workbook;
// failure leaves nothing, not even a partial file (nothing fails once the
// workbook has its name, so a workbook is never left behind an error).
void ExpectBuildOutcome(const Status& status, const std::vector<std::string>& files,
                        const std::string& where) {
    EXPECT_TRUE(status.Number == 0 || status.Number == kOutOfMemory || status.Number == 75)
        << where << ": " << status.Number << " " << status.Description;
    if (status.Succeeded()) {
        ASSERT_EQ(files.size(), 1u) << where;
        EXPECT_EQ(std::filesystem::path(files[0]).extension(), ".xlsx") << where;
        EXPECT_NE(files[0].front(), '.') << where;
    } else {
        EXPECT_TRUE(files.empty()) << where << ": " << files.front();
    }
}

// A small table of two worksheets, two result columns and two outputs.
void FillSmallTable(PerformanceTable& table) {
    table.put_Caption("KR-41");
    table.put_Comments("Comments");
    AddInputs(table.FixedInputs(), {{"Pressure Altitude", "feet", {1000.0}}});
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", {100000.0, 120000.0}},
                                      {"Flaps", "", {std::string("UP"), std::string("DOWN")}}});
    AddOutputs(table, {"Speed", "Distance"});
    AddResults(table, 8);
}

// ---- Injected allocation failures ----

// Fails each allocation of work in turn, on a table holding the table file
// first: each call answers success or 7 and leaves the table whole, with
// what work makes of it (after, from what it held before) or as it was.
// More than least calls have an allocation fail.
template <typename Work, typename After>
void ExpectAllOrNothing(const TableFile& first, Work work, After after, std::uint64_t least) {
    for (const bool sticky : {true, false}) {
        PerformanceTable table;
        ASSERT_TRUE(table.ImportFalvexCTableOutputFile(first.path()).Succeeded());
        const Counts before = CountsOf(table);
        const Counts expected = after(before);
        Status status;
        const std::uint64_t failed = ForEachAllocation(
            [&] { status = work(table); },
            [&](std::uint64_t n) {
                ASSERT_TRUE(status.Number == 0 || status.Number == kOutOfMemory)
                    << n << ": " << status.Description;
                EXPECT_EQ(CountsOf(table), status.Succeeded() ? expected : before) << n;
                EXPECT_TRUE(Usable(table)) << n;
            },
            sticky);
        EXPECT_GT(failed, least);
        EXPECT_EQ(CountsOf(table), expected);
    }
}

TEST(InjectedAllocationFailures, DemoDataAnswersOutOfMemoryAndKeepsTheTableItHad) {
    const TableFile first(TableFileText("KR-41", 2, 2, 2, 1));
    ExpectAllOrNothing(
        first, [](PerformanceTable& table) { return table.DemoData(); },
        [](const Counts&) { return kDemonstration; }, 20u);
}

TEST(InjectedAllocationFailures, AnImportAnswersOutOfMemoryAndLeavesTheTableAsItWas) {
    const TableFile first(TableFileText("KR-41", 2, 2, 2, 1));
    const TableFile second(TableFileText("VS-7", 3, 2, 3, 2));
    ExpectAllOrNothing(
        first,
        [&](PerformanceTable& table) { return table.ImportFalvexCTableOutputFile(second.path()); },
        [](const Counts& before) { return Plus(before, {3, 2, 2, 12, "VS-7"}); }, 50u);
}

// Every allocation of a build fails in turn; the table is built afterwards
// all the same.
TEST(InjectedAllocationFailures, ABuildAnswersOutOfMemoryAndLeavesNoFile) {
    for (const bool sticky : {true, false}) {
        PerformanceTable table;
        FillSmallTable(table);
        // A receiver, so that the events' copies are among the allocations failed.
        table.AdviseProgress([](std::int16_t&, std::string&) {});
        TempFolder folder;
        std::map<std::int32_t, int> answers;
        Status status;
        std::filesystem::path written;
        const std::uint64_t failed = ForEachAllocation(
            [&] { status = sheetwright::BuildWorkbook(table, folder.path(), written); },
            [&](std::uint64_t n) {
                ++answers[status.Number];
                ExpectBuildOutcome(status, TakeFiles(folder),
                                   "allocation " + std::to_string(n));
                EXPECT_TRUE(Usable(table)) << n;
            },
            sticky);
        EXPECT_GT(failed, 100u);
        EXPECT_EQ(status.Number, 0) << status.Description;
        EXPECT_GT(answers[kOutOfMemory], 0);
        std::cout << "[ answers  ] build, allocation n failing" << (sticky ? " and all after it" : "")
                  << " for n = 1.." << failed << ":";
        for (const auto& [number, count] : answers) std::cout << " " << count << " x " << number;
        std::cout << "\n";
    }
}

// Members that answer a status or a plain value: no exception escapes any
// of them, and each answers its own error, 7, or success.
TEST(InjectedAllocationFailures, SmallMembersAnswerAStatusAndThrowNothing) {
    PerformanceTable table;
    ASSERT_TRUE(table.DemoData().Succeeded());
    std::shared_ptr<CTableInputCollection> fixed;
    table.get_FixedInputs(fixed);
    auto texts = std::make_shared<ValueList>();
    texts->Add(std::string(100, 't'));
    const IndexKey missingKey{std::string("no such key of this length")};
    const std::string caption(300, 'c');

    struct Case {
        const char* what;
        std::function<Status()> call;
        std::set<std::int32_t> answers;
    };
    const std::vector<Case> cases{
        {"Item at 0", [&] { std::shared_ptr<CTableInput> item; return fixed->Item(IndexKey{0}, item); },
         {9, 7}},
        {"Item past the end",
         [&] { std::shared_ptr<CTableInput> item; return fixed->Item(IndexKey{4}, item); }, {9, 7}},
        {"Item under a missing key",
         [&] { std::shared_ptr<CTableInput> item; return fixed->Item(missingKey, item); }, {5, 7}},
        {"ValueList::Item of a text",
         [&] { sheetwright::Value value; return texts->Item(1, value); }, {0, 7}},
        {"ValueList::Item past the end",
         [&] { sheetwright::Value value; return texts->Item(2, value); }, {9, 7}},
        {"Remove under a missing key", [&] { return fixed->Remove(missingKey); }, {5, 7}},
    };
    for (const Case& c : cases) {
        bool threw = false;
        Status status;
        ForEachAllocation(
            [&] {
                try {
                    status = c.call();
                } catch (...) {
                    threw = true;
                }
            },
            [&](std::uint64_t n) {
                EXPECT_FALSE(threw) << c.what << ", allocation " << n;
                EXPECT_EQ(c.answers.count(status.Number), 1u)
                    << c.what << ", allocation " << n << ": " << status.Description;
            });
    }

    // A subscription that could not be made answers 0 and receives nothing.
    int received = 0;
    const sheetwright::ProgressCallback counter = [&received](std::int16_t&, std::string&) {
        ++received;
    };
    std::uint32_t cookie = 0;
    bool threw = false;
    ForEachAllocation(
        [&] {
            try {
                cookie = table.AdviseProgress(counter);
            } catch (...) {
                threw = true;
            }
        },
        [&](std::uint64_t n) {
            EXPECT_FALSE(threw) << "AdviseProgress, allocation " << n;
            received = 0;
            table.RaiseProgress(50, "x");
            table.UnadviseProgress(cookie);
            EXPECT_EQ(received, cookie == 0 ? 0 : 1) << "AdviseProgress, allocation " << n;
        });

    // A file name stem that cannot be made is the empty text.
    std::string stem;
    ForEachAllocation(
        [&] {
            try {
                stem = sheetwright::FileNameStem(caption);
            } catch (...) {
                threw = true;
            }
        },
        [&](std::uint64_t n) {
            EXPECT_FALSE(threw) << "FileNameStem, allocation " << n;
            EXPECT_TRUE(stem.empty() || stem == std::string(64, 'c'))
                << "FileNameStem, allocation " << n << ": " << stem;
        });
}

// ---- A real limit on the address space ----

// The address space the process holds, in bytes; read without allocating.
std::size_t AddressSpaceInUse() {
    char text[128] = {};
    const int file = ::open("/proc/self/statm", O_RDONLY);
    if (file < 0) return 0;
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (length <= 0) return 0;
    return std::strtoull(text, nullptr, 10) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Grows the stack ahead of the limit: a stack that must grow with no
// address space left dies, whatever the code running.
[[gnu::noinline]] void GrowStack() {
    volatile char block[1 << 20];
    for (std::size_t i = 0; i < sizeof block; i += 4096) block[i] = 0;
}

// Leaves the process spare bytes of address space and no more: the limit
// set at what it holds, what the allocator keeps free taken, then the limit
// raised by spare.
void LeaveSpare(std::size_t spare) {
    GrowStack();
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = AddressSpaceInUse();
    ::setrlimit(RLIMIT_AS, &limit);
    // Ballast kept until the child ends, chained through the blocks so that
    // no allocation can be left out.
    static void* ballast = nullptr;
    for (const std::size_t size : {std::size_t{65536}, std::size_t{4096}, std::size_t{256},
                                   std::size_t{32}}) {
        while (void* block = std::malloc(size)) {
            *static_cast<void**>(block) = ballast;
            ballast = block;
        }
    }
    limit.rlim_cur = AddressSpaceInUse() + spare;
    ::setrlimit(RLIMIT_AS, &limit);
}

void LiftLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_AS, &limit);
}

// What a child reports of one run under a limit.
struct ChildReport {
    std::int32_t number = -1;  // the answer of the work
    bool usable = false;       // the table's state afterwards
};

struct LimitedRun {
    ChildReport report;
    std::string end;  // how the child ended when not normally: "signal 11"
};

// Runs work(report) with spare bytes of address space left, in a child
// process; check(report) after it with the limit lifted.
template <typename Work, typename Check>
LimitedRun RunWithSpare(std::size_t spare, Work work, Check check) {
    int channel[2];
    if (::pipe(channel) != 0) return {{}, "no pipe"};
    std::cout.flush();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        LeaveSpare(spare);
        ChildReport report;
        work(report);
        LiftLimit();
        report.usable = check(report);
        const bool sent = ::write(channel[1], &report, sizeof report) ==
                          static_cast<ssize_t>(sizeof report);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    LimitedRun run;
    const bool read = ::read(channel[0], &run.report, sizeof run.report) ==
                      static_cast<ssize_t>(sizeof run.report);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        run.end = "signal " + std::to_string(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !read) {
        run.end = "exit " + std::to_string(WEXITSTATUS(status));
    }
    return run;
}

// Runs work at each spare amount and expects a sound end at each: answered
// 0 or one of failures, the table usable, the child ending normally;
// after(spare, report) follows each run here. Prints the answers, and
// answers them by spare amount.
template <typename Work, typename Check, typename After>
std::map<std::size_t, std::int32_t> SweepLimits(const char* what,
                                               const std::vector<std::size_t>& spares,
                                               const std::set<std::int32_t>& failures,
                                               Work work, Check check, After after) {
    std::map<std::size_t, std::int32_t> answers;
    std::ostringstream line;
    line << "[ limits   ] " << what << ", spare KiB: answer:";
    for (const std::size_t spare : spares) {
        const LimitedRun run = RunWithSpare(spare, work, check);
        EXPECT_EQ(run.end, "") << what << " with " << spare << " bytes spare";
        EXPECT_TRUE(run.report.number == 0 || failures.count(run.report.number) == 1)
            << what << " with " << spare << " bytes spare: " << run.report.number;
        EXPECT_TRUE(run.report.usable) << what << " with " << spare << " bytes spare";
        answers[spare] = run.end.empty() ? run.report.number : -1;
        after(spare, run.report);
        line << " " << spare / 1024 << ":" << (run.end.empty() ? std::to_string(run.report.number)
                                                                : run.end);
    }
    std::cout << line.str() << "\n";
    return answers;
}

std::vector<std::size_t> Steps(std::size_t first, std::size_t last, std::size_t step) {
    std::vector<std::size_t> steps;
    for (std::size_t spare = first; spare <= last; spare += step) steps.push_back(spare);
    return steps;
}

// Both a failure and a success among the answers: the limits straddle
// what the work needs.
void ExpectBothOutcomes(const std::map<std::size_t, std::int32_t>& answers) {
    bool failed = false, succeeded = false;
    for (const auto& [spare, number] : answers) {
        failed |= number == kOutOfMemory;
        succeeded |= number == 0;
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(succeeded);
}

class AddressSpaceLimit : public testing::Test {
  protected:
    void SetUp() override {
#ifdef WORKBOOK_ADDRESS_SANITIZER
        GTEST_SKIP() << "the address sanitizer reserves the address space a limit would count";
#endif
    }
};

// A large table file (the kind: fixed inputs by the ten thousand)
// imported with less and less memory to spare.
TEST_F(AddressSpaceLimit, AnImportAnswersOutOfMemoryAndKeepsTheTableUsable) {
    const TableFile file(TableFileText("KR-41", 20000, 3, 4, 2));
    PerformanceTable table;
    ASSERT_TRUE(table.DemoData().Succeeded());
    const Counts before = CountsOf(table);
    const Counts after = Plus(before, {20000, 2, 2, 24, "KR-41"});
    const auto answers = SweepLimits(
        "import of 20,000 fixed inputs", Steps(0, 16 << 20, 512 << 10), {kOutOfMemory},
        [&](ChildReport& report) {
            report.number = table.ImportFalvexCTableOutputFile(file.path()).Number;
        },
        [&](const ChildReport& report) {
            return CountsOf(table) == (report.number == 0 ? after : before) && Usable(table);
        },
        [](std::size_t, const ChildReport&) {});
    ExpectBothOutcomes(answers);
}

TEST_F(AddressSpaceLimit, DemoDataAnswersOutOfMemoryAndKeepsTheTableUsable) {
    const TableFile file(TableFileText("KR-41", 2, 2, 2, 1));
    PerformanceTable table;
    ASSERT_TRUE(table.ImportFalvexCTableOutputFile(file.path()).Succeeded());
    const Counts before = CountsOf(table);
    const auto answers = SweepLimits(
        "DemoData", Steps(0, 1 << 20, 32 << 10), {kOutOfMemory},
        [&](ChildReport& report) { report.number = table.DemoData().Number; },
        [&](const ChildReport& report) {
            return CountsOf(table) == (report.number == 0 ? kDemonstration : before) &&
                   Usable(table);
        },
        [](std::size_t, const ChildReport&) {});
    ExpectBothOutcomes(answers);
}

// A 99-worksheet build with less and less memory to spare: the writer,
// which cannot fail cleanly, is called only with room to spare.
TEST_F(AddressSpaceLimit, ABuildAnswersOutOfMemoryAndLeavesNoFile) {
    PerformanceTable table;
    AddInputs(table.FixedInputs(), {{"Pressure Altitude", "feet", {1000.0}}});
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", Numbers(99)}, {"Flaps", "", Numbers(3)}});
    AddOutputs(table, {"Speed", "Distance"});
    AddResults(table, 99 * 3 * 2);
    TempFolder folder;
    const auto answers = SweepLimits(
        "99-worksheet build", Steps(0, 32 << 20, 256 << 10), {kOutOfMemory, 75},
        [&](ChildReport& report) {
            table.AdviseProgress([](std::int16_t&, std::string&) {});
            std::filesystem::path written;
            report.number = sheetwright::BuildWorkbook(table, folder.path(), written).Number;
        },
        [&](const ChildReport&) { return Usable(table); },
        [&](std::size_t spare, const ChildReport& report) {
            ExpectBuildOutcome(Status{report.number, ""}, TakeFiles(folder),
                               std::to_string(spare) + " bytes spare");
        });
    ExpectBothOutcomes(answers);
}

}  // namespace
