// A document's file while it is written: made hidden and exclusively in a
// folder held open, written only through its own descriptor, and given its
// name by a link to that very file, never over another file. Its hidden
// name is never followed: whatever takes that name meanwhile is neither
// written, published nor removed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "own_folder.h"

namespace sheetwright {

// "." stem, the process, the thread, an unpredictable part and ending: a
// hidden name no other writer can foresee.
std::string UniqueHiddenName(const std::string& stem, const char* ending);
// Whether name is one UniqueHiddenName makes with ending, for stem or, when
// stem is empty, for any stem.
bool IsUniqueHiddenName(std::string_view name, std::string_view stem, std::string_view ending);

// Takes the lock a build holds on each hidden file and folder of its own
// while it runs (released when the descriptor closes, also when the process
// is killed), without waiting; 0, EWOULDBLOCK when another holds it, or the
// errno. A later build removes only hidden files nobody holds.
int HoldExclusively(int descriptor);

// The ways of giving the file its name only when no file holds it, in the
// order tried: a second link to the file held open; for file systems
// without links, a rename of its hidden name that refuses a taken name; for
// those without that either, claiming the name by creating it first.
enum class NamingMethod { kLink, kRefusingRename, kClaimedName };

class PartialFile {
  public:
    PartialFile() = default;
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // Makes the file for wanted, a name in folder: new, empty and hidden
    // beside it, named for it, the process, the thread and an unpredictable
    // part, and held (HoldExclusively) while it is open; 0 or the errno.
    int Create(const FileDescriptor& folder, const std::string& wanted);
    // Its hidden name in the folder.
    const std::string& Name() const { return name_; }
    // The folder it is made in, held open.
    const FileDescriptor& Folder() const { return folder_; }
    // A name that opens this very file, for writers that take a name:
    // through /proc, whatever becomes of its hidden name; where /proc is
    // missing, its hidden name in folderPath, the folder's path.
    std::string OpenName(const std::string& folderPath) const;

    // Appends size bytes from data (after whatever a writer wrote through
    // OpenName); 0, or the errno when not all of them could be written.
    int Write(const char* data, std::size_t size);
    // Gives the file the name name by method, or by a later one where the
    // file system lacks it; 0 or the errno (EEXIST when name is taken: that
    // file stays as it is).
    int TakeName(const std::string& name, NamingMethod method = NamingMethod::kLink);
    // Brings what was written to the disk, then names the file wanted or,
    // when a file (even one appearing meanwhile) holds that name, the first
    // free of "<stem> (2)<extension>", "<stem> (3)<extension>", ...
    // published receives the name taken; on failure the file keeps its
    // hidden name.
    int Publish(const std::string& wanted, std::string& published);
    // Removes the hidden name when it still names this file.
    void Remove() const;

  private:
    bool HoldsHiddenName() const;
    // "/proc/self/fd/N" when it reaches this file, else empty.
    std::string ProcName() const;
    int Rename(const std::string& name, NamingMethod method);

    FileDescriptor folder_;
    FileDescriptor file_;
    std::string name_;
};

}  // namespace sheetwright
