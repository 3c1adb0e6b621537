#include "leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "partial_file.h"
#include "scratch_folder.h"

namespace sheetwright {

namespace {

// Removes the hidden file or scratch folder name in folder when nobody
// holds it: held here while it goes, so that no build takes it meanwhile.
void RemoveUnheld(const FileDescriptor& folder, const std::string& name, bool scratch) {
    const FileDescriptor held(::openat(folder.Get(), name.c_str(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                                           (scratch ? O_DIRECTORY : 0)));
    if (!held.IsOpen() || HoldExclusively(held.Get()) != 0) {
        return;
    }
    if (scratch) {
        RemoveScratchFolder(folder, name, held);
        return;
    }
    struct stat named {};
    struct stat own {};
    if (::fstatat(folder.Get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        ::fstat(held.Get(), &own) == 0 && S_ISREG(named.st_mode) && named.st_dev == own.st_dev &&
        named.st_ino == own.st_ino) {
        ::unlinkat(folder.Get(), name.c_str(), 0);
    }
}

}  // namespace

void RemoveLeftovers(const FileDescriptor& folder) {
    // The names are read first: the folder changes as they go.
    std::vector<std::pair<std::string, bool>> found;
    const int listing = ::fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        if (listing >= 0) ::close(listing);
        return;
    }
    for (const dirent* entry = ::readdir(entries); entry != nullptr; entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (IsUniqueHiddenName(name, "", ".part")) {
            found.emplace_back(std::string(name), false);
        } else if (IsUniqueHiddenName(name, kScratchStem, "")) {
            found.emplace_back(std::string(name), true);
        }
    }
    ::closedir(entries);
    for (const auto& [name, scratch] : found) {
        RemoveUnheld(folder, name, scratch);
    }
}

}  // namespace sheetwright
