// Temporary file names unique across the processes a parallel test run
// starts at once (each test runs in a process of its own).
#pragma once

#include <unistd.h>

#include <atomic>
#include <string>

#include <gtest/gtest.h>

namespace test_support {

inline std::string unique_temp_path(const std::string& stem, const std::string& extension) {
    static std::atomic<int> serial{0};
    return testing::TempDir() + stem + "_" + std::to_string(::getpid()) + "_" +
           std::to_string(++serial) + extension;
}

}  // namespace test_support
