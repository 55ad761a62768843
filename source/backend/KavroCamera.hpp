#pragma once
// The game camera: the engine's camera with a follow that decays over elapsed seconds, so
// the path toward the target is the same at any frame rate, and a follow rate kept as given.
#include "flixel/FlxCamera.hpp"

namespace backend {

class KavroCamera : public flixel::FlxCamera {
    HX_CLASS(KavroCamera, flixel::FlxCamera)
    explicit KavroCamera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);

    // Over a time t the distance left shrinks by e^(−t × followLerp), however t is split.
    void updateFollowDelta(double elapsed = 0) override;
    double set_followLerp(double value) override;
};

} // namespace backend
