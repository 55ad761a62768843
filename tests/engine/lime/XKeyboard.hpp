#pragma once
// Keys pressed on the X display through XTEST, the way a player's keyboard reaches the game:
// through the X server, which stamps them, to the game's window. For the tests and benchmarks
// that need the real platform path.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// Xlib's macros would shadow names in the code that includes this.
#undef None
#undef Bool
#undef Status

#include <optional>

namespace testing_engine {

class XKeyboard {
public:
    XKeyboard() : display_(XOpenDisplay(nullptr)) {
        int event = 0, error = 0, major = 0, minor = 0;
        if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
            XCloseDisplay(display_);
            display_ = nullptr;
        }
    }
    ~XKeyboard() {
        if (display_) XCloseDisplay(display_);
    }
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // False without an X display that has the XTEST extension.
    bool ok() const { return display_ != nullptr; }

    // Keyboard focus on the game's window (on a bare X server the one top-level window shown),
    // and its key events to this connection too, so serverTime() can read the server's stamps.
    void focusGameWindow() {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable) {
                XSetInputFocus(display_, children[i], RevertToParent, CurrentTime);
                XSelectInput(display_, children[i], KeyPressMask | KeyReleaseMask);
            }
        }
        XFree(children);
        XSync(display_, 0);
    }

    // One key down or up, sent at once.
    void key(KeySym symbol, bool down) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), down, CurrentTime);
        XFlush(display_);
    }

    // Once the server has handled everything sent: its stamp of the last key press sent (the
    // copy that reached this connection's listening on the game's window), if one came.
    std::optional<uint32_t> serverTime() {
        XSync(display_, 0);
        std::optional<uint32_t> time;
        XEvent copy;
        while (XCheckMaskEvent(display_, KeyPressMask | KeyReleaseMask, &copy))
            if (copy.type == KeyPress) time = static_cast<uint32_t>(copy.xkey.time);
        return time;
    }

private:
    Display* display_;
};

} // namespace testing_engine
