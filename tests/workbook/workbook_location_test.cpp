// Where workbooks go: the documents folder as the desktop names it, file
// names from captions as typed, and names already taken, also by another
// process publishing at the same moment.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/scoped_variable.h"
#include "demo_table.h"
#include "own_folder.h"
#include "partial_file.h"
#include "sheetwright/documents.h"
#include "table_fixture.h"
#include "workbook_build.h"
#include "workbook_location.h"
#include "workbook_reading.h"

namespace {

using namespace workbook_test;
using sheetwright::DesktopEnvironment;
using sheetwright::DocumentsFolder;
namespace fs = std::filesystem;

// Each case hands DocumentsFolder its own DesktopEnvironment, given in the order documents
// variable, configuration folder, home, so the process's real settings play no part. Only the
// files under config and home are real.
TEST(WorkbookLocation, FindsTheDocumentsFolderAsTheDesktopNamesIt) {
    TempFolder temp;
    const std::string home = (temp.path() / "home").string();
    const std::string config = (temp.path() / "config").string();
    // A home named but never made: no home at all.
    const std::string missing = (temp.path() / "gone" / "home").string();
    struct Case {
        const char* what;
        DesktopEnvironment environment;
        std::string userDirs;  // written to <config>/user-dirs.dirs ("" none)
        std::string homeUserDirs;  // written to <home>/.config/user-dirs.dirs
        fs::path expected;
    };
    // The expected paths show the order of choice: an absolute variable, then the file, then
    // ~/Documents, then nothing. In the case of other forms each of the five lines is passed over:
    // one without quotes, one relative, one commented out, one with a longer name, one with braces
    // around HOME. So the answer is home + "/Documents". The expected home + "/" keeps its slash,
    // as fs::path counts a path with a trailing slash as different from one without.
    const std::vector<Case> cases{
        {"the variable first", {"/data/docs", config, home},
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "", "/data/docs"},
        {"$HOME expanded in the configuration folder's file", {"", config, home},
         "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "", home + "/Dokumente"},
        {"an absolute folder with blanks, escapes, blanks around =", {"", config, home},
         "  XDG_DOCUMENTS_DIR = \"/srv/Mes \\\"documents\\\"\"  \n", "",
         "/srv/Mes \"documents\""},
        {"the last line naming it", {"", config, home},
         "XDG_DOCUMENTS_DIR=\"/first\"\nXDG_DOCUMENTS_DIR=\"$HOME/\"\n", "", home + "/"},
        {"~/.config without XDG_CONFIG_HOME", {"", "", home}, "",
         "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n", home + "/Documenti"},
        {"a relative XDG_CONFIG_HOME is not used", {"", "config", home}, "",
         "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n", home + "/Documenti"},
        {"lines of other forms skipped", {"", config, home},
         "XDG_DOCUMENTS_DIR=Docs\nXDG_DOCUMENTS_DIR=\"Docs\"\n#XDG_DOCUMENTS_DIR=\"/x\"\n"
         "XDG_DOCUMENTS_DIRS=\"/y\"\nXDG_DOCUMENTS_DIR=\"${HOME}/z\"\n",
         "", home + "/Documents"},
        {"neither: ~/Documents", {"", config, home}, "", "", home + "/Documents"},
        {"no home at all", {"", "", ""}, "", "", ""},
        // Relative settings would lead wherever the program was started.
        {"a relative documents variable is not used", {"~/Documents", config, home}, "", "",
         home + "/Documents"},
        {"a relative documents variable gives way to the file", {"Docs", config, home},
         "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "", "/srv/docs"},
        {"a relative home is no home", {"", "", "home"}, "", "", ""},
        {"nor is it expanded in the file", {"", config, "home"},
         "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "", ""},
        {"a home that does not exist is no home", {"", "", missing}, "", "", ""},
        {"nor is it expanded", {"", config, missing}, "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "",
         ""},
        {"an absolute folder of the file without a home", {"", config, missing},
         "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "", "/srv/docs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A user-dirs.dirs left by the case before would answer for this one, so both folders
        // start anew. Home has to exist again, since a missing home counts as none; the
        // configuration folder stays missing unless the case writes its file.
        fs::remove_all(config);
        fs::remove_all(home);
        fs::create_directories(home);
        // An empty string means no file at all, not an empty one.
        if (!c.userDirs.empty()) {
            WriteFile(fs::path(config) / "user-dirs.dirs", c.userDirs);
        }
        if (!c.homeUserDirs.empty()) {
            WriteFile(fs::path(home) / ".config" / "user-dirs.dirs", c.homeUserDirs);
        }
        fs::path documents;
        // Finding no folder is no error: the call succeeds and leaves the path empty, as the cases
        // without a home expect.
        EXPECT_TRUE(DocumentsFolder(c.environment, documents).Succeeded());
        EXPECT_EQ(documents, c.expected);
        // The parent of the missing home. Looking for a folder must not make one.
        EXPECT_FALSE(fs::exists(temp.path() / "gone"));
    }
}

// The settings a build finds no usable folder in: the workbook goes to the
// temporary folder, and nothing is made where a relative setting or a
// missing home would lead.
TEST(WorkbookLocation, RelativeSettingsAndAMissingHomeLeadToTheTemporaryFolder) {
    TempFolder temp;
    const fs::path tmp = temp.path() / "tmp";
    fs::create_directories(tmp);
    // Relative to the folder the test runs in: a name of its own there.
    const std::string relative = "relative-" + temp.path().filename().string();
    const fs::path missing = temp.path() / "gone" / "home";
    // For the two pointers nullptr unsets the variable; for home an empty string does, turned into
    // nullptr where the variable is set.
    struct Case {
        const char* what;
        const char* documents;
        const char* config;
        std::string home;
    };
    // The last case keeps pointers into relative, which must therefore outlive this table and stay
    // unmodified.
    const std::vector<Case> cases{
        {"a home that does not exist", nullptr, nullptr, missing.string()},
        {"a relative home", nullptr, nullptr, relative},
        {"a literal ~/Documents without a home", "~/Documents", nullptr, ""},
        {"a relative documents setting and configuration folder", relative.c_str(),
         relative.c_str(), missing.string()},
    };
    // The working folder may already hold an entry named "~". Its state is noted before the builds
    // and compared after each, instead of demanding that there be none.
    const bool tilde = fs::exists("~");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the workbook of an earlier case would satisfy the checks below even if this
        // build wrote elsewhere.
        fs::remove_all(tmp / "Sheetwright");
        using test_support::ScopedVariable;
        // The four variables are named locals because they have to stand while the build runs; an
        // unnamed temporary would end at its own semicolon.
        const ScopedVariable documents("XDG_DOCUMENTS_DIR", c.documents);
        const ScopedVariable config("XDG_CONFIG_HOME", c.config);
        const ScopedVariable home("HOME", c.home.empty() ? nullptr : c.home.c_str());
        const ScopedVariable temporary("TMPDIR", tmp.c_str());
        PerformanceTable table;
        ASSERT_TRUE(table.DemoData().Succeeded());
        const sheetwright::Status status = table.BuildAndDisplayWorkbook(false, "Excel Sheetwright");
        EXPECT_TRUE(status.Succeeded()) << status.Description;
        // Asserted, since the directory_iterator on the next line throws when the folder is
        // missing.
        ASSERT_TRUE(fs::is_directory(tmp / "Sheetwright"));
        EXPECT_EQ(fs::directory_iterator(tmp / "Sheetwright")->path().extension(), ".xlsx");
        EXPECT_FALSE(fs::exists(temp.path() / "gone"));
        // A relative setting taken at its word would make this folder in the directory the test
        // was started from.
        EXPECT_FALSE(fs::exists(relative));
        EXPECT_EQ(fs::exists("~"), tilde);
    }
}

using test_support::ScopedVariable;

// Goes through the real environment variables, unlike the table of cases for DocumentsFolder.
// Nothing here makes the documents folder or its Sheetwright subfolder, so finding the directory
// afterwards shows that WorkbookFolder makes what it names.
TEST(WorkbookLocation, WorkbooksGoToSheetwrightInTheFolderTheUserDirsFileNames) {
    TempFolder temp;
    WriteFile(temp.path() / "config" / "user-dirs.dirs",
              "XDG_DOCUMENTS_DIR=\"$HOME/Documents \xC3\xA0 moi\"\n");
    // Unset because an absolute value here would win over the file.
    const ScopedVariable documents("XDG_DOCUMENTS_DIR", nullptr);
    const ScopedVariable config("XDG_CONFIG_HOME", (temp.path() / "config").c_str());
    const ScopedVariable home("HOME", temp.path().c_str());
    fs::path folder;
    ASSERT_TRUE(sheetwright::WorkbookFolder(folder).Succeeded());
    EXPECT_EQ(folder, temp.path() / "Documents \xC3\xA0 moi" / "Sheetwright");
    EXPECT_TRUE(fs::is_directory(folder));
}

// FileNameStem replaces a slash, a control character or a leading dot with an underscore, drops
// outer blanks and falls back to "Table" when nothing is left. Characters that only other systems
// forbid, such as the colon or the asterisk, stay.
TEST(WorkbookLocation, FileNamesKeepTheCaptionAsTypedButWhatANameCannotHold) {
    const std::string e = "\xC3\xA9";  // two bytes
    std::string thirty;
    for (int i = 0; i < 30; ++i) {
        thirty += e;
    }
    // In the length cases thirty is 60 bytes: the two-byte letter makes 62, and the three-byte
    // euro sign would make 65, so the cut falls at 62. Sixty x and four blanks fill 64 bytes, the
    // y is cut off and the blanks now at the end go too, leaving 60. The string with a NUL needs
    // its length, 12; its bytes C2 85 are one character and give one underscore. Literals are
    // split where a following letter would be read as part of the hex escape.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Bank/Turn \xC2\xB0 X", "Bank_Turn \xC2\xB0 X"},
        {"H\xC3\xB6he \xC3\xBC" "ber NN", "H\xC3\xB6he \xC3\xBC" "ber NN"},
        {"\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9B\xA9 C:\\x*?<>|\"'", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9B\xA9 C:\\x*?<>|\"'"},
        {std::string("a\x01" "b\tc\x7F" "d\xC2\x85" "e\0f", 12), "a_b_c_d_e_f"},
        {".hidden", "_hidden"},
        {"  ..x  ", "_.x"},
        {"\xC4rger", "\xC3\x84rger"},  // Latin-1
        {"", "Table"},
        {"   ", "Table"},
        // 64 bytes at most, cut before a character that would pass them.
        {thirty + "\xC3\xBC\xE2\x82\xAC tail", thirty + "\xC3\xBC"},
        {std::string(63, 'x') + "\xE2\x82\xAC", std::string(63, 'x')},
        {std::string(60, 'x') + "    y", std::string(60, 'x')},
    };
    for (const auto& [caption, stem] : cases) {
        EXPECT_EQ(sheetwright::FileNameStem(caption), stem) << caption;
    }
    // A tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026 and the
    // stamp reads 20261213-011502.
    std::tm when{};
    when.tm_year = 2026 - 1900, when.tm_mon = 11, when.tm_mday = 13;
    when.tm_hour = 1, when.tm_min = 15, when.tm_sec = 2;
    // The slash in the caption must not add a folder level: the result is one name directly under
    // /w.
    EXPECT_EQ(sheetwright::NewDocumentPath("/w", "Bank/Turn \xC2\xB0 X", "xlsx", when),
              fs::path("/w/Bank_Turn \xC2\xB0 X 20261213-011502.xlsx"));
}

// The folder, held open as a document's folder is.
sheetwright::FileDescriptor OwnFolder(const fs::path& folder) {
    // The check is an EXPECT because ASSERT can only be used in a function returning void. After a
    // failure the caller goes on with whatever descriptor is here, and its own checks follow.
    sheetwright::FileDescriptor own;
    EXPECT_TRUE(sheetwright::OpenOwnFolder(folder, own).Succeeded()) << folder;
    return own;
}

// The contents are written under a hidden partial name first; Publish then tries the wanted name,
// (2), (3) and so on until one is free. With the plain name, (2) and (3) held, the workbook lands
// at (4).
TEST(WorkbookLocation, ANameAlreadyTakenKeepsItsFileAndTheWorkbookTakesTheNextSerial) {
    TempFolder folder;
    const std::string wanted = "Table 20261213-011502.xlsx";
    WriteFile(folder.path() / wanted, "someone else's");
    WriteFile(folder.path() / "Table 20261213-011502 (2).xlsx", "another");
    // A link to nowhere also holds its name.
    fs::create_symlink(folder.path() / "nowhere", folder.path() / "Table 20261213-011502 (3).xlsx");
    const sheetwright::FileDescriptor own = OwnFolder(folder.path());
    sheetwright::PartialFile partial;
    ASSERT_EQ(partial.Create(own, wanted), 0);
    // The length is passed explicitly: eight bytes, without the terminating NUL.
    ASSERT_EQ(partial.Write("workbook", 8), 0);
    std::string published;
    ASSERT_EQ(partial.Publish(wanted, published), 0);
    EXPECT_EQ(published, "Table 20261213-011502 (4).xlsx");
    EXPECT_EQ(ReadFile(folder.path() / published), "workbook");
    EXPECT_EQ(ReadFile(folder.path() / wanted), "someone else's");
    EXPECT_EQ(ReadFile(folder.path() / "Table 20261213-011502 (2).xlsx"), "another");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "Table 20261213-011502 (3).xlsx"));
    // Had the workbook been written through the dangling link, its target would now exist.
    EXPECT_FALSE(fs::exists(folder.path() / "nowhere"));
    EXPECT_FALSE(fs::exists(folder.path() / partial.Name()));
    // The two files written above, the link and the new workbook. Files also lists hidden names,
    // so a partial file left behind would make five.
    EXPECT_EQ(folder.Files().size(), 4u);

    // A name the folder cannot take: the error, and the file keeps its
    // hidden name.
    sheetwright::PartialFile refused;
    // A short name here lets Create succeed, so that the failure can only come from Publish with
    // its name of 305 bytes.
    ASSERT_EQ(refused.Create(own, "T.xlsx"), 0);
    EXPECT_EQ(refused.Publish(std::string(300, 'x') + ".xlsx", published), ENAMETOOLONG);
    EXPECT_TRUE(fs::is_regular_file(folder.path() / refused.Name()));
}

// Publish takes no method, so TakeName is called directly with each one. All three must keep the
// same promise: EEXIST and nothing altered for a taken name, a complete move for a free one.
TEST(WorkbookLocation, EveryWayOfNamingRefusesATakenNameAndTakesAFreeOne) {
    using sheetwright::NamingMethod;
    for (const NamingMethod method :
         {NamingMethod::kLink, NamingMethod::kRefusingRename, NamingMethod::kClaimedName}) {
        // A scoped enumeration has no stream output of its own, hence the number.
        SCOPED_TRACE(static_cast<int>(method));
        TempFolder folder;
        const fs::path taken = folder.path() / "taken.xlsx";
        const fs::path free = folder.path() / "free.xlsx";
        WriteFile(taken, "kept");
        sheetwright::PartialFile partial;
        ASSERT_EQ(partial.Create(OwnFolder(folder.path()), "free.xlsx"), 0);
        ASSERT_EQ(partial.Write("workbook", 8), 0);
        // A refusal must leave the partial file whole under its hidden name, because the same
        // object tries the next name below.
        EXPECT_EQ(partial.TakeName("taken.xlsx", method), EEXIST);
        EXPECT_EQ(ReadFile(taken), "kept");
        EXPECT_EQ(ReadFile(folder.path() / partial.Name()), "workbook");
        EXPECT_EQ(partial.TakeName("free.xlsx", method), 0);
        EXPECT_EQ(ReadFile(free), "workbook");
        EXPECT_FALSE(fs::exists(folder.path() / partial.Name()));
        // Only taken.xlsx and free.xlsx: no method may leave a helper entry behind.
        EXPECT_EQ(folder.Files().size(), 2u);
    }
}

// Runs each of count child processes, released together, and waits for
// all; true when every one exited with 0.
template <typename Work>
bool RunTogether(int count, Work work) {
    // The pipe serves as a starting gate and carries no data. Children block reading it until
    // every write end is closed, which happens when the parent closes its own after the last fork.
    int gate[2];
    if (pipe(gate) != 0) {
        return false;
    }
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            // Each child inherits a copy of the write end. While one stays open, no read sees the
            // end of the pipe, and the children would wait forever.
            close(gate[1]);
            char released;
            const bool go = read(gate[0], &released, 1) == 0;  // the parent closed the gate
            // _exit ends the child at once, without the destructors of the test it was copied
            // from, which would act on the parent's folder, and without flushing output buffered
            // before the fork.
            _exit(go && work(i) ? 0 : 1);
        }
        children.push_back(child);
    }
    close(gate[0]);
    // This close is the release.
    close(gate[1]);
    bool all = true;
    for (const pid_t child : children) {
        int status = 0;
        // all stands last so that waitpid runs for each child even after one has failed; put
        // first, it would skip the rest and leave them unreaped. A child killed by a signal fails
        // WIFEXITED and counts as a failure.
        all = waitpid(child, &status, 0) == child && WIFEXITED(status) &&
              WEXITSTATUS(status) == 0 && all;
    }
    return all;
}

