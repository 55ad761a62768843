/*
 * Tweens numeric fields of an object towards the values in a record. setup resolves each key once
 * to the object that holds its last part, begin reads the start values, and apply writes the blend
 * through those stored targets. Until begin has run, each start value is 0.
 */
#include "flixel/tweens/misc/VarTween.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"

namespace flixel {

namespace {

[[noreturn]] void refuse(std::string_view what, std::string_view path) {
    std::string message = "FlxTween: ";
    message += what;
    message += path;
    hx::throwValue(hx::Dynamic(message));
}

} // namespace

void VarTween::setup(const hx::Dynamic& object, const hx::Dynamic& values) {
    object_ = object.asObject();
    if (!object_) hx::throwNullReference();
    hx::Object* record = values.asObject();
    if (!record || values.isFunction()) refuse("the values to tween are not a record", "");
    std::vector<std::string> keys;
    record->fieldNames(keys);
    properties_.reserve(keys.size());
    for (auto& key : keys) {
        Property p;
        p.to = hx::Convert<double>::from(record->getField(key, false));
        // Each key starts again from the root object; for "scale.x" the loop moves target to
        // `scale` and leaves "x" in rest, while a key without a dot skips it.
        hx::Ref<hx::Object> target = object_;
        std::string_view rest = key;
        for (size_t dot; (dot = rest.find('.')) != std::string_view::npos; rest.remove_prefix(dot + 1)) {
            hx::Dynamic next = target->getField(rest.substr(0, dot), true);
            if (!next.isObject()) refuse("this path goes through a value that is not an object: ", key);
            target = next.asObject();
        }
        if (!target->hasField(rest)) hx::throwInvalidField(rest);
        // rest is a view into key, so the name must be copied out before key is moved into path.
        p.name = std::string(rest);
        p.target = std::move(target);
        p.path = std::move(key);
        properties_.push_back(std::move(p));
    }
}

// Read here and not in setup, so a change made to the object between the two calls counts as the
// starting point.
void VarTween::begin() {
    for (auto& p : properties_) p.from = hx::Convert<double>::from(p.target->getField(p.name, true));
}

void VarTween::apply(double scale) {
    for (auto& p : properties_) p.target->setField(p.name, hx::Dynamic(p.from + (p.to - p.from) * scale), true);
}

// A nested property can be found from either end: "scale.x" on the root object, or "x" on the
// object that holds it. An empty path matches on the object alone.
bool VarTween::isTweenOf(const hx::Object* object, std::string_view fieldPath) const {
    if (!object) return false;
    for (const auto& p : properties_) {
        if (fieldPath.empty()) {
            if (object_.get() == object || p.target.get() == object) return true;
        } else if ((object_.get() == object && p.path == fieldPath) ||
                   (p.target.get() == object && p.name == fieldPath)) {
            return true;
        }
    }
    return false;
}

void VarTween::destroy() {
    FlxTween::destroy();
    properties_.clear();
    object_ = nullptr;
}

HX_REGISTER {
    hx::bind<VarTween>("flixel.tweens.misc.VarTween").extends<FlxTween>();
}

} // namespace flixel
