/*
 * Exercises the directory scan that returns matching file names as a list in the shared list
 * table. Each fixture test writes small files into its own temporary directory, scans it and
 * compares the names in list order. A handle is an index into that process-wide table, so the
 * table is dropped before and after each fixture test. The last test calls the name matcher
 * directly, without files or table.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "directory_scan.h"
#include "support/lists.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory per test, removed afterwards, and no list table at the
// start so that the scan has to make one.
class DirectoryScan : public testing::Test {
  protected:
    void SetUp() override { LST_term(); }
    void TearDown() override { LST_term(); }

    void make_files(const std::vector<std::string>& names) const {
        for (const auto& name : names) std::ofstream(directory_ / name) << "x";
    }

    // The names in a result list, in list order.
    static std::vector<std::string> names_in(LST_handle list) {
        // The names are copied, so the result stays valid after the table is dropped.
        std::vector<std::string> names;
        for (std::int16_t i = 0; i < LST_count(list); ++i) {
            names.emplace_back(static_cast<const char*>(LST_get_nth(list, i)));
        }
        return names;
    }

    std::vector<std::string> scan(const std::vector<std::string>& substrings) const {
        // Uses the overload that takes a vector; other tests pass the substrings as separate
        // arguments closed by an empty string.
        const LST_handle list = LST_find_files(directory_.c_str(), substrings);
        EXPECT_NE(list, LST_NO_LIST);
        return names_in(list);
    }

    // Must stay declared before directory_, which is initialised from it; members are initialised
    // in declaration order.
    test_support::TempDir temp_{"directory_scan"};
    fs::path directory_ = temp_.path();
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(DirectoryScan, GroupsNamesBySubstringInArgumentOrder) {
    make_files({"gamma.txt", "beta.fpx", "Alpha.DLL"});
    const LST_handle list = LST_find_files(directory_.c_str(), ".dll", ".fpx", "");
    ASSERT_NE(list, LST_NO_LIST);
    // Case is ignored in the match but the real name is listed, so it opens.
    EXPECT_EQ(names_in(list), (Names{"Alpha.DLL", "beta.fpx"}));
    EXPECT_TRUE(fs::exists(directory_ / static_cast<const char*>(LST_get_nth(list, 0))));

    EXPECT_EQ(scan({".fpx", ".dll"}), (Names{"beta.fpx", "Alpha.DLL"}));
}

TEST_F(DirectoryScan, ListsANameOncePerSubstringItContains) {
    make_files({"a.dll", "both.dll.fpx"});
    // Groups are not merged: the same substring given twice lists both files twice, and a name
    // that matches two substrings appears in both groups.
    EXPECT_EQ(scan({".dll", ".dll"}), (Names{"a.dll", "both.dll.fpx", "a.dll", "both.dll.fpx"}));
    EXPECT_EQ(scan({".fpx", ".dll"}), (Names{"both.dll.fpx", "a.dll", "both.dll.fpx"}));
}

TEST_F(DirectoryScan, MatchesAnywhereInTheName) {
    make_files({"a.dll.old", "dllnotes", "x.apx"});
    EXPECT_EQ(scan({".dll"}), (Names{"a.dll.old"}));
    EXPECT_EQ(scan({"DLL"}), (Names{"a.dll.old", "dllnotes"}));
}

TEST_F(DirectoryScan, SortsEachGroupByName) {
    // Made out of order; byte order puts upper case before lower case.
    make_files({"c.fpx", "B.fpx", "a.fpx", "b.apx", "A.apx"});
    EXPECT_EQ(scan({".fpx", ".apx"}), (Names{"B.fpx", "a.fpx", "c.fpx", "A.apx", "b.apx"}));
}

TEST_F(DirectoryScan, ListsRegularFilesOnly) {
    make_files({"model.fpx"});
    fs::create_directory(directory_ / "plugins.fpx");
    // Both substrings occur in "plugins.fpx" too, but it is a directory and is left out, so the
    // one file appears once per group.
    EXPECT_EQ(scan({".fpx", "."}), (Names{"model.fpx", "model.fpx"}));  // no "." or ".."
}

TEST_F(DirectoryScan, StopsAtTheFirstEmptySubstring) {
    make_files({"a.dll", "b.fpx"});
    // The empty entry ends the list, so ".dll" after it is never searched for and a.dll is
    // missing.
    EXPECT_EQ(scan({".fpx", "", ".dll"}), (Names{"b.fpx"}));
    EXPECT_TRUE(scan({"", ".dll"}).empty());
    EXPECT_TRUE(scan({}).empty());
    // A null pointer ends the separate arguments just as an empty string does.
    const LST_handle list = LST_find_files(directory_.c_str(), ".dll", nullptr);
    EXPECT_EQ(names_in(list), (Names{"a.dll"}));
}

TEST_F(DirectoryScan, LeavesTheCallersSubstringsAlone) {
    make_files({"Model.FPX"});
    // A writable array, so that folding the case in place would show up in the comparison below.
    char substring[] = ".FpX";
    const LST_handle list = LST_find_files(directory_.c_str(), substring, "");
    EXPECT_EQ(names_in(list), (Names{"Model.FPX"}));
    EXPECT_STREQ(substring, ".FpX");
}

TEST_F(DirectoryScan, UnlistableDirectoryGivesAnEmptyList) {
    make_files({"plain.fpx"});
    // A path that cannot be listed is not an error: the caller gets a real, empty list and status
    // LST_OK, which differs from LST_NO_LIST.
    const fs::path unlistable[] = {directory_ / "missing", directory_ / "plain.fpx", ""};
    for (const auto& path : unlistable) {
        const LST_handle list = LST_find_files(path.c_str(), ".fpx", "");
        ASSERT_NE(list, LST_NO_LIST) << path;
        EXPECT_EQ(LST_status(), LST_OK);
        EXPECT_TRUE(LST_is_empty(list)) << path;
    }
    EXPECT_TRUE(LST_is_empty(LST_find_files(nullptr, ".fpx", "")));
}

TEST_F(DirectoryScan, TakesTheLowestFreeSlotAndKeepsNoWorkingList) {
    make_files({"a.fpx"});
    const LST_handle first = LST_find_files(directory_.c_str(), ".fpx", "");
    EXPECT_EQ(first, 0);
    // With no table at the start, the result takes slot 0. The next list gets slot 1, which shows
    // that the scan left no second list of its own behind.
    EXPECT_EQ(LST_create(), 1);
}

TEST_F(DirectoryScan, AcceptsLongDirectoryNames) {
    // Two nested 100-character names push the path past 200 characters.
    const fs::path deep = directory_ / std::string(100, 'd') / std::string(100, 'e');
    fs::create_directories(deep);
    std::ofstream(deep / "m.fpx") << "x";
    const LST_handle list = LST_find_files(deep.c_str(), ".fpx", "");
    EXPECT_EQ(names_in(list), (Names{"m.fpx"}));
}

TEST_F(DirectoryScan, FailsWhenTheTableIsFull) {
    // The single slot is taken beforehand, so the scan must report failure and neither enlarge nor
    // replace the table.
    LST_init_n(1);
    ASSERT_EQ(LST_create(), 0);
    EXPECT_EQ(LST_find_files(directory_.c_str(), ".fpx", ""), LST_NO_LIST);
    EXPECT_EQ(LST_status(), LST_NO_FREE_SLOT);
}

TEST(DirectoryScanNames, MatchIgnoresAsciiCaseOnly) {
    // 0xC9 and 0xE9 are the upper and lower case of one letter in Latin-1. All three names match
    // ".dll", but searching for 0xE9 must not find the name with 0xC9.
    const std::vector<std::string> names = {"A\xC9.DLL", "a\xE9.dll", "plain.DlL"};
    EXPECT_EQ(orvan::names_containing(names, {".dll"}), names);
    // Bytes above 0x7F are compared as they are.
    EXPECT_EQ(orvan::names_containing(names, {"\xE9"}), (Names{"a\xE9.dll"}));
}
