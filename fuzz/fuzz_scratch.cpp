/*
 * Gives each process one scratch directory, named after its process id and created by a static on
 * the first call, and writes files whole, the stream closing as WriteFile returns.
 */
#include "fuzz_scratch.h"

#include <unistd.h>

#include <fstream>

namespace orvan_fuzz {

const std::filesystem::path& ScratchDirectory() {
    static const std::filesystem::path directory = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("orvan_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return directory;
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace orvan_fuzz
