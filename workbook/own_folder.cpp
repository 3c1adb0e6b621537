/*
 * Opens a folder once and runs the checks on the resulting descriptor rather than on its path, so
 * what was checked is what the caller receives. A refusal returns error 75 and leaves the caller's
 * descriptor as it was, with system failures worded by SystemReason. The remaining functions work
 * on descriptors already open.
 */
#include "own_folder.h"

#include <fcntl.h>
#include <locale.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace sheetwright {

std::string SystemReason(int error) {
    // The C locale keeps the wording the same whatever locale the process runs in; if it cannot be
    // had, the bare number stands in.
    const locale_t classic = ::newlocale(LC_MESSAGES_MASK, "C", static_cast<locale_t>(nullptr));
    if (classic == static_cast<locale_t>(nullptr)) {
        return "system error " + std::to_string(error);
    }
    std::string reason = ::strerror_l(error, classic);
    ::freelocale(classic);
    return reason;
}

Status OpenOwnFolder(const std::filesystem::path& folder, FileDescriptor& opened, uid_t user) {
    const auto refused = [&](const std::string& reason) {
        return ErrorStatus(ErrorNumber::kPathFileAccessError,
                           "The folder " + folder.string() + " cannot be used: " + reason);
    };
    FileDescriptor descriptor(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!descriptor.IsOpen()) {
        // Saved first, since lstat may overwrite errno.
        const int failure = errno;
        struct stat named {};
        if (::lstat(folder.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
            return refused("it is a symbolic link");
        }
        return refused(SystemReason(failure));
    }
    struct stat own {};
    if (::fstat(descriptor.Get(), &own) != 0) {
        return refused(SystemReason(errno));
    }
    // Another user who owns the folder or may write in it could swap a
    // document's name for a link to one of this user's files.
    if (!S_ISDIR(own.st_mode)) {
        return refused(SystemReason(ENOTDIR));
    }
    if (own.st_uid != user) {
        return refused("it belongs to another user");
    }
    // Mode 0755 passes; 0775 and 0757 are refused.
    if ((own.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return refused("others can write in it");
    }
    opened = std::move(descriptor);
    return {};
}

Status OpenOwnFolder(const std::filesystem::path& folder, FileDescriptor& opened) {
    return OpenOwnFolder(folder, opened, ::geteuid());
}

int KeepToOwner(const FileDescriptor& folder) {
    struct stat own {};
    if (::fstat(folder.Get(), &own) != 0) {
        return errno;
    }
    // Mode 0755 becomes 0700 and 1777 becomes 1700; a folder already closed to group and others is
    // left untouched.
    if ((own.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
        ::fchmod(folder.Get(), own.st_mode & (S_IRWXU | S_ISVTX)) != 0) {
        return errno;
    }
    return 0;
}

bool SameFile(const FileDescriptor& one, const FileDescriptor& other) {
    struct stat first {};
    struct stat second {};
    // Inode numbers are unique only within one device, so both must match; a failed fstat counts
    // as different.
    return ::fstat(one.Get(), &first) == 0 && ::fstat(other.Get(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace sheetwright
