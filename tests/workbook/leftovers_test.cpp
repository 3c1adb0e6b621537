// A build killed before it ends leaves its hidden file and scratch folder;
// the next build in that folder removes them, and never those of a build
// that still runs.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "demo_table.h"
#include "table_fixture.h"
#include "workbook_build.h"

namespace {

using namespace workbook_test;
namespace fs = std::filesystem;

// Workbooks are built beside a build stopped midway in a forked child, and the names starting with
// a dot are compared before and after. StoppedBuild returns once its child has reported through a
// pipe or ended, so a test first asserts Stopped() and then lists what the child holds or left.
std::vector<std::string> Hidden(const fs::path& folder) {
    std::vector<std::string> names = FilesIn(folder);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) { return name.front() != '.'; }),
                names.end());
    // A fixed order lets tests index the result: ".NCC" comes before ".scratch" because capitals
    // precede small letters in ASCII.
    std::sort(names.begin(), names.end());
    return names;
}

// The folder is listed twice, so the count holds only while no build is changing it.
std::size_t Workbooks(const fs::path& folder) {
    return FilesIn(folder).size() - Hidden(folder).size();
}

sheetwright::Status BuildDemonstration(const fs::path& folder) {
    PerformanceTable table;
    EXPECT_TRUE(sheetwright::FillDemonstrationTable(table).Succeeded());
    fs::path written;
    return sheetwright::BuildWorkbook(table, folder, written);
}

// A child process building into folder that stops as its worksheets are
// being written: it kills itself with SIGKILL, or waits to be killed.
class StoppedBuild {
  public:
    StoppedBuild(const fs::path& folder, bool killItself) {
        int report[2];
        if (::pipe(report) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(report[0]);
            PerformanceTable table;
            sheetwright::FillDemonstrationTable(table);
            table.AdviseProgress([&](std::int16_t&, std::string& information) {
                // Progress reports with other texts return at once and let the build go on to the
                // stopping point.
                if (information != sheetwright::kPopulatingText) return;
                (void)!::write(report[1], "s", 1);
                if (killItself) ::raise(SIGKILL);
                // pause() returns after a handled signal, so the loop keeps the child from
                // resuming the build.
                for (;;) ::pause();
            });
            fs::path written;
            sheetwright::BuildWorkbook(table, folder, written);
            ::_exit(1);
        }
        ::close(report[1]);
        char stopped = 0;
        // With the parent's write end closed, a child that dies before reporting makes read return
        // 0 rather than block, and Stopped() stays false.
        stopped_ = child_ > 0 && ::read(report[0], &stopped, 1) == 1;
        ::close(report[0]);
        // Waits for the child too, so it has ended before the next build starts.
        if (killItself) Kill();
    }
    ~StoppedBuild() { Kill(); }
    StoppedBuild(const StoppedBuild&) = delete;
    StoppedBuild& operator=(const StoppedBuild&) = delete;

    bool Stopped() const { return stopped_; }
    // May be called repeatedly: child_ becomes -1 after the wait, so the destructor does nothing
    // after an explicit Kill(). The guard also matters because kill() with -1 would signal every
    // process it may reach.
    void Kill() {
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
    }

  private:
    pid_t child_ = -1;
    bool stopped_ = false;
};

TEST(Leftovers, TheNextBuildRemovesWhatAKilledBuildLeft) {
    TempFolder folder;
    {
        const StoppedBuild killed(folder.path(), true);
        ASSERT_TRUE(killed.Stopped());
    }
    // Its hidden file and its scratch folder.
    const std::vector<std::string> left = Hidden(folder.path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].substr(0, 12), ".NCC-1701-D ");
    EXPECT_EQ(left[0].substr(left[0].size() - 5), ".part");
    EXPECT_EQ(left[1].substr(0, 9), ".scratch.");
    // Hidden files of the user's own that only look like them stay.
    const std::vector<std::string> own = {".notes.1.2.part", ".scratch.1.2.0123"};
    WriteFile(folder.path() / own[0], "mine");
    fs::create_directory(folder.path() / own[1]);
    ASSERT_TRUE(BuildDemonstration(folder.path()).Succeeded());
    EXPECT_EQ(Hidden(folder.path()), own);
    EXPECT_EQ(Workbooks(folder.path()), 1u);
}

TEST(Leftovers, WhatARunningBuildHoldsIsKeptUntilItEnds) {
    TempFolder folder;
    StoppedBuild running(folder.path(), false);
    ASSERT_TRUE(running.Stopped());
    const std::vector<std::string> held = Hidden(folder.path());
    ASSERT_EQ(held.size(), 2u);
    ASSERT_TRUE(BuildDemonstration(folder.path()).Succeeded());
    EXPECT_EQ(Hidden(folder.path()), held);
    running.Kill();
    ASSERT_TRUE(BuildDemonstration(folder.path()).Succeeded());
    EXPECT_EQ(Hidden(folder.path()), std::vector<std::string>{});
    // One from each completed build; the stopped one published none.
    EXPECT_EQ(Workbooks(folder.path()), 2u);
}

}  // namespace
