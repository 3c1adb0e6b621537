// Where a built workbook goes: the folder the desktop calls Documents, and
// a name made from the table's caption and the time of the build that no
// other file carries, taken only when the workbook is complete.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

namespace sheetwright {

// The environment the documents folder is found from.
struct DesktopEnvironment {
    std::string documents;   // XDG_DOCUMENTS_DIR
    std::string configHome;  // XDG_CONFIG_HOME
    std::string home;        // HOME
};

DesktopEnvironment CurrentDesktopEnvironment();

// XDG_DOCUMENTS_DIR when set; else the XDG_DOCUMENTS_DIR line of
// user-dirs.dirs in the configuration folder (XDG_CONFIG_HOME, else
// ~/.config), "$HOME" expanded; else ~/Documents. Empty without any.
std::filesystem::path DocumentsFolder(const DesktopEnvironment& environment);

// The Sheetwright folder in the documents folder, else in the temporary
// folder.
std::filesystem::path WorkbookFolder();

// The caption as a file name holds it: as typed (UTF-8, else Latin-1),
// with "_" for "/", control characters and a leading point, cut to 64 bytes
// at a whole character; "Table" when nothing is left.
std::string FileNameStem(const std::string& caption);

// "<caption> <yyyymmdd-hhnnss>.xlsx" in folder: the first name a workbook
// built at when tries.
std::filesystem::path NewWorkbookPath(const std::filesystem::path& folder,
                                      const std::string& caption, const std::tm& when);

// The ways of moving a file onto a name only when no file holds it, in the
// order tried: a rename that refuses a taken name, for file systems without
// one a second link, for those without links claiming the name by creating
// it first.
enum class MoveMethod { kRefusingRename, kLink, kClaimedName };

// Moves from to to by method, or by a later one where the file system
// lacks it; 0 or the errno of the failure (EEXIST when to is taken, which
// then keeps its file and from stays).
int MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                         MoveMethod method = MoveMethod::kRefusingRename);

// Moves the complete file at partial to wanted or, when a file (even one
// appearing meanwhile) holds that name, to the first free of "<stem> (2)",
// "<stem> (3)", ... beside it. No file is ever replaced. published receives
// the name taken; on failure partial stays where it is.
std::error_code PublishWorkbook(const std::filesystem::path& partial,
                                const std::filesystem::path& wanted,
                                std::filesystem::path& published);

}  // namespace sheetwright
