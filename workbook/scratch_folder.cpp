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

}  // namespace

int ScratchFolder::Make(const FileDescriptor& parent, const std::string& folderPath) {
    parent_ = FileDescriptor(::fcntl(parent.Get(), F_DUPFD_CLOEXEC, 0));
    if (!parent_.IsOpen()) {
        return errno;
    }
    int failure = EEXIST;
    for (int attempt = 0; attempt < kAttempts && failure == EEXIST; ++attempt) {
        name_ = UniqueHiddenName("scratch", "");
        failure = ::mkdirat(parent_.Get(), name_.c_str(), S_IRWXU) == 0 ? 0 : errno;
    }
    if (failure != 0) {
        name_.clear();
        return failure;
    }
    folder_ = FileDescriptor(::openat(parent_.Get(), name_.c_str(),
                                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder_.IsOpen()) {
        return errno;
    }
    path_ = folderPath;
    if (path_.empty() || path_.back() != '/') path_ += '/';
    path_ += name_;
    return 0;
}

ScratchFolder::~ScratchFolder() {
    if (name_.empty()) {
        return;
    }
    // Only what is in the folder made for this build is removed.
    if (folder_.IsOpen()) {
        const int listing = ::fcntl(folder_.Get(), F_DUPFD_CLOEXEC, 0);
        DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
        if (entries == nullptr && listing >= 0) {
            ::close(listing);
        }
        for (const dirent* entry = entries ? ::readdir(entries) : nullptr; entry != nullptr;
             entry = ::readdir(entries)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") {
                ::unlinkat(folder_.Get(), entry->d_name, 0);
            }
        }
        if (entries != nullptr) {
            ::closedir(entries);
        }
    }
    ::unlinkat(parent_.Get(), name_.c_str(), AT_REMOVEDIR);
}

}  // namespace sheetwright
