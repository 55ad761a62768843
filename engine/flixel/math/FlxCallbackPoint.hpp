#pragma once
// A point that reports every write: set_x, set_y and set each run the callback once.
#include "flixel/math/FlxPoint.hpp"

#include <functional>

namespace flixel {

class FlxCallbackPoint : public FlxPoint {
    HX_CLASS(FlxCallbackPoint, FlxPoint)
    using Callback = std::function<void(FlxPoint&)>;
    explicit FlxCallbackPoint(Callback callback = nullptr) : callback(std::move(callback)) {}

    Callback callback;

    double set_x(double value) override;
    double set_y(double value) override;
    FlxPoint* set(double x = 0, double y = 0) override;

private:
    void notify() {
        if (callback) callback(*this);
    }
};

} // namespace flixel
