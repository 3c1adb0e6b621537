// A small tmpfs of a test's own, for a disk that fills during a write.
// Mounting needs root (CAP_SYS_ADMIN): a single-threaded process first moves
// into a mount namespace of its own, so that nothing it mounts is seen
// outside or outlives it; one with threads (unshare refuses it that) mounts
// in place and unmounts when done. Where it cannot mount, Missing() says why.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "temp_path.h"

namespace test_support {

class SmallTmpfs {
  public:
    // A tmpfs of bytes (rounded up to whole pages), for the user alone.
    explicit SmallTmpfs(std::size_t bytes) : point_(unique_temp_path("tmpfs", "")) {
        std::filesystem::create_directories(point_);
        if (::geteuid() != 0) {
            missing_ = "root, to mount a tmpfs";
            return;
        }
        OwnMountNamespace();
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("orvan-test", point_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
            0) {
            missing_ = std::string("mounting a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallTmpfs() {
        if (mounted_) ::umount2(point_.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(point_, ignored);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    // What mounting needs that this machine or process lacks; empty when
    // mounted.
    const std::string& Missing() const { return missing_; }
    const std::filesystem::path& Point() const { return point_; }

  private:
    // Once a process: its own mount namespace, where it can have one, with
    // nothing propagated to or from the rest of the system.
    static void OwnMountNamespace() {
        static const bool own = ::unshare(CLONE_NEWNS) == 0 &&
                                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        (void)own;
    }

    std::filesystem::path point_;
    std::string missing_;
    bool mounted_ = false;
};

}  // namespace test_support
