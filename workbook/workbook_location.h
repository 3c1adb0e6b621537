// Where a built workbook or other document goes: the folder the desktop
// calls Documents, and a name made from a caption and the time that no
// other file carries, taken only when the file is complete.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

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
// relative path in any of these settings is not used, as the desktop's own
// rule has it (it would lead wherever the program was started), and a home
// that is no existing folder is no home: nothing is made in its name. A
// setting holding a control character is refused (error 75 naming it): the
// system would see a different folder from the one named.
Status DocumentsFolder(const DesktopEnvironment& environment, std::filesystem::path& documents);

// The extension of a workbook's file.
inline constexpr const char* kWorkbookExtension = "xlsx";

// The folder workbooks go to: Sheetwright in the documents folder.
Status WorkbookFolder(std::filesystem::path& folder);

// folder and the folders above it, made where missing, folder itself for
// the user alone; error 75 naming it.
Status MakeFolder(const std::filesystem::path& folder);

// The characters a name may not hold on the file systems made for Windows
// (FAT, exFAT, NTFS), beside "/" and the controls no name here holds.
inline constexpr const char* kRefusedByWindowsFileSystems = "\\:*?\"<>|";

// name with "_" for each character such file systems refuse.
std::string PortableFileName(const std::string& name);

// "<FileNameStem(caption)> <yyyymmdd-hhnnss>.<extension>" in folder: the
// first name a document begun at when tries.
std::filesystem::path NewDocumentPath(const std::filesystem::path& folder,
                                      const std::string& caption, const std::string& extension,
                                      const std::tm& when);

}  // namespace sheetwright
