// A directory of its own for one test: made fresh under the system's
// temporary directory, named after a stem, the process and a serial (so the
// processes of a parallel test run never share one), and removed with
// everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "common/temp_path.h"

namespace test_support {

class TempDir {
  public:
    explicit TempDir(const std::string& stem) : path_(unique_temp_path(stem, "")) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace test_support
