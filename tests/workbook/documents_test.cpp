// Documents written for the user: only into a folder of the user's own, only
// through the file made for each of them, whatever another puts under its
// name or in the folder's place, and published only when written whole.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/file_size_limit.h"
#include "common/scoped_variable.h"
#include "demo_table.h"
#include "own_folder.h"
#include "partial_file.h"
#include "sheetwright/documents.h"
#include "table_fixture.h"
#include "workbook_build.h"
#include "workbook_reading.h"

namespace {

using namespace workbook_test;
using test_support::ScopedVariable;
namespace fs = std::filesystem;

fs::perms PermissionsOf(const fs::path& path) {
    return fs::symlink_status(path).permissions();
}

// A desktop without a home, whose temporary folder is the test's.
struct NoHome {
    explicit NoHome(const fs::path& temporary)
        : documents("XDG_DOCUMENTS_DIR", nullptr),
          config("XDG_CONFIG_HOME", nullptr),
          home("HOME", nullptr),
          temp("TMPDIR", temporary.c_str()) {}

    ScopedVariable documents, config, home, temp;
};

// A folder made for the user alone, as the library makes one.
fs::path OwnFolder(const fs::path& folder) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    return folder;
}

TEST(OwnDocumentsFolder, WithoutAHomeItIsMadeForTheUserAlone) {
    TempFolder temp;
    const NoHome desktop(temp.path());
    std::string folder;
    ASSERT_TRUE(sheetwright::DocumentsSubfolder("Talvera", folder).Succeeded());
    EXPECT_EQ(folder, (temp.path() / "Talvera").string());
    EXPECT_EQ(PermissionsOf(folder), fs::perms::owner_all);

    // One of the user's own that others could read (an earlier version made
    // it so) is closed to them.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    ASSERT_TRUE(sheetwright::DocumentsSubfolder("Talvera", folder).Succeeded());
    EXPECT_EQ(PermissionsOf(folder), fs::perms::owner_all);

    // In the user's own documents folder a folder the user opened to others
    // stays as the user left it.
    const fs::path documents = temp.path() / "documents";
    const ScopedVariable setting("XDG_DOCUMENTS_DIR", documents.c_str());
    ASSERT_TRUE(sheetwright::DocumentsSubfolder("Talvera", folder).Succeeded());
    EXPECT_EQ(PermissionsOf(folder), fs::perms::owner_all);
    const fs::perms readable = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec;
    fs::permissions(folder, readable);
    ASSERT_TRUE(sheetwright::DocumentsSubfolder("Talvera", folder).Succeeded());
    EXPECT_EQ(PermissionsOf(folder), readable);
}

// A relative temporary folder setting would lead wherever the program was
// started: /tmp is taken instead.
TEST(OwnDocumentsFolder, ARelativeTemporaryFolderIsNotUsed) {
    TempFolder temp;
    const NoHome desktop(temp.path());
    const std::string relative = "relative-" + temp.path().filename().string();
    const ScopedVariable setting("TMPDIR", relative.c_str());
    const std::string name = temp.path().filename().string();
    std::string folder;
    const sheetwright::Status status = sheetwright::DocumentsSubfolder(name, folder);
    EXPECT_TRUE(status.Succeeded()) << status.Description;
    EXPECT_EQ(folder, "/tmp/" + name);
    EXPECT_FALSE(fs::exists(relative));
    fs::remove_all("/tmp/" + name);
}

