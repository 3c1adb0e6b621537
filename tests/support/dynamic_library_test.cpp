/*
 * Tests the owner of a loaded shared library: symbol lookup, error text, and a load that is undone
 * exactly once. Test plugins record their loading and unloading, and PluginCallLog counts those
 * entries. Ownership can move between objects, after which the source is empty and its destructor
 * has nothing to unload. The log is created before any library it observes.
 */
#include "support/dynamic_library.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "plugins/plugin_call_log.h"

namespace {

using orvan::DynamicLibrary;
using test_support::PluginCallLog;

TEST(DynamicLibrary, ResolvesAnExportedEntryPoint) {
    DynamicLibrary library(ORVAN_TEST_PLUGIN);
    ASSERT_TRUE(library.loaded()) << library.error();
    EXPECT_NE(library.symbol("ORVAN_info"), nullptr);
    EXPECT_TRUE(library.error().empty());
    EXPECT_EQ(library.path(), ORVAN_TEST_PLUGIN);
}

TEST(DynamicLibrary, MissingSymbolIsNullAndNamedInTheError) {
    DynamicLibrary library(ORVAN_TEST_PLUGIN_MISSING_ENTRY);
    ASSERT_TRUE(library.loaded());
    // A failed lookup leaves the library loaded; just the error text changes.
    EXPECT_EQ(library.symbol("ORVAN_calculate"), nullptr);
    EXPECT_NE(library.error().find("ORVAN_calculate"), std::string::npos) << library.error();
}

TEST(DynamicLibrary, HiddenSymbolIsNotResolved) {
    DynamicLibrary library(ORVAN_TEST_PLUGIN);
    ASSERT_TRUE(library.loaded());
    EXPECT_EQ(library.symbol("log_line"), nullptr);
}

TEST(DynamicLibrary, RefusesWhatIsNotALibrary) {
    const std::string text_file = testing::TempDir() + "not_a_library.so";
    std::FILE* file = std::fopen(text_file.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("plain text\n", file);
    std::fclose(file);

    // Covers a path that does not exist and a file that exists but is no library. In both cases a
    // lookup on the unloaded object must return null.
    for (const std::string& path : {std::string("/nonexistent/dir/lib.so"), text_file}) {
        DynamicLibrary library(path);
        EXPECT_FALSE(library.loaded()) << path;
        EXPECT_FALSE(library.error().empty()) << path;
        EXPECT_EQ(library.symbol("ORVAN_info"), nullptr) << path;
    }
    std::remove(text_file.c_str());
}

TEST(DynamicLibrary, UnloadsOnceWhenDestroyed) {
    PluginCallLog log;
    {
        // The inner block makes the destructor run before the final count.
        DynamicLibrary library(ORVAN_TEST_PLUGIN);
        ASSERT_TRUE(library.loaded());
        EXPECT_EQ(log.count("load"), 1);
        EXPECT_EQ(log.count("unload"), 0);
    }
    EXPECT_EQ(log.count("unload"), 1);
}

TEST(DynamicLibrary, ExplicitUnloadIsFinal) {
    PluginCallLog log;
    DynamicLibrary library(ORVAN_TEST_PLUGIN);
    library.unload();
    // The second call finds nothing loaded and must not unload again, so the count stays at 1.
    library.unload();
    EXPECT_FALSE(library.loaded());
    EXPECT_EQ(log.count("unload"), 1);
    EXPECT_EQ(library.symbol("ORVAN_info"), nullptr);
}

TEST(DynamicLibrary, MovingHandsOverTheOneLoad) {
    PluginCallLog log;
    {
        // Three objects die at the end of this block, but only the third still owns the library,
        // so one load is matched by one unload.
        DynamicLibrary first(ORVAN_TEST_PLUGIN);
        DynamicLibrary second(std::move(first));
        EXPECT_FALSE(first.loaded());  // NOLINT(bugprone-use-after-move): the point of the test
        EXPECT_TRUE(second.loaded());
        DynamicLibrary third;
        third = std::move(second);
        EXPECT_TRUE(third.loaded());
        EXPECT_NE(third.symbol("ORVAN_open"), nullptr);
        EXPECT_EQ(log.count("unload"), 0);
    }
    EXPECT_EQ(log.count("load"), 1);
    EXPECT_EQ(log.count("unload"), 1);
}

TEST(DynamicLibrary, MoveAssignmentUnloadsTheLibraryItReplaces) {
    PluginCallLog log;
    DynamicLibrary kept(ORVAN_TEST_PLUGIN);
    // A different plugin is used because loaders normally share one copy of a file opened twice,
    // which would not give two separate loads.
    DynamicLibrary incoming(ORVAN_TEST_PLUGIN_NOINFO);
    ASSERT_EQ(log.count("load"), 2);
    kept = std::move(incoming);
    // Counted while both objects are still alive, so the unload must come from the assignment
    // itself and not from a destructor.
    EXPECT_EQ(log.count("unload"), 1);
    EXPECT_EQ(kept.path(), ORVAN_TEST_PLUGIN_NOINFO);
}

}  // namespace
