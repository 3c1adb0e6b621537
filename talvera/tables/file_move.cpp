#include "tables/file_move.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "support/file_descriptor.h"

namespace talvera {

namespace {

using support::FileDescriptor;

// Errors that say the file system cannot do it that way, not that it failed.
bool Unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

// Removes name from dir while it still names the open file: whatever took
// the name meanwhile stays.
void RemoveIfStillThere(int dir, const char* name, const FileDescriptor& file) {
    struct stat named {};
    struct stat own {};
    if (::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(file.Get(), &own) == 0 &&
        named.st_dev == own.st_dev && named.st_ino == own.st_ino)
        ::unlinkat(dir, name, 0);
}

// Every byte of in into out; 0 or the errno.
int CopyBytes(int in, int out) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (const int failure = support::WriteAll(out, buffer, static_cast<std::size_t>(got)))
            return failure;
    }
}

}  // namespace

int MoveWithoutReplacing(int from_dir, const char* from, int to_dir, const char* to) {
    if (::renameat2(from_dir, from, to_dir, to, RENAME_NOREPLACE) == 0) return 0;
    int failure = errno;
    // A file system without a refusing rename: a second link refuses a
    // taken name as well.
    if (Unsupported(failure)) {
        if (::linkat(from_dir, from, to_dir, to, 0) == 0) {
            ::unlinkat(from_dir, from, 0);
            return 0;
        }
        failure = errno;
    }
    // Another file system, or one without links: a copy.
    if (failure == EXDEV || Unsupported(failure))
        return CopyWithoutReplacing(from_dir, from, to_dir, to);
    return failure;
}

int CopyWithoutReplacing(int from_dir, const char* from, int to_dir, const char* to) {
    const FileDescriptor in(::openat(from_dir, from, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat source {};
    if (!in.IsOpen() || ::fstat(in.Get(), &source) != 0) return errno;
    if (!S_ISREG(source.st_mode)) return EINVAL;
    const FileDescriptor out(::openat(
        to_dir, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, source.st_mode & 0777));
    if (!out.IsOpen()) return errno;
    int failure = CopyBytes(in.Get(), out.Get());
    if (failure == 0 && ::fsync(out.Get()) != 0) failure = errno;
    // The new name reaches the disk too; a folder that cannot be brought
    // there by itself (EINVAL) has its entries written with the file.
    if (failure == 0 && ::fsync(to_dir) != 0 && errno != EINVAL) failure = errno;
    if (failure != 0) {
        RemoveIfStillThere(to_dir, to, out);
        return failure;
    }
    RemoveIfStillThere(from_dir, from, in);
    return 0;
}

}  // namespace talvera
