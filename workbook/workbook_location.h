// Where a built workbook or other document goes: the folder the desktop
// calls Documents, and a name made from a caption and the time that no
// other file carries, taken only when the file is complete.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "sheetwright/documents.h"
#include "sheetwright/status.h"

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
// ~/.config), "$HOME" expanded; else ~/Documents. Empty without any. A
// setting holding a control character is refused (error 75 naming it): the
// system would see a different folder from the one named.
Status DocumentsFolder(const DesktopEnvironment& environment, std::filesystem::path& documents);

// The folder workbooks go to: Sheetwright in the documents folder.
Status WorkbookFolder(std::filesystem::path& folder);

// folder and the folders above it, made where missing; error 75 naming it.
Status MakeFolder(const std::filesystem::path& folder);

// "<FileNameStem(caption)> <yyyymmdd-hhnnss>.<extension>" in folder: the
// first name a document begun at when tries.
std::filesystem::path NewDocumentPath(const std::filesystem::path& folder,
                                      const std::string& caption, const std::string& extension,
                                      const std::tm& when);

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
std::error_code PublishFile(const std::filesystem::path& partial,
                            const std::filesystem::path& wanted,
                            std::filesystem::path& published);

// A file being written before it takes its name: new, empty and hidden
// beside that name, named for it, the process, the thread and an
// unpredictable part, created exclusively so that it is this owner's
// alone. It is held open, so no other file can take its identity.
class PartialFile {
  public:
    PartialFile() = default;
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // Makes the file for wanted; 0 or the errno.
    int Create(const std::filesystem::path& wanted);
    const std::filesystem::path& Path() const { return path_; }
    // Removes the file when its path still names it: never a folder or a
    // file another put there.
    void Remove() const;

  private:
    std::filesystem::path path_;
    int descriptor_ = -1;
};

}  // namespace sheetwright
