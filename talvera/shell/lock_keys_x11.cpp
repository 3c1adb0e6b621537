// The lock keys read from the X keyboard extension's named indicators, on the
// display the program's windows use. Built without libX11, or run on another
// platform, the program has no source and hides the panels.
#include "shell/lock_keys.h"

#ifdef TALVERA_HAVE_XKB
#include <QGuiApplication>
#include <new>
// After Qt's headers: Xlib defines names Qt uses.
#include <X11/XKBlib.h>
#endif

namespace talvera {

#ifdef TALVERA_HAVE_XKB

namespace {

class XkbLockKeys final : public LockKeySource {
  public:
    XkbLockKeys(Display* display, Atom caps, Atom num) : display_(display), caps_(caps), num_(num) {}

    std::optional<LockKeyState> read() override {
        Bool caps = False, num = False;
        if (!XkbGetNamedIndicator(display_, caps_, nullptr, &caps, nullptr, nullptr) ||
            !XkbGetNamedIndicator(display_, num_, nullptr, &num, nullptr, nullptr))
            return std::nullopt;
        return LockKeyState{caps == True, num == True};
    }

  private:
    Display* display_;
    Atom caps_, num_;
};

}  // namespace

std::unique_ptr<LockKeySource> PlatformLockKeys() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) return nullptr;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return nullptr;
    // Indicators are found by the names the keyboard's description gives them.
    const Atom caps = XInternAtom(display, "Caps Lock", True);
    const Atom num = XInternAtom(display, "Num Lock", True);
    if (caps == None || num == None) return nullptr;
    std::unique_ptr<LockKeySource> source(new (std::nothrow) XkbLockKeys(display, caps, num));
    if (source == nullptr || !source->read()) return nullptr;
    return source;
}

#else

std::unique_ptr<LockKeySource> PlatformLockKeys() { return nullptr; }

#endif

}  // namespace talvera
