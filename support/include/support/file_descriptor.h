// An open file or folder of the system's, closed when it goes.
#pragma once

#include <cstddef>

namespace support {

class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }

  private:
    int descriptor_ = -1;
};

// Writes every byte of data to the open file, again where a signal cut a
// write short; 0, or the errno (EIO where the file took nothing).
int WriteAll(int descriptor, const char* data, std::size_t size);

}  // namespace support