// What another user could have put in the shared temporary folder before
// the user's first document: each refused with error 75 naming the folder,
// and nothing is written there or where it leads.
TEST(OwnDocumentsFolder, AFolderAnotherCouldChangeIsRefusedNamingIt) {
    TempFolder temp;
    const NoHome desktop(temp.path());
    const fs::path folder = temp.path() / "Sheetwright";
    const fs::path elsewhere = temp.path() / "elsewhere";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* reason;
    };
    std::vector<Case> cases{
        {"writable by everyone",
         [&] {
             fs::create_directory(folder);
             fs::permissions(folder, fs::perms::all);
         },
         "others can write in it"},
        {"writable by the group",
         [&] {
             fs::create_directory(folder);
             fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all);
         },
         "others can write in it"},
        {"writable by everyone, sticky as the temporary folder",
         [&] {
             fs::create_directory(folder);
             fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
         },
         "others can write in it"},
        {"a symbolic link to a folder of the user's",
         [&] { fs::create_directory_symlink(OwnFolder(elsewhere), folder); },
         "it is a symbolic link"},
    };
    // Where the suite runs as the superuser it can give the folder away.
    if (::geteuid() == 0) {
        cases.push_back({"owned by another user",
                         [&] {
                             OwnFolder(folder);
                             ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
                         },
                         "it belongs to another user"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::remove_all(elsewhere);
        c.prepare();
        const fs::perms before = PermissionsOf(folder);
        const std::string refusal =
            "The folder " + folder.string() + " cannot be used: " + c.reason;

        std::string found = "unchanged";
        sheetwright::Status status = sheetwright::DocumentsSubfolder("Sheetwright", found);
        EXPECT_EQ(status.Number, 75);
        EXPECT_EQ(status.Description, refusal);
        EXPECT_EQ(found, "unchanged");

        PerformanceTable table;
        ASSERT_TRUE(table.DemoData().Succeeded());
        status = table.BuildAndDisplayWorkbook(false, "Excel Sheetwright");
        EXPECT_EQ(status.Number, 75);
        EXPECT_EQ(status.Description, refusal);

        const sheetwright::PartialDocument document(folder.string(), "Report", "pdf");
        EXPECT_EQ(document.Created().Number, 75);
        EXPECT_EQ(document.Created().Description, refusal);

        EXPECT_TRUE(fs::is_empty(folder));
        EXPECT_EQ(PermissionsOf(folder), before);
    }
}

// The owner test itself, for a suite that cannot make a folder another
// user's: the same folder is the user's own, or another's.
TEST(OwnDocumentsFolder, AFolderOwnedByAnotherUserIsRefused) {
    TempFolder temp;
    const fs::path folder = OwnFolder(temp.path() / "Sheetwright");
    sheetwright::FileDescriptor opened;
    EXPECT_TRUE(sheetwright::OpenOwnFolder(folder, opened, ::geteuid()).Succeeded());
    EXPECT_TRUE(opened.IsOpen());
    sheetwright::FileDescriptor refused;
    const sheetwright::Status status = sheetwright::OpenOwnFolder(folder, refused, ::geteuid() + 1);
    EXPECT_EQ(status.Number, 75);
    EXPECT_EQ(status.Description,
              "The folder " + folder.string() + " cannot be used: it belongs to another user");
    EXPECT_FALSE(refused.IsOpen());
}

// The hidden name of a document being written is swapped for a link to a
// file of the user's (or for another file): the writing reaches the
// document's own file only, and what now holds the name is not published
// in its place: the document is refused.
TEST(PartialDocumentAttack, ANameSwappedMeanwhileIsNeitherWrittenNorPublished) {
    TempFolder temp;
    const fs::path folder = OwnFolder(temp.path() / "Talvera");
    const fs::path victim = temp.path() / "victim.txt";
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link to the user's file" : "another's file");
        WriteFile(victim, "the user's own");
        std::string published;
        sheetwright::Status status;
        fs::path hidden;
        {
            sheetwright::PartialDocument document(folder.string(), "Report", "pdf");
            ASSERT_TRUE(document.Created().Succeeded()) << document.Created().Description;
            const std::vector<std::string> files = FilesIn(folder);
            ASSERT_EQ(files.size(), 1u);
            hidden = folder / files.front();
            fs::remove(hidden);
            if (link) {
                fs::create_symlink(victim, hidden);
            } else {
                WriteFile(hidden, "another's");
            }
            // A writer that takes a name, and the document's own writes.
            std::ofstream(document.Path(), std::ios::binary | std::ios::trunc) << "%PDF whole";
            EXPECT_TRUE(document.Write(" %%EOF").Succeeded());
            status = document.Publish(published);
        }
        EXPECT_EQ(status.Number, 75);
        EXPECT_EQ(status.Description.rfind("The file " + folder.string() + "/Report ", 0), 0u)
            << status.Description;
        EXPECT_TRUE(published.empty());
        EXPECT_EQ(ReadFile(victim), "the user's own");
        // What took the hidden name is not the document's to remove.
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{hidden.filename().string()});
        EXPECT_EQ(fs::is_symlink(hidden), link);
        EXPECT_EQ(ReadFile(hidden), link ? "the user's own" : "another's");
        fs::remove(hidden);
    }
}

