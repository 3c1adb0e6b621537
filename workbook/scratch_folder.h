// A hidden folder of the build's own beside the workbook, for the writer's
// scratch files, removed with everything in it when the build ends. The
// writer removes each scratch file's name while it still writes the file,
// but a file system through FUSE keeps such a file under another hidden
// name, which some (FAT) never remove: whatever is left goes with the
// folder.
#pragma once

#include <string>

#include "own_folder.h"

namespace sheetwright {

// The stem of the folder's hidden name (see UniqueHiddenName).
inline constexpr const char* kScratchStem = "scratch";

// Removes the folder name in parent, held open as folder, with the files
// in it: only while name still names that folder.
void RemoveScratchFolder(const FileDescriptor& parent, const std::string& name,
                         const FileDescriptor& folder);

class ScratchFolder {
  public:
    // Makes the folder in folder (held open as parent, whose path is
    // folderPath), held (HoldExclusively) while the build runs; 0 or the
    // errno.
    int Make(const FileDescriptor& parent, const std::string& folderPath);
    ~ScratchFolder();
    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Its path, for the writer.
    const std::string& Path() const { return path_; }

  private:
    FileDescriptor parent_;
    FileDescriptor folder_;
    std::string name_;
    std::string path_;
};

}  // namespace sheetwright
