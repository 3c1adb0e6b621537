// Workbooks on the file systems users meet besides the usual: FAT and exFAT
// (through FUSE, mounted from images the test makes) and a system without
// /proc. Mounting needs root, /dev/fuse and the packages scripts/deps.sh
// installs; a part that cannot be set up here is skipped, saying what it
// needs.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <cstdio>

#include <gtest/gtest.h>

#include "demo_table.h"
#include "table_fixture.h"
#include "workbook_build.h"

namespace {

using namespace workbook_test;
namespace fs = std::filesystem;

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A file system of kind "vfat" or "exfat" in an image of the test's,
// mounted through FUSE for the user alone, as a user's stick is.
class MountedImage {
  public:
    MountedImage(const std::string& kind, int megabytes) {
        const fs::path image = temp_.path() / "image";
        point_ = temp_.path() / "mounted";
        fs::create_directory(point_);
        const std::string size = std::to_string(megabytes) + "M";
        if (::geteuid() != 0 || !fs::exists("/dev/fuse")) {
            missing_ = "root and /dev/fuse";
            return;
        }
        if (!Run("truncate -s " + size + " '" + image.string() + "'")) {
            missing_ = "truncate";
            return;
        }
        if (kind == "vfat") {
            if (!Run("mkfs.vfat '" + image.string() + "'") ||
                !Run("fusefat -o rw+ '" + image.string() + "' '" + point_.string() + "'")) {
                missing_ = "dosfstools and fusefat";
                return;
            }
        } else {
            // exFAT through FUSE takes a block device: a loop device here.
            char device[64] = {};
            const std::string attach = "losetup -f --show '" + image.string() + "'";
            FILE* pipe = ::popen(attach.c_str(), "r");
            const bool attached = pipe != nullptr && std::fgets(device, sizeof device, pipe) != nullptr;
            if (pipe != nullptr) ::pclose(pipe);
            device_ = std::string(device);
            while (!device_.empty() && device_.back() == '\n') device_.pop_back();
            if (!attached || device_.empty() || !Run("mkfs.exfat " + device_) ||
                !Run("mount.exfat-fuse -o umask=077 " + device_ + " '" + point_.string() + "'")) {
                missing_ = "a loop device, exfatprogs and exfat-fuse";
                return;
            }
        }
        mounted_ = true;
    }
    ~MountedImage() {
        // Lazily: the FUSE daemon may still hold the image a moment.
        if (mounted_) Run("fusermount -u -z '" + point_.string() + "'");
        if (!device_.empty()) Run("losetup -d " + device_);
    }
    MountedImage(const MountedImage&) = delete;
    MountedImage& operator=(const MountedImage&) = delete;

    // What the test needs that this machine lacks; empty when mounted.
    const std::string& Missing() const { return missing_; }
    const fs::path& Point() const { return point_; }

  private:
    TempFolder temp_;
    fs::path point_;
    std::string device_;
    std::string missing_;
    bool mounted_ = false;
};

struct Built {
    sheetwright::Status status;
    fs::path file;
};

Built BuildDemonstration(const fs::path& folder, const std::string& caption) {
    PerformanceTable table;
    EXPECT_TRUE(sheetwright::FillDemonstrationTable(table).Succeeded());
    table.put_Caption(caption);
    Built built;
    built.status = sheetwright::BuildWorkbook(table, folder, built.file);
    return built;
}

// The characters FAT and exFAT refuse become "_" as "/" does, there only.
const std::string kRefusedCaption = "A:B?C\"D/E*F<G>H|I\\J";

TEST(FileSystems, ACaptionWithCharactersExfatRefusesIsPublishedOnExfatWithThemReplaced) {
    MountedImage mounted("exfat", 16);
    if (!mounted.Missing().empty()) {
        GTEST_SKIP() << "exfat needs " << mounted.Missing();
    }
    const fs::path folder = mounted.Point() / "Sheetwright";
    const Built built = BuildDemonstration(folder, kRefusedCaption);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    const std::vector<std::string> names = FilesIn(folder);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], built.file.filename().string());
    EXPECT_EQ(names[0].substr(0, 20), "A_B_C_D_E_F_G_H_I_J ");
}

TEST(FileSystems, WhereTheFileSystemTakesThemTheCaptionKeepsItsCharacters) {
    TempFolder usual;
    const Built built = BuildDemonstration(usual.path(), kRefusedCaption);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    EXPECT_EQ(built.file.filename().string().substr(0, 20), "A:B?C\"D_E*F<G>H|I\\J ");
}

// A build that fails on FAT through FUSE (fusefat writes no workbook at
// all, and this disk would fill besides) leaves nothing in the folder,
// neither the workbook nor the writer's scratch files, which that file
// system keeps under names of its own.
TEST(FileSystems, ABuildThatFailsOnFatLeavesNothingBehind) {
    MountedImage mounted("vfat", 1);
    if (!mounted.Missing().empty()) {
        GTEST_SKIP() << "vfat needs " << mounted.Missing();
    }
    const fs::path folder = mounted.Point() / "Sheetwright";
    PerformanceTable table;
    // 36 worksheets of 800 long result texts: more than the disk holds.
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", Numbers(36)}, {"Flaps", "", Numbers(200)}});
    AddOutputs(table, {"Speed", "Distance", "Fuel", "Time"});
    for (int k = 0; k < 36 * 200 * 4; ++k) {
        table.CalculatedValues().Add(std::string(120, 'x') + std::to_string(k));
    }
    fs::path written;
    const sheetwright::Status status = sheetwright::BuildWorkbook(table, folder, written);
    EXPECT_EQ(status.Number, 75) << status.Description;
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{});
}

// Without /proc (a container or chroot that hides it) a workbook is written
// by its hidden name in the user's own folder and published as anywhere.
TEST(FileSystems, AWorkbookIsPublishedWhereProcIsMissing) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "hiding /proc needs root (a mount namespace of the test's own)";
    }
    TempFolder folder;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // In a mount namespace of its own, /proc hidden under an empty tmpfs.
        ::close(report[0]);
        std::string outcome;
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) {
            outcome = "skip";
        } else if (fs::exists("/proc/self")) {
            outcome = "/proc is still there";
        } else {
            const Built built = BuildDemonstration(folder.path(), "No proc");
            outcome = built.status.Succeeded() ? "ok " + built.file.filename().string()
                                               : built.status.Description;
        }
        (void)!::write(report[1], outcome.data(), outcome.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string outcome;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        outcome.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (outcome == "skip") {
        GTEST_SKIP() << "hiding /proc needs a mount namespace (CAP_SYS_ADMIN)";
    }
    ASSERT_EQ(outcome.substr(0, 3), "ok ") << outcome;
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{outcome.substr(3)});
}

}  // namespace
