#pragma once
// The chart editor driven as a user would: a small fixture chart of a built-in song with real
// tracks, and keys, pointer moves, presses and the wheel injected as platform events frame by
// frame.
#include "ChartEditorScene.hpp"

#include <SDL2/SDL_scancode.h>

#include "flixel/group/FlxSpriteGroup.hpp"

#include <functional>
#include <initializer_list>

namespace chart_editor_test {

class ChartEditorDriver : public editors_test::ChartEditorScene {
protected:
    void TearDown() override;

    // "tutorial" at 150 BPM: four 4-beat sections, the first two with a note each.
    static hx::Ref<hx::Anon> fixtureChart();
    // Opens the editor on PlayState.SONG (the fixture when empty) and lets its fade finish.
    states::editors::ChartingState& openFixture();
    states::editors::ChartingState& ed() const;

    void keyDown(SDL_Scancode key);
    void keyUp(SDL_Scancode key);
    // Down for one frame with the modifiers held, everything released in the next.
    void tap(SDL_Scancode key, std::initializer_list<SDL_Scancode> held = {});
    // The pointer to a world point of the grid (the camera's scroll taken off).
    void pointAt(double worldX, double worldY);
    // A left press and release at a world point, with the modifiers held.
    void clickAt(double worldX, double worldY, std::initializer_list<SDL_Scancode> held = {});
    // Press and release at a point of the screen (the panel).
    void clickScreen(double x, double y);
    void wheel(int steps);

    // The current section's "sectionNotes".
    hx::Array& notes(int section = -1) const;
    hx::Array& events() const;
    // Every widget of type T on the panel's pages, in page and member order.
    template <class T> std::vector<T*> widgets() const {
        std::vector<T*> found;
        walk(*ed().UI_box, [&](flixel::FlxBasic* b) {
            if (auto* w = dynamic_cast<T*>(b)) found.push_back(w);
        });
        return found;
    }
    static void walk(flixel::FlxSpriteGroup& group, const std::function<void(flixel::FlxBasic*)>& visit);
    // How many of the managed sounds play this sound key now.
    static int playing(const char* soundKey);

    int screenX_ = 0;
    int screenY_ = 0;
};

} // namespace chart_editor_test
