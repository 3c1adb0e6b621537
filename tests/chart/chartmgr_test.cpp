// The set of open chart libraries: ids drawn once per open attempt, failed
// ones included; the newest library current; switching back by id; closing
// the current library leaves none current. Each test draws from its own
// counter, so the process-wide one is left to the chart library.

#include "chartmgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "common/temp_file.h"

namespace chartlib {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The smallest whole collection file (creator P): five header texts around
// the data version 1.0, three record counts of 0 and the reserved block.
Bytes EmptyCollection(char toNameLetter) {
    const std::uint8_t texts[] = {
        'P', static_cast<std::uint8_t>(toNameLetter), 0, 'D', 0, '3', 0, 'C', 0};
    const std::uint8_t version[] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};  // 1.0
    const std::uint8_t last[] = {'E', 0};
    // Sized once and copied into: g++ 12 warns falsely (-Warray-bounds) when
    // a vector this short grows. Then no XYZs, charts or hyper-charts, and
    // the reserved block.
    Bytes b(sizeof texts + sizeof version + sizeof last + 12 + 512, 0);
    auto at = std::copy(std::begin(texts), std::end(texts), b.begin());
    at = std::copy(std::begin(version), std::end(version), at);
    std::copy(std::begin(last), std::end(last), at);
    return b;
}

class LibraryFile : public test_support::TempFile {
  public:
    explicit LibraryFile(const Bytes& bytes) : TempFile("chartmgr_test", bytes) {}
};

constexpr const char* kMissing = "/nonexistent/dir/library.col";

class ChartManagerTest : public testing::Test {
  protected:
    IdCounter counter{1};
    ChartManager manager{counter};
    LibraryFile first{EmptyCollection('F')};
    LibraryFile second{EmptyCollection('S')};

    std::string CurrentName() const {
        const ChartCollection* c = manager.GetCurrentCollection();
        return c == nullptr ? "none" : c->GetTechnicalOrderName();
    }
};

TEST_F(ChartManagerTest, StartsWithNoLibrary) {
    EXPECT_EQ(manager.GetCurrentLibraryId(), kNoChartLibrary);
    EXPECT_EQ(manager.GetCurrentCollection(), nullptr);
    EXPECT_FALSE(manager.DoesLibraryExist(1));
    // Making "no library" current when none is current changes nothing.
    EXPECT_EQ(manager.SetCurrentLibrary(kNoChartLibrary), ChartStatus::kSuccess);
    EXPECT_EQ(manager.GetCurrentLibraryId(), kNoChartLibrary);
}

TEST_F(ChartManagerTest, FirstOpenYieldsOneAndBecomesCurrent) {
    ChartLibraryId id = 0;
    ASSERT_EQ(manager.OpenLibrary(first.path(), &id), ChartStatus::kSuccess);
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(manager.DoesLibraryExist(1));
    EXPECT_EQ(manager.GetCurrentLibraryId(), 1);
    ASSERT_NE(manager.GetCurrentCollection(), nullptr);
    EXPECT_EQ(manager.GetCurrentCollection()->GetId(), 1);
    EXPECT_EQ(CurrentName(), "F");
    EXPECT_EQ(manager.GetCurrentCollection()->GetDataVersion(), 1.0);
}

TEST_F(ChartManagerTest, FailedOpensUseUpIdsAndKeepTheCurrentLibrary) {
    ChartLibraryId id = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager.OpenLibrary(kMissing, &id), ChartStatus::kCannotOpenFile);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "### FIL_read_creator: file pointer is NULL");
    EXPECT_EQ(id, kNoChartLibrary);
    EXPECT_EQ(manager.GetCurrentLibraryId(), kNoChartLibrary);
    ASSERT_EQ(manager.OpenLibrary(first.path(), &id), ChartStatus::kSuccess);
    EXPECT_EQ(id, 2);

    // A file cut short is refused as a whole and registers nothing.
    Bytes cut = EmptyCollection('X');
    cut.resize(cut.size() - 1);
    LibraryFile shortFile(cut);
    EXPECT_EQ(manager.OpenLibrary(shortFile.path(), &id), ChartStatus::kCannotOpenFile);
    EXPECT_EQ(id, kNoChartLibrary);
    EXPECT_FALSE(manager.DoesLibraryExist(3));
    EXPECT_EQ(manager.GetCurrentLibraryId(), 2);
    EXPECT_EQ(CurrentName(), "F");
    EXPECT_EQ(counter.Peek(), 4);
}

