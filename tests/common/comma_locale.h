// A locale whose decimal separator is a comma, for tests that prove a text
// ignores the process locale. When the machine has none installed, one is
// compiled from the system's locale sources into a temporary directory that
// the C library is then pointed at. Sets LC_NUMERIC; nullptr when none can be
// had.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

inline const char* comma_locale() {
    static const char* const kNames[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
    for (const char* name : kNames) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) return name;
    }
    const std::string directory =
        testing::TempDir() + "comma_locales_" + std::to_string(::getpid());
    const std::string command = "mkdir -p '" + directory + "' && localedef -i de_DE -f UTF-8 '" +
                                directory + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return nullptr;
    ::setenv("LOCPATH", directory.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ? "de_DE.UTF-8" : nullptr;
}
