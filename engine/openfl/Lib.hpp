#pragma once
// The shell's display roots: the stage and the root sprite `Lib.current` on it.
#include "hx/Object.hpp"
#include "openfl/display/Sprite.hpp"
#include "openfl/display/Stage.hpp"

namespace openfl {

class Lib {
public:
    // Makes `stage` the application's stage with a fresh root sprite as its first child;
    // null takes both down again. Also routes uncaught errors to LoaderInfo::get_current().
    static void setStage(const hx::Ref<Stage>& stage);
    static Sprite* get_current() { return current_.get(); }
    static Stage* get_stage() { return stage_.get(); }
    // Milliseconds since the program started.
    static int getTimer();

private:
    static hx::Ref<Stage> stage_;
    static hx::Ref<Sprite> current_;
};

} // namespace openfl
