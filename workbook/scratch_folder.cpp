#include "scratch_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "partial_file.h"

namespace sheetwright {

namespace {

// Names tried: a second clash of unpredictable names is no chance.
constexpr int kAttempts = 8;

// Whether name in parent still names the open folder.
bool Names(const FileDescriptor& parent, const std::string& name, const FileDescriptor& folder) {
    struct stat named {};
    struct stat own {};
    return ::fstatat(parent.Get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(folder.Get(), &own) == 0 && S_ISDIR(named.st_mode) &&
           named.st_dev == own.st_dev && named.st_ino == own.st_ino;
}

}  // namespace

int ScratchFolder::Make(const FileDescriptor& parent, const std::string& folderPath) {
    parent_ = FileDescriptor(::fcntl(parent.Get(), F_DUPFD_CLOEXEC, 0));
    if (!parent_.IsOpen()) {
        return errno;
    }
    int failure = EEXIST;
    for (int attempt = 0; attempt < kAttempts && failure == EEXIST; ++attempt) {
        name_ = UniqueHiddenName(kScratchStem, "");
        if (::mkdirat(parent_.Get(), name_.c_str(), S_IRWXU) != 0) {
            failure = errno;
            continue;
        }
        folder_ = FileDescriptor(::openat(parent_.Get(), name_.c_str(),
                                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder_.IsOpen()) {
            failure = errno;
            if (failure == ENOENT) {
                // A build clearing leftovers took the new folder for one
                // and removed it before it was opened: make another.
                failure = EEXIST;
                continue;
            }
            ::unlinkat(parent_.Get(), name_.c_str(), AT_REMOVEDIR);
            break;
        }
        // Held from the start: a build clearing leftovers may have taken
        // the new folder for one before it was held, and removed it.
        failure = HoldExclusively(folder_.Get()) == EWOULDBLOCK || !Names(parent_, name_, folder_)
                      ? EEXIST
                      : 0;
    }
    if (failure != 0) {
        name_.clear();
        return failure;
    }
    path_ = folderPath;
    if (path_.empty() || path_.back() != '/') path_ += '/';
    path_ += name_;
    return 0;
}

void RemoveScratchFolder(const FileDescriptor& parent, const std::string& name,
                         const FileDescriptor& folder) {
    if (!Names(parent, name, folder)) {
        return;
    }
    // Only what is in the folder made for this build is removed.
    const int listing = ::fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (entries == nullptr && listing >= 0) {
        ::close(listing);
    }
    for (const dirent* entry = entries ? ::readdir(entries) : nullptr; entry != nullptr;
         entry = ::readdir(entries)) {
        const std::string_view entryName = entry->d_name;
        if (entryName != "." && entryName != "..") {
            ::unlinkat(folder.Get(), entry->d_name, 0);
        }
    }
    if (entries != nullptr) {
        ::closedir(entries);
    }
    ::unlinkat(parent.Get(), name.c_str(), AT_REMOVEDIR);
}

ScratchFolder::~ScratchFolder() {
    if (!name_.empty() && folder_.IsOpen()) {
        RemoveScratchFolder(parent_, name_, folder_);
    }
}

}  // namespace sheetwright