// Every way of naming the file gives up when its hidden name no longer
// holds it: what holds that name now is never moved onto the document's.
TEST(PartialDocumentAttack, NoWayOfNamingPublishesWhatTookTheHiddenName) {
    using sheetwright::NamingMethod;
    for (const NamingMethod method :
         {NamingMethod::kLink, NamingMethod::kRefusingRename, NamingMethod::kClaimedName}) {
        SCOPED_TRACE(static_cast<int>(method));
        TempFolder temp;
        const fs::path folder = OwnFolder(temp.path() / "Talvera");
        sheetwright::FileDescriptor own;
        ASSERT_TRUE(sheetwright::OpenOwnFolder(folder, own).Succeeded());
        sheetwright::PartialFile partial;
        ASSERT_EQ(partial.Create(own, "free.pdf"), 0);
        ASSERT_EQ(partial.Write("document", 8), 0);
        fs::remove(folder / partial.Name());
        WriteFile(folder / partial.Name(), "another's");
        EXPECT_EQ(partial.TakeName("free.pdf", method), ENOENT);
        EXPECT_FALSE(fs::exists(folder / "free.pdf"));
        EXPECT_EQ(ReadFile(folder / partial.Name()), "another's");
    }
}

// The same swap during a workbook build, when the build's first event lets
// it happen: the user's file is untouched and no workbook is published.
TEST(PartialDocumentAttack, ABuildWhosePartialNameBecomesALinkLeavesItsTargetAlone) {
    TempFolder temp;
    const fs::path folder = OwnFolder(temp.path() / "Sheetwright");
    const fs::path victim = temp.path() / "victim.xlsx";
    WriteFile(victim, "the user's own");
    PerformanceTable table;
    ASSERT_TRUE(sheetwright::FillDemonstrationTable(table).Succeeded());
    std::string hidden;
    table.AdviseProgress([&](std::int16_t&, std::string&) {
        if (!hidden.empty()) return;
        // The workbook's partial file, beside the writer's scratch folder.
        for (const std::string& file : FilesIn(folder)) {
            if (file.ends_with(".part")) hidden = file;
        }
        ASSERT_FALSE(hidden.empty());
        fs::remove(folder / hidden);
        fs::create_symlink(victim, folder / hidden);
    });
    fs::path written;
    const sheetwright::Status status = sheetwright::BuildWorkbook(table, folder, written);
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(status.Number, 75);
    EXPECT_EQ(status.Description.rfind("The file " + folder.string() + "/NCC-1701-D ", 0), 0u)
        << status.Description;
    EXPECT_EQ(ReadFile(victim), "the user's own");
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{hidden});
    EXPECT_TRUE(fs::is_symlink(folder / hidden));
}