// Eight children compete for a name that is taken from the start, so each has to move on to a
// serial while the others do the same.
TEST(WorkbookLocation, ProcessesPublishingUnderOneNameAtOnceKeepEveryWorkbook) {
    TempFolder folder;
    const fs::path wanted = folder.path() / "Race 20261213-011502.xlsx";
    WriteFile(wanted, "first");
    constexpr int kProcesses = 8;
    ASSERT_TRUE(RunTogether(kProcesses, [&](int i) {
        sheetwright::PartialFile partial;
        const std::string contents = "workbook " + std::to_string(i);
        std::string published;
        // The outcome travels in the exit status, since a failure recorded by the test framework
        // inside a child never reaches the parent's results.
        return partial.Create(OwnFolder(folder.path()), wanted.filename().string()) == 0 &&
               partial.Write(contents.data(), contents.size()) == 0 &&
               partial.Publish(wanted.filename().string(), published) == 0;
    }));
    // A set, so that two files with equal contents count once. Nine names alone would not show
    // that each process's own text survived; nine different contents do.
    std::set<std::string> contents;
    for (const std::string& name : folder.Files()) {
        contents.insert(ReadFile(folder.path() / name));
    }
    EXPECT_EQ(folder.Files().size(), kProcesses + 1u);
    EXPECT_EQ(contents.size(), kProcesses + 1u);
    EXPECT_EQ(ReadFile(wanted), "first");
}

