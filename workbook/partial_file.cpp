#include "partial_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace sheetwright {

namespace {

// Serials tried before giving up on a folder full of same-named documents.
constexpr int kMaximumSerial = 100000;
// Hidden names tried: a second clash of unpredictable names is no chance.
constexpr int kPartialAttempts = 8;

// Hex digits no other writer can foresee, so no two partial files meet.
std::string UnpredictablePart() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        bits = static_cast<std::uint64_t>(now.tv_nsec) ^
               (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
               reinterpret_cast<std::uintptr_t>(&now);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i, bits >>= 4) {
        text.push_back(kDigits[bits & 0xFu]);
    }
    return text;
}


// Link and rename errors that mean the file system cannot do it that way.
bool Unsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

}  // namespace

std::string UniqueHiddenName(const std::string& stem, const char* ending) {
    return "." + stem + "." + std::to_string(::getpid()) + "." + std::to_string(::gettid()) +
           "." + UnpredictablePart() + ending;
}

bool IsUniqueHiddenName(std::string_view name, std::string_view stem, std::string_view ending) {
    // "." stem "." digits "." digits "." 16 hex digits, then ending.
    const auto cut = [&name](std::string_view end) {
        if (name.size() < end.size() || name.substr(name.size() - end.size()) != end) return false;
        name.remove_suffix(end.size());
        return true;
    };
    const auto cutField = [&name](std::size_t exactly, const char* digits) {
        const std::size_t dot = name.rfind('.');
        if (dot == std::string_view::npos) return false;
        const std::string_view field = name.substr(dot + 1);
        if (field.empty() || (exactly != 0 && field.size() != exactly) ||
            field.find_first_not_of(digits) != std::string_view::npos) {
            return false;
        }
        name = name.substr(0, dot);
        return true;
    };
    if (!cut(ending) || !cutField(16, "0123456789abcdef") || !cutField(0, "0123456789") ||
        !cutField(0, "0123456789") || name.size() < 2 || name.front() != '.') {
        return false;
    }
    return stem.empty() || name.substr(1) == stem;
}

int HoldExclusively(int descriptor) {
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

int PartialFile::Create(const FileDescriptor& folder, const std::string& wanted) {
    folder_ = FileDescriptor(::fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0));
    if (!folder_.IsOpen()) {
        return errno;
    }
    int failure = EEXIST;
    for (int attempt = 0; attempt < kPartialAttempts && failure == EEXIST; ++attempt) {
        name_ = UniqueHiddenName(wanted, ".part");
        file_ = FileDescriptor(::openat(folder_.Get(), name_.c_str(),
                                        O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW |
                                            O_CLOEXEC,
                                        0644));
        failure = file_.IsOpen() ? 0 : errno;
        // Held from the start: a build clearing leftovers may have taken
        // the new file for one before it was held, and removed it.
        if (failure == 0 && (HoldExclusively(file_.Get()) == EWOULDBLOCK || !HoldsHiddenName())) {
            file_ = FileDescriptor();
            failure = EEXIST;
        }
    }
    return failure;
}

std::string PartialFile::ProcName() const {
    const std::string name = "/proc/self/fd/" + std::to_string(file_.Get());
    struct stat named {};
    struct stat own {};
    const bool reaches = ::stat(name.c_str(), &named) == 0 && ::fstat(file_.Get(), &own) == 0 &&
                         named.st_dev == own.st_dev && named.st_ino == own.st_ino;
    return reaches ? name : std::string();
}

std::string PartialFile::OpenName(const std::string& folderPath) const {
    std::string name = ProcName();
    if (name.empty()) {
        // Without /proc the hidden name serves: the folder is the user's own
        // and closed to others, so it names this file until it is published.
        name = folderPath;
        if (name.empty() || name.back() != '/') name += '/';
        name += name_;
    }
    return name;
}

int PartialFile::Write(const char* data, std::size_t size) {
    return support::WriteAll(file_.Get(), data, size);
}

int PartialFile::TakeName(const std::string& name, NamingMethod method) {
    if (method == NamingMethod::kLink) {
        // Through /proc the file itself; without it, its hidden name while
        // that still names it.
        const std::string proc = ProcName();
        const int linked =
            !proc.empty() ? ::linkat(AT_FDCWD, proc.c_str(), folder_.Get(), name.c_str(),
                                     AT_SYMLINK_FOLLOW)
            : HoldsHiddenName() ? ::linkat(folder_.Get(), name_.c_str(), folder_.Get(),
                                           name.c_str(), 0)
                                : (errno = ENOENT, -1);
        if (linked == 0) {
            Remove();
            return 0;
        }
        // ENOENT for a hidden name gone (the rename then fails too); EXDEV
        // where a file system through FUSE links nothing reached by /proc.
        if (!Unsupported(errno) && errno != ENOENT && errno != EXDEV) {
            return errno;
        }
        method = NamingMethod::kRefusingRename;
    }
    return Rename(name, method);
}

int PartialFile::Rename(const std::string& name, NamingMethod method) {
    // Only the hidden name can be moved: while it still names this file, in
    // a folder no other user can change.
    if (!HoldsHiddenName()) {
        return ENOENT;
    }
    if (method == NamingMethod::kRefusingRename) {
        if (::renameat2(folder_.Get(), name_.c_str(), folder_.Get(), name.c_str(),
                        RENAME_NOREPLACE) == 0) {
            return 0;
        }
        if (!Unsupported(errno) && errno != EINVAL) {
            return errno;
        }
    }
    // The name is claimed by creating it; the file then takes the place of
    // that empty file of ours.
    const FileDescriptor claim(::openat(folder_.Get(), name.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                        0644));
    if (!claim.IsOpen()) {
        return errno;
    }
    if (::renameat(folder_.Get(), name_.c_str(), folder_.Get(), name.c_str()) != 0) {
        const int failure = errno;
        ::unlinkat(folder_.Get(), name.c_str(), 0);
        return failure;
    }
    return 0;
}

int PartialFile::Publish(const std::string& wanted, std::string& published) {
    // A write the disk refuses late shows here, before the file has a name.
    if (::fsync(file_.Get()) != 0) {
        return errno;
    }
    const std::filesystem::path name(wanted);
    const std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    for (int serial = 1; serial <= kMaximumSerial; ++serial) {
        std::string candidate =
            serial == 1 ? wanted : stem + " (" + std::to_string(serial) + ")" + extension;
        const int failure = TakeName(candidate);
        if (failure == 0) {
            // Nothing may fail once the file has its name.
            published.swap(candidate);
            return 0;
        }
        if (failure != EEXIST) {
            return failure;
        }
    }
    return EEXIST;
}

bool PartialFile::HoldsHiddenName() const {
    struct stat named {};
    struct stat own {};
    return file_.IsOpen() &&
           ::fstatat(folder_.Get(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(file_.Get(), &own) == 0 && S_ISREG(named.st_mode) &&
           named.st_dev == own.st_dev && named.st_ino == own.st_ino;
}

void PartialFile::Remove() const {
    if (HoldsHiddenName()) {
        ::unlinkat(folder_.Get(), name_.c_str(), 0);
    }
}

}  // namespace sheetwright
