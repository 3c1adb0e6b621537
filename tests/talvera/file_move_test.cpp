// A file moved into a folder takes a name no file holds, by rename or, as
// across file systems, by a copy: never over a file that holds the name,
// and the file is whole at one of the two places throughout.
#include <fcntl.h>

#include <gtest/gtest.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "front_end_harness.h"
#include "support/file_descriptor.h"
#include "tables/file_move.h"

namespace talvera::testing {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using Move = int (*)(int, const char*, int, const char*);

// Both ways of moving: the rename, and the copy other file systems get.
const struct {
    const char* name;
    Move move;
} kMoves[] = {{"move", MoveWithoutReplacing}, {"copy", CopyWithoutReplacing}};

class FileMoveTest : public ::testing::Test {
  protected:
    FileMoveTest() {
        fs::create_directories(from_folder);
        fs::create_directories(to_folder);
    }
    int move(Move how, const char* to) {
        const support::FileDescriptor from_dir(
            ::open(from_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const support::FileDescriptor to_dir(
            ::open(to_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return how(from_dir.Get(), "TV140509.TVT", to_dir.Get(), to);
    }

    TempFolder folder{"file-move"};
    const fs::path from_folder = folder.path() / "tables";
    const fs::path to_folder = folder.path() / "Kept tables";
};

TEST_F(FileMoveTest, TheFileTakesAFreeNameWholeAndLeavesItsOldOne) {
    for (const auto& way : kMoves) {
        SCOPED_TRACE(way.name);
        const std::string table = std::string("Table Calc For\tGRID\t\t\r\n") + way.name;
        std::ofstream(from_folder / "TV140509.TVT", std::ios::binary) << table;
        ASSERT_EQ(move(way.move, way.name), 0);
        EXPECT_EQ(Read(to_folder / way.name), table);
        EXPECT_FALSE(fs::exists(from_folder / "TV140509.TVT"));
    }
}

// A name that is taken, also by a file that appeared after any look at the
// folder, is refused with EEXIST: neither file changes. A dangling link
// holding the name is not followed either.
TEST_F(FileMoveTest, ANameThatIsTakenIsRefusedAndNeitherFileChanges) {
    std::ofstream(from_folder / "TV140509.TVT") << "the table";
    std::ofstream(to_folder / "taken") << "another file";
    fs::create_symlink(folder.path() / "nowhere", to_folder / "dangling");
    for (const auto& way : kMoves) {
        SCOPED_TRACE(way.name);
        EXPECT_EQ(move(way.move, "taken"), EEXIST);
        EXPECT_EQ(move(way.move, "dangling"), EEXIST);
        EXPECT_EQ(Read(to_folder / "taken"), "another file");
        EXPECT_FALSE(fs::exists(folder.path() / "nowhere"));
        EXPECT_EQ(Read(from_folder / "TV140509.TVT"), "the table");
    }
}

// A failed move keeps the file where it was: a missing target folder.
TEST_F(FileMoveTest, AFailedMoveLeavesTheFileWhereItWas) {
    std::ofstream(from_folder / "TV140509.TVT") << "the table";
    for (const auto& way : kMoves) {
        SCOPED_TRACE(way.name);
        EXPECT_EQ(move(way.move, "no folder/TV140509.TVT"), ENOENT);
        EXPECT_EQ(Read(from_folder / "TV140509.TVT"), "the table");
    }
}

}  // namespace
}  // namespace talvera::testing
