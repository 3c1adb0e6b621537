// The folder documents are written into, held open: one of the user's own,
// where no other user can put, swap or read a name. Its descriptor lets the
// files in it be made and named without following its path again.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "sheetwright/status.h"

namespace sheetwright {

// An open file or folder, closed when it goes.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }

  private:
    int descriptor_ = -1;
};

// Why a system call failed (its errno), in the classic locale's words.
std::string SystemReason(int error);

// Opens folder as a folder of the user's own: not a symbolic link, owned by
// user (the effective user of the process, unless a test names another) and
// writable by no one else. Error 75 naming it and why otherwise.
Status OpenOwnFolder(const std::filesystem::path& folder, FileDescriptor& opened, uid_t user);
Status OpenOwnFolder(const std::filesystem::path& folder, FileDescriptor& opened);

// Takes every permission but the owner's from the open folder; 0 or the
// errno.
int KeepToOwner(const FileDescriptor& folder);

// Whether two open descriptors reach the same file or folder.
bool SameFile(const FileDescriptor& one, const FileDescriptor& other);

}  // namespace sheetwright
