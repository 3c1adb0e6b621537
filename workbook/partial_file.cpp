#include "partial_file.h"

#include <fcntl.h>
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

std::string HiddenName(const std::string& wanted) {
    return "." + wanted + "." + std::to_string(::getpid()) + "." + std::to_string(::gettid()) +
           "." + UnpredictablePart() + ".part";
}

// Link and rename errors that mean the file system cannot do it that way.
bool Unsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

}  // namespace

int PartialFile::Create(const FileDescriptor& folder, const std::string& wanted) {
    folder_ = FileDescriptor(::fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0));
    if (!folder_.IsOpen()) {
        return errno;
    }
    int failure = EEXIST;
    for (int attempt = 0; attempt < kPartialAttempts && failure == EEXIST; ++attempt) {
        name_ = HiddenName(wanted);
        file_ = FileDescriptor(::openat(folder_.Get(), name_.c_str(),
                                        O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW |
                                            O_CLOEXEC,
                                        0644));
        failure = file_.IsOpen() ? 0 : errno;
    }
    return failure;
}

std::string PartialFile::OpenName() const {
    return "/proc/self/fd/" + std::to_string(file_.Get());
}

int PartialFile::Write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(file_.Get(), data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : EIO;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int PartialFile::TakeName(const std::string& name, NamingMethod method) {
    if (method == NamingMethod::kLink) {
        if (::linkat(AT_FDCWD, OpenName().c_str(), folder_.Get(), name.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            Remove();
            return 0;
        }
        // ENOENT also where /proc is missing; a folder gone fails the rename.
        if (!Unsupported(errno) && errno != ENOENT) {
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
