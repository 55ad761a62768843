#pragma once
// Keys on the X display, the way a player's keyboard reaches the game: through the X server,
// which stamps them, to this process's window. For the tests and benchmarks that need the real
// platform path.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// Xlib's macros would shadow names in the code that includes this.
#undef None
#undef Bool
#undef Status

#include <unistd.h>

#include <cstdint>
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
        if (display_) window_ = ownWindow();
    }
    ~XKeyboard() {
        if (display_) XCloseDisplay(display_);
    }
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // False without an X display that has the XTEST extension and shows this process's window
    // (made before this keyboard).
    bool ok() const { return window_ != 0; }

    // Keyboard focus on this process's window, where XTEST keys go, and its key events to this
    // connection too, so serverTime() can read the server's stamps. For a display of our own:
    // other programs on it lose the focus.
    void focus() {
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSelectInput(display_, window_, KeyPressMask | KeyReleaseMask);
        XSync(display_, 0);
    }

    // One key down or up through XTEST, sent at once; the server stamps it.
    void press(KeySym symbol, bool down) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), down, CurrentTime);
        XFlush(display_);
    }

    // Once the server has handled everything sent: its stamp of the last XTEST press (the copy
    // that reached this connection), if one came.
    std::optional<uint32_t> serverTime() {
        XSync(display_, 0);
        std::optional<uint32_t> time;
        XEvent copy;
        while (XCheckMaskEvent(display_, KeyPressMask | KeyReleaseMask, &copy))
            if (copy.type == KeyPress) time = static_cast<uint32_t>(copy.xkey.time);
        return time;
    }

    // A key event stamped `time` sent to this process's window alone, as the server delivers
    // the keys it stamped; no focus is taken, so other programs on the display see nothing.
    void send(KeySym symbol, bool down, uint32_t time) {
        XEvent event{};
        XKeyEvent& key = event.xkey;
        key.type = down ? KeyPress : KeyRelease;
        key.display = display_;
        key.window = window_;
        key.root = DefaultRootWindow(display_);
        key.time = time;
        key.keycode = XKeysymToKeycode(display_, symbol);
        key.same_screen = 1;
        XSendEvent(display_, window_, 0, down ? KeyPressMask : KeyReleaseMask, &event);
        XFlush(display_);
    }

private:
    // The top-level window whose owner is this process. Other programs' windows may close
    // while they are looked at: the errors that brings are ignored, not fatal.
    ::Window ownWindow() {
        const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        const ::Window found = scanForOwnWindow();
        XSync(display_, 0);
        XSetErrorHandler(previous);
        return found;
    }
    ::Window scanForOwnWindow() {
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", 0);
        ::Window root = 0, parent = 0, *children = nullptr, found = 0;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, 0, XA_CARDINAL, &type, &format, &items, &after,
                                   &data) == Success &&
                data && items == 1 && format == 32 &&
                *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(getpid()))
                found = children[i];
            if (data) XFree(data);
        }
        XFree(children);
        return found;
    }

    Display* display_;
    ::Window window_ = 0;
};

} // namespace testing_engine
