#pragma once
// The desktop's own mouse pointer over the game window.
namespace lime {

class Mouse {
public:
    static void show();
    static void hide();
    static void setVisible(bool visible) { visible ? show() : hide(); }
};

} // namespace lime
