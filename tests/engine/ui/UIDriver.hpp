#pragma once
// Drives the demo scene as a user would: pointer moves, presses and releases, the wheel, keys
// and typed text, each injected as a platform event and handled at the start of the next frame.
#include "../flixel/SceneHarness.hpp"
#include "../input/InputEvents.hpp"
#include "UIDemo.hpp"

#include "flixel/FlxG.hpp"

#include <SDL2/SDL_keycode.h>

namespace ui_test {

class UIDriver {
public:
    UIDriver() : state(hx::make<UIDemoState>()), harness(state) { harness.run(); }

    void move(double x, double y) {
        pointerX_ = static_cast<int>(x);
        pointerY_ = static_cast<int>(y);
        lime::Event e;
        e.type = lime::EventType::MouseMove;
        e.x = pointerX_;
        e.y = pointerY_;
        harness.inject(e);
    }
    // Button events carry the pointer's place, as the platform's do.
    void button(bool down) {
        lime::Event e;
        e.type = down ? lime::EventType::MouseDown : lime::EventType::MouseUp;
        e.button = 1;
        e.x = pointerX_;
        e.y = pointerY_;
        harness.inject(e);
    }
    // A press and a release in two frames, at a point of the game area.
    void click(double x, double y) {
        move(x, y);
        button(true);
        frame();
        button(false);
        frame();
    }
    // The same at a widget's place (its top-left plus an inset), with no camera scroll.
    void clickOn(const flixel::FlxObject& o, double dx = 3, double dy = 3) { click(o.x + dx, o.y + dy); }
    void wheel(float steps) {
        lime::Event e;
        e.type = lime::EventType::MouseWheel;
        e.wheelY = steps;
        harness.inject(e);
    }
    void key(SDL_Scancode code, uint16_t modifiers = 0, bool repeat = false) {
        lime::Event e = input_test::keyDown(code, 0, repeat);
        e.modifiers = modifiers;
        harness.inject(e);
        if (!repeat) {
            lime::Event up = input_test::keyUp(code);
            up.modifiers = modifiers;
            pendingUps_.push_back(up);
        }
    }
    void type(const std::string& utf8) {
        lime::Event e;
        e.type = lime::EventType::TextInput;
        e.text = utf8;
        harness.inject(e);
    }
    // One frame; keys pressed in it are released at the start of the next.
    void frame() {
        harness.run();
        for (const lime::Event& up : pendingUps_)
            harness.inject(up);
        pendingUps_.clear();
    }
    // The ids heard since the last call, in order.
    std::vector<std::string> drain() {
        std::vector<std::string> ids;
        for (const Heard& h : state->heard)
            ids.push_back(h.what);
        state->heard.clear();
        return ids;
    }

    hx::Ref<UIDemoState> state;
    testing_engine::SceneHarness harness;

private:
    std::vector<lime::Event> pendingUps_;
    int pointerX_ = 0;
    int pointerY_ = 0;
};

} // namespace ui_test