// The folder moved away during a build and a link (or a new folder) put in
// its place: the workbook is not published where the path now leads, the
// user is told, and no partial file stays in the moved folder.
TEST(PartialDocumentAttack, AFolderSwappedDuringABuildLeavesNothingBehind) {
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link in its place" : "a new folder in its place");
        TempFolder temp;
        const fs::path folder = OwnFolder(temp.path() / "Sheetwright");
        const fs::path moved = temp.path() / "moved";
        const fs::path elsewhere = OwnFolder(temp.path() / "elsewhere");
        PerformanceTable table;
        ASSERT_TRUE(sheetwright::FillDemonstrationTable(table).Succeeded());
        bool swapped = false;
        table.AdviseProgress([&](std::int16_t&, std::string&) {
            if (swapped) return;
            fs::rename(folder, moved);
            if (link) {
                fs::create_directory_symlink(elsewhere, folder);
            } else {
                OwnFolder(folder);
            }
            swapped = true;
        });
        fs::path written;
        const sheetwright::Status status = sheetwright::BuildWorkbook(table, folder, written);
        EXPECT_TRUE(swapped);
        EXPECT_EQ(status.Number, 75);
        EXPECT_EQ(status.Description.rfind("The folder " + folder.string() +
                                               (link ? " cannot be used: it is a symbolic link"
                                                     : " was moved or replaced while the file "
                                                       "NCC-1701-D "),
                                           0),
                  0u)
            << status.Description;
        EXPECT_TRUE(written.empty());
        EXPECT_TRUE(fs::is_empty(moved));
        EXPECT_TRUE(fs::is_empty(elsewhere));
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

// A disk that fills while a document is written, at three points of a
// document of about 9 KB: every write after it fails with the reason, the
// document is never published, and its file goes.
TEST(PartialDocumentWrite, ADocumentCutShortIsNeverPublished) {
    TempFolder temp;
    const fs::path folder = OwnFolder(temp.path() / "Talvera");
    const std::string piece(1000, 'x');
    for (const rlim_t limit : {rlim_t{0}, rlim_t{4096}, rlim_t{8192}}) {
        SCOPED_TRACE(limit);
        std::string published;
        sheetwright::Status publishing;
        std::vector<sheetwright::Status> writes;
        {
            sheetwright::PartialDocument document(folder.string(), "Report", "pdf");
            ASSERT_TRUE(document.Created().Succeeded());
            {
                const test_support::FileSizeLimit full(limit);
                for (int i = 0; i < 9; ++i) {
                    writes.push_back(document.Write(piece));
                }
                publishing = document.Publish(published);
            }
        }
        const std::size_t whole = limit / piece.size();
        ASSERT_EQ(writes.size(), 9u);
        for (std::size_t i = 0; i < writes.size(); ++i) {
            EXPECT_EQ(writes[i].Failed(), i >= whole) << i;
        }
        EXPECT_EQ(publishing.Number, 75);
        EXPECT_NE(publishing.Description.find("File too large"), std::string::npos)
            << publishing.Description;
        EXPECT_NE(publishing.Description.find(folder.string() + "/Report "), std::string::npos)
            << publishing.Description;
        EXPECT_TRUE(published.empty());
        EXPECT_TRUE(fs::is_empty(folder));
    }
    // With room again the next document is whole.
    std::string published;
    {
        sheetwright::PartialDocument document(folder.string(), "Report", "pdf");
        for (int i = 0; i < 9; ++i) {
            ASSERT_TRUE(document.Write(piece).Succeeded());
        }
        ASSERT_TRUE(document.Publish(published).Succeeded());
    }
    EXPECT_EQ(fs::file_size(published), 9000u);
    EXPECT_EQ(FilesIn(folder).size(), 1u);
}

}  // namespace

namespace {

// The workbook folder is tried as a build would use it: made where missing
// and left empty when a workbook can be begun there; refused with error 75
// naming the folder and why where a build would fail for it.
TEST(WritableWorkbookFolder, IsTriedAsABuildWouldUseItAndLeftEmpty) {
    TempFolder temp;
    const fs::path documents = temp.path() / "documents";
    const fs::path file = temp.path() / "a file";
    std::ofstream(file) << "not a folder";
    const fs::path open_to_others = temp.path() / "open";
    fs::create_directories(open_to_others / "Sheetwright");
    fs::permissions(open_to_others / "Sheetwright", fs::perms::all);
    const struct {
        fs::path documents;
        std::string refusal;  // what the error names; empty: usable
    } cases[] = {{documents, ""},
                 {file, file.string()},
                 {open_to_others, (open_to_others / "Sheetwright").string()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documents.string());
        const ScopedVariable setting("XDG_DOCUMENTS_DIR", c.documents.c_str());
        std::string folder;
        const sheetwright::Status status = sheetwright::WritableWorkbookFolder(folder);
        if (c.refusal.empty()) {
            ASSERT_TRUE(status.Succeeded()) << status.Description;
            EXPECT_EQ(folder, (c.documents / "Sheetwright").string());
            EXPECT_TRUE(fs::is_empty(folder));
            continue;
        }
        EXPECT_EQ(status.Number, 75);
        EXPECT_NE(status.Description.find(c.refusal), std::string::npos) << status.Description;
        EXPECT_TRUE(folder.empty());
    }
}

}  // namespace
