// The folder documents are written into, held open: one of the user's own,
// where no other user can put, swap or read a name. Its descriptor lets the
// files in it be made and named without following its path again.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "sheetwright/status.h"
#include "support/file_descriptor.h"

namespace sheetwright {

using FileDescriptor = support::FileDescriptor;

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