// Whole builds this time, 4 processes with 3 each, so 12 workbooks. Builds of one caption within
// the same second want the same name, as the stamp goes no finer.
TEST(WorkbookLocation, ProcessesBuildingOneCaptionTogetherKeepEveryWorkbook) {
    TempFolder folder;
    constexpr int kProcesses = 4;
    constexpr int kBuildsEach = 3;
    ASSERT_TRUE(RunTogether(kProcesses, [&](int) {
        PerformanceTable table;
        if (sheetwright::FillDemonstrationTable(table).Failed()) {
            return false;
        }
        for (int build = 0; build < kBuildsEach; ++build) {
            fs::path written;
            if (sheetwright::BuildWorkbook(table, folder.path(), written).Failed() ||
                written.empty()) {
                return false;
            }
        }
        return true;
    }));
    const std::vector<std::string> files = folder.Files();
    ASSERT_EQ(files.size(), static_cast<std::size_t>(kProcesses * kBuildsEach));
    for (const std::string& name : files) {
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix.
        EXPECT_EQ(name.rfind("NCC-1701-D ", 0), 0u) << name;
        // Reading each workbook back and counting its sheets shows it is complete, which a file's
        // mere presence would not.
        EXPECT_EQ(ReadWorkbook((folder.path() / name).string()).sheets.size(), 7u) << name;
    }
}

