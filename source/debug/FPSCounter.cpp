#include "debug/FPSCounter.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/util/FlxStringUtil.hpp"
#include "hx/Bind.hpp"
#include "lime/system/System.hpp"
#include "openfl/text/TextFormat.hpp"

namespace debug {

FPSCounter::FPSCounter(double x, double y, uint32_t color) {
    this->x = x;
    this->y = y;
    selectable = false;
    mouseEnabled = false;
    set_defaultTextFormat(hx::make<openfl::TextFormat>(hx::String("flashing.ttf"), 14, color));
    set_autoSize(openfl::AutoSize::LEFT);
    multiline = true;
    set_text("FPS: ");
    // Over everything the game shows, the videos it puts straight on the stage included.
    overlay = true;
    // Not a strong reference: the counter would keep itself alive through its own field.
    updateText = hx::function([this](hx::Args) {
        defaultUpdateText();
        return hx::Dynamic();
    });
}

double FPSCounter::get_memoryMegas() const {
    return static_cast<double>(lime::System::totalMemory());
}

hx::String FPSCounter::formatText(int fps, uint64_t memoryBytes) {
    return hx::String("FPS: ") + hx::String(std::to_string(fps)) +
           " * Memory: " + flixel::FlxStringUtil::formatBytes(static_cast<double>(memoryBytes));
}

void FPSCounter::defaultUpdateText() {
    set_text(formatText(currentFPS, lime::System::totalMemory()));
    set_textColor(0xFFFFFFFF);
    if (currentFPS < flixel::FlxG::get_drawFramerate() * 0.5) set_textColor(0xFFFF0000);
}

void FPSCounter::enterFrame(int deltaTime) {
    openfl::TextField::enterFrame(deltaTime);
    if (deltaTimeout > 1000) {
        deltaTimeout = 0;
        return;
    }
    const double timer = lime::System::getTimer();
    const double now = timer > 0 ? timer : 0;
    times_.push_back(now);
    while (times_.front() < now - 1000)
        times_.pop_front();
    currentFPS = std::min(static_cast<int>(times_.size()), flixel::FlxG::get_updateFramerate());
    hx::call(hx::Dynamic(updateText), hx::Args());
    deltaTimeout += deltaTime;
}

HX_REGISTER {
    hx::bind<FPSCounter>("debug.FPSCounter")
        .extends<openfl::TextField>()
        .var("currentFPS", &FPSCounter::currentFPS)
        .var("deltaTimeout", &FPSCounter::deltaTimeout)
        .var("updateText", &FPSCounter::updateText)
        .prop("memoryMegas", &FPSCounter::get_memoryMegas)
        .constructor<double, double, uint32_t>(hx::arg("x") = 10, hx::arg("y") = 10, hx::arg("color") = 0x000000);
}

} // namespace debug
