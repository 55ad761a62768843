#pragma once
// Moves named numeric properties of an object (dotted names reach nested objects), writing
// each step through the property's setter.
#include "flixel/tweens/FlxTween.hpp"

namespace flixel {

class VarTween : public FlxTween {
    HX_CLASS(VarTween, FlxTween)
    explicit VarTween(const TweenOptions& options, FlxTweenManager* manager = nullptr)
        : FlxTween(options, manager) {}

    // Resolves every path now: a missing property or a path through a non-object throws.
    void setup(const hx::Dynamic& object, const hx::Dynamic& values);
    bool isTweenOf(const hx::Object* object, std::string_view fieldPath) const override;
    void destroy() override;

protected:
    void begin() override;
    void apply(double scale) override;

private:
    struct Property {
        hx::Ref<hx::Object> target; // the object holding the last part of the path
        std::string path;           // as given ("scale.x")
        std::string name;           // its last part ("x")
        double to = 0;
        double from = 0;
    };
    hx::Ref<hx::Object> object_;
    std::vector<Property> properties_;
};

} // namespace flixel