TEST_F(ChartManagerTest, NewestLibraryIsCurrentAndOthersCanBeMadeCurrent) {
    ChartLibraryId a = 0;
    ChartLibraryId b = 0;
    ASSERT_EQ(manager.OpenLibrary(first.path(), &a), ChartStatus::kSuccess);
    ASSERT_EQ(manager.OpenLibrary(second.path(), &b), ChartStatus::kSuccess);
    EXPECT_EQ(manager.GetCurrentLibraryId(), b);
    EXPECT_EQ(CurrentName(), "S");

    EXPECT_EQ(manager.SetCurrentLibrary(a), ChartStatus::kSuccess);
    EXPECT_EQ(manager.GetCurrentLibraryId(), a);
    EXPECT_EQ(CurrentName(), "F");
    EXPECT_EQ(manager.SetCurrentLibrary(a), ChartStatus::kSuccess);

    for (ChartLibraryId unknown : {0, 3, 99, kNoChartLibrary}) {
        EXPECT_EQ(manager.SetCurrentLibrary(unknown), ChartStatus::kUnknownId) << unknown;
        EXPECT_EQ(manager.GetCurrentLibraryId(), a);
    }
}

TEST_F(ChartManagerTest, ClosingTheCurrentLibraryLeavesNoneCurrent) {
    ChartLibraryId a = 0;
    ChartLibraryId b = 0;
    ASSERT_EQ(manager.OpenLibrary(first.path(), &a), ChartStatus::kSuccess);
    ASSERT_EQ(manager.OpenLibrary(second.path(), &b), ChartStatus::kSuccess);

    EXPECT_EQ(manager.CloseLibrary(a), ChartStatus::kSuccess);  // not the current one
    EXPECT_FALSE(manager.DoesLibraryExist(a));
    EXPECT_EQ(manager.GetCurrentLibraryId(), b);

    EXPECT_EQ(manager.CloseLibrary(b), ChartStatus::kSuccess);
    EXPECT_EQ(manager.GetCurrentLibraryId(), kNoChartLibrary);
    EXPECT_EQ(manager.GetCurrentCollection(), nullptr);
    EXPECT_EQ(manager.CloseLibrary(b), ChartStatus::kUnknownId);
    EXPECT_EQ(manager.SetCurrentLibrary(b), ChartStatus::kUnknownId);

    // A closed id is never issued again.
    ChartLibraryId c = 0;
    ASSERT_EQ(manager.OpenLibrary(first.path(), &c), ChartStatus::kSuccess);
    EXPECT_EQ(c, 3);
}

TEST_F(ChartManagerTest, RefusesIdsBeyondSixteenBits) {
    IdCounter high(32767);
    ChartManager full(high);
    ChartLibraryId id = 0;
    ASSERT_EQ(full.OpenLibrary(first.path(), &id), ChartStatus::kSuccess);
    EXPECT_EQ(id, 32767);
    EXPECT_EQ(full.GetCurrentCollection()->GetId(), 32767);
    EXPECT_EQ(full.OpenLibrary(second.path(), &id), ChartStatus::kCannotOpenFile);
    EXPECT_EQ(id, kNoChartLibrary);
    EXPECT_EQ(full.GetCurrentLibraryId(), 32767);
    EXPECT_FALSE(full.DoesLibraryExist(32768));
    EXPECT_FALSE(full.DoesLibraryExist(-32768));
}

// The process-wide counter is the chart library's; it is only looked at here.
TEST(ChartLibraryIdCounter, IsOneCounterThatNeverGoesBelowOne) {
    EXPECT_GE(ChartLibraryIdCounter().Peek(), 1);
    EXPECT_EQ(&ChartLibraryIdCounter(), &ChartLibraryIdCounter());
}

}  // namespace
}  // namespace chartlib
