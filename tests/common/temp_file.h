// A named temporary file holding the given bytes for the life of the object,
// for readers that open files by name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_path.h"

namespace test_support {

class TempFile {
  public:
    TempFile(const std::string& stem, const std::vector<std::uint8_t>& bytes)
        : path_(unique_temp_path(stem, ".col")) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* path() const { return path_.c_str(); }

  private:
    std::string path_;
};

}  // namespace test_support