// The environment a build finds its folder from, for one test: the
// documents setting, the configuration folder, the home and the
// temporary folder (nullptr unsets).
struct ScopedDesktop {
    ScopedDesktop(const char* documents, const char* config, const char* home, const char* temp)
        : documents_("XDG_DOCUMENTS_DIR", documents),
          config_("XDG_CONFIG_HOME", config),
          home_("HOME", home),
          temp_("TMPDIR", temp) {}

  private:
    ScopedVariable documents_, config_, home_, temp_;
};

// Builds the demonstration table through its interface, as a client does.
sheetwright::Status BuildDemonstration() {
    // The status is returned unchecked, as several callers expect the build to fail and look at
    // its number and description.
    PerformanceTable table;
    EXPECT_TRUE(table.DemoData().Succeeded());
    return table.BuildAndDisplayWorkbook(false, "Excel Sheetwright");
}

// The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative there
// and pass for control characters.
bool HoldsControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20u; });
}

// A refusal has four parts: the number 75, a description naming the setting at fault, no raw
// control character repeated in that description, and an emptied result path.
TEST(WorkbookLocation, RefusesAFolderSettingHoldingAControlCharacterNamingTheSetting) {
    TempFolder temp;
    const std::string home = temp.path().string();
    const std::string config = (temp.path() / "config").string();
    struct Case {
        const char* what;
        DesktopEnvironment environment;
        std::string userDirs;
        // The wording after the name tells the sources apart: "of" for a value read from the
        // user-dirs file, "holds" for one taken from the variable itself.
        const char* setting;  // named in the error
    };
    // The first case gives its length, 45, because a string made from the bare literal would end
    // at the NUL, after 32 bytes.
    const std::vector<Case> cases{
        {"NUL in the file", {"", config, home},
         std::string("XDG_DOCUMENTS_DIR=\"$HOME/Reports\0/Documents\"\n", 45),
         "XDG_DOCUMENTS_DIR of "},
        {"escape in the file", {"", config, home}, "XDG_DOCUMENTS_DIR=\"/srv/a\x1B[2Jb\"\n",
         "XDG_DOCUMENTS_DIR of "},
        {"C1 control in the file", {"", config, home}, "XDG_DOCUMENTS_DIR=\"/srv/a\xC2\x85\"\n",
         "XDG_DOCUMENTS_DIR of "},
        {"tab in the variable", {"/srv/a\tb", config, home}, "", "XDG_DOCUMENTS_DIR holds"},
        {"line feed in the home", {"", "", home + "\n"}, "", "HOME holds"},
        {"control in the configuration folder", {"", config + "\x7F", home}, "",
         "XDG_CONFIG_HOME holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(config);
        if (!c.userDirs.empty()) {
            WriteFile(fs::path(config) / "user-dirs.dirs", c.userDirs);
        }
        // Starts non-empty so that the last check proves the call cleared it, not that it was
        // never touched.
        fs::path documents = "/unchanged";
        const sheetwright::Status status = DocumentsFolder(c.environment, documents);
        EXPECT_EQ(status.Number, 75);
        EXPECT_NE(status.Description.find(c.setting), std::string::npos) << status.Description;
        EXPECT_NE(status.Description.find("control character"), std::string::npos);
        EXPECT_FALSE(HoldsControlCharacter(status.Description)) << status.Description;
        EXPECT_TRUE(documents.empty());
    }
}

// The system would see the folder cut at the NUL, the user's own ~/Reports:
// the build is refused and that folder stays, as does everything in home.
TEST(WorkbookLocation, ANulInTheDocumentsSettingLeavesTheFolderItCutsToAlone) {
    TempFolder temp;
    fs::create_directories(temp.path() / "Reports");
    WriteFile(temp.path() / ".config" / "user-dirs.dirs",
              std::string("XDG_DOCUMENTS_DIR=\"$HOME/Reports\0/Documents\"\n", 45));
    // With the documents and configuration variables unset, the file just written under .config in
    // this home is the one that applies.
    const ScopedDesktop desktop(nullptr, nullptr, temp.path().c_str(), nullptr);
    const sheetwright::Status status = BuildDemonstration();
    EXPECT_EQ(status.Number, 75);
    EXPECT_NE(status.Description.find("XDG_DOCUMENTS_DIR"), std::string::npos);
    EXPECT_EQ(status.Description.find('\0'), std::string::npos);
    EXPECT_TRUE(fs::is_directory(temp.path() / "Reports"));
    EXPECT_TRUE(fs::is_empty(temp.path() / "Reports"));
    // Sorted because a directory is listed in no particular order.
    std::vector<std::string> files = temp.Files();
    std::sort(files.begin(), files.end());
    // Neither a Documents nor a Sheetwright folder has appeared: a refused setting does not fall
    // back to another place.
    EXPECT_EQ(files, (std::vector<std::string>{".config", "Reports"}));
}

// Without a home the temporary folder takes the workbooks; one that cannot
// be had is an error naming it, never an exception.
TEST(WorkbookLocation, WithoutAHomeTheTemporaryFolderIsUsedOrNamedInTheError) {
    TempFolder temp;
    WriteFile(temp.path() / "file", "x");
    const std::string missing = (temp.path() / "missing").string();
    const std::string file = (temp.path() / "file").string();
    // Two ways of being unusable: a path that does not exist and one that is a regular file.
    for (const std::string& folder : {missing, file}) {
        const ScopedDesktop desktop(nullptr, nullptr, nullptr, folder.c_str());
        const sheetwright::Status status = BuildDemonstration();
        EXPECT_EQ(status.Number, 75) << folder;
        // The text up to the colon is fixed; the reason after it differs between the two cases and
        // is left open.
        EXPECT_NE(status.Description.find("The temporary folder " + folder + " cannot be used: "),
                  std::string::npos)
            << status.Description;
    }
    const ScopedDesktop desktop(nullptr, nullptr, nullptr, temp.path().c_str());
    ASSERT_TRUE(BuildDemonstration().Succeeded());
    EXPECT_EQ(fs::directory_iterator(temp.path() / "Sheetwright")->path().extension(), ".xlsx");
}

// A library a client may call from several threads: builds of one caption
// at once each get their own partial file and their own complete workbook.
TEST(WorkbookLocation, ThreadsBuildingOneCaptionTogetherKeepEveryWorkbook) {
    TempFolder folder;
    constexpr int kThreads = 8;
    // Sized before the threads start and never resized, so the reference each thread holds to its
    // own element stays valid and no two threads write the same one.
    std::vector<sheetwright::Status> statuses(kThreads);
    {
        // The inner block is the wait: a jthread joins when destroyed, so every thread is done
        // before the statuses and the folder are read.
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            // The element is bound when the lambda is made. Capturing i by reference instead would
            // let a thread see a later value of the loop counter.
            threads.emplace_back([&folder, &status = statuses[static_cast<std::size_t>(i)]] {
                PerformanceTable table;
                status = sheetwright::FillDemonstrationTable(table);
                fs::path written;
                // Keeps the first failure: a table that could not be filled is not built, and its
                // status is the one reported.
                if (status.Succeeded()) {
                    status = sheetwright::BuildWorkbook(table, folder.path(), written);
                }
            });
        }
    }
    for (const sheetwright::Status& status : statuses) {
        EXPECT_TRUE(status.Succeeded()) << status.Description;
    }
    const std::vector<std::string> files = folder.Files();
    ASSERT_EQ(files.size(), static_cast<std::size_t>(kThreads));
    for (const std::string& name : files) {
        EXPECT_EQ(ReadWorkbook((folder.path() / name).string()).sheets.size(), 7u) << name;
    }
}

