// Whether Caps Lock and Num Lock are on, behind a seam so that tests script
// the keyboard; the status bar's CAPS and NUM panels show it.
#pragma once

#include <memory>
#include <optional>

namespace talvera {

struct LockKeyState {
    bool caps_lock = false;
    bool num_lock = false;
};

class LockKeySource {
  public:
    virtual ~LockKeySource() = default;
    // The locks as they are now; nothing where the platform cannot tell.
    virtual std::optional<LockKeyState> read() = 0;
};

// The keyboard's own indicators where the program runs on a display that
// reports them (the X keyboard extension); none elsewhere, offscreen
// included.
std::unique_ptr<LockKeySource> PlatformLockKeys();

}  // namespace talvera
