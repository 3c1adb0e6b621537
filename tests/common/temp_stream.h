// A temporary binary file for tests of typed readers and writers: it holds
// the given bytes, starts at its beginning, and hands back what was written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace test_support {

using ByteVector = std::vector<std::uint8_t>;

class TempStream {
  public:
    explicit TempStream(const ByteVector& bytes = {}) : file_(std::tmpfile(), &std::fclose) {
        if (file_ == nullptr) throw std::runtime_error("no temporary file");
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file_.get());
        std::rewind(file_.get());
    }
    std::FILE* get() const { return file_.get(); }
    long position() const { return std::ftell(file_.get()); }
    ByteVector contents() const {
        std::fflush(file_.get());
        std::rewind(file_.get());
        ByteVector bytes;
        for (int c = std::fgetc(file_.get()); c != EOF; c = std::fgetc(file_.get())) {
            bytes.push_back(static_cast<std::uint8_t>(c));
        }
        return bytes;
    }

  private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

}  // namespace test_support
