/*
 * Measures the frame rate by keeping the time stamps of counted frames in a list and dropping
 * those more than a second old; the number left is the rate. enterFrame does the counting, then
 * calls updateText, which by default writes and colours the line through defaultUpdateText.
 * Scripts can replace both the list and the function while the counter runs, so the counting
 * relies on set_times to keep the list non-null and numeric.
 */
#include "debug/FPSCounter.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/util/FlxStringUtil.hpp"
#include "hx/Bind.hpp"
#include "lime/system/System.hpp"
#include "openfl/text/TextFormat.hpp"

namespace debug {

namespace {
bool isNumber(const hx::Dynamic& v) { return v.isNumber(); }
} // namespace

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
    set_times(nullptr);
    // Not a strong reference: the counter would keep itself alive through its own field.
    updateText = hx::function([this](hx::Args) {
        defaultUpdateText();
        return hx::Dynamic();
    });
}

hx::Ref<hx::Array> FPSCounter::set_times(hx::Ref<hx::Array> value) {
    // Null would stop the counting: it stands for an empty list.
    if (!value) value = hx::make<hx::Array>();
    // enterFrame reads the stamps with asFloat, so a list handed in by a script is limited to
    // numbers before it is stored.
    value->restrict(&isNumber);
    return times = std::move(value);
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
    // White is set first so that the line recovers once the rate does. At a draw rate of 60 the
    // limit is 30: 29 turns red, 30 stays white.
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
    std::vector<hx::Dynamic>& stamps = times->items;
    stamps.emplace_back(now);
    size_t old = 0;
    // The stamp just added equals now, which ends the loop even when the older ones all go. With
    // now at 5000, a stamp of 3990 is dropped and one of 4000 stays.
    while (stamps[old].asFloat() < now - 1000)
        ++old;
    stamps.erase(stamps.begin(), stamps.begin() + static_cast<std::ptrdiff_t>(old));
    currentFPS = std::min(times->get_length(), flixel::FlxG::get_updateFramerate());
    // Runs after currentFPS is set, so a replacement reads this frame's figure. The stamps
    // reference is not used past this call, which may give the counter another list.
    hx::call(hx::Dynamic(updateText), hx::Args());
    deltaTimeout += deltaTime;
}

HX_REGISTER {
    hx::bind<FPSCounter>("debug.FPSCounter")
        .extends<openfl::TextField>()
        .var("currentFPS", &FPSCounter::currentFPS)
        .var("deltaTimeout", &FPSCounter::deltaTimeout)
        .var("updateText", &FPSCounter::updateText)
        .prop("times", [](const FPSCounter& c) { return c.times; }, &FPSCounter::set_times)
        .prop("memoryMegas", &FPSCounter::get_memoryMegas)
        .constructor<double, double, uint32_t>(hx::arg("x") = 10, hx::arg("y") = 10, hx::arg("color") = 0x000000);
}

} // namespace debug