// A partial file is made anew for each build, and only that very file is
// ever removed: not a folder or a file another put under its name.
TEST(WorkbookLocation, APartialFileIsTheBuildsOwnAndOnlyItIsRemoved) {
    TempFolder folder;
    const std::string wanted = "T 20261213-011502.xlsx";
    const sheetwright::FileDescriptor own = OwnFolder(folder.path());
    // All three rounds ask for the same wanted name, so three entries here mean that each partial
    // file got a name of its own.
    std::set<std::string> partials;
    for (int i = 0; i < 3; ++i) {
        sheetwright::PartialFile file;
        ASSERT_EQ(file.Create(own, wanted), 0);
        const fs::path partial = folder.path() / file.Name();
        // The leading dot hides the file; the part after the second dot is what differs between
        // builds.
        EXPECT_EQ(file.Name().rfind("." + wanted + ".", 0), 0u);
        EXPECT_EQ(fs::file_size(partial), 0u);
        partials.insert(file.Name());
        // In rounds 1 and 2 something else now stands under the very same name, so Remove cannot
        // go by the name alone.
        switch (i) {
            case 0: break;  // still its own: removed
            case 1:
                fs::remove(partial);
                fs::create_directory(partial);
                break;
            case 2:
                fs::remove(partial);
                WriteFile(partial, "another's");
                break;
        }
        file.Remove();
        // Gone in round 0 only; the folder and the other's file stay.
        EXPECT_EQ(fs::exists(partial), i != 0) << i;
    }
    EXPECT_EQ(partials.size(), 3u);
    // Counted after each object has also been destroyed, so destruction has spared the two
    // replacements as well.
    EXPECT_EQ(folder.Files().size(), 2u);

    // Where the folder cannot take one: the error, and nothing made.
    sheetwright::PartialFile file;
    // The hidden name is longer still than the 305 bytes asked for, so here it is Create that
    // already fails.
    EXPECT_EQ(file.Create(own, std::string(300, 'x') + ".xlsx"), ENAMETOOLONG);
    EXPECT_EQ(folder.Files().size(), 2u);
}

}  // namespace
