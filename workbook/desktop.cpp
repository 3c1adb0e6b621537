#include "desktop_access.h"

#include <utility>

namespace sheetwright {

namespace {

// The process's desktop; none until a client installs one.
std::shared_ptr<Desktop>& InstalledDesktop() {
    static std::shared_ptr<Desktop> desktop;
    return desktop;
}

}  // namespace

std::shared_ptr<Desktop> InstallDesktop(std::shared_ptr<Desktop> desktop) {
    return std::exchange(InstalledDesktop(), std::move(desktop));
}

std::shared_ptr<Desktop> CurrentDesktop() {
    return InstalledDesktop();
}

}  // namespace sheetwright
