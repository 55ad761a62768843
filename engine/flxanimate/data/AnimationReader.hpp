#pragma once
// Reads an animation description ("Animation.json") in its short or long keys into the
// symbols of an atlas whose pieces are already read (elements refer to pieces by name).
#include "flxanimate/data/AnimationData.hpp"
#include "hx/Dynamic.hpp"

namespace flxanimate {

class AnimationReader {
public:
    // Throws hx::Exception when the description has no main animation.
    static void read(const hx::Dynamic& json, AtlasData& atlas);
    // A colour-effect record; an unknown mode is reported and reads as no effect.
    static bool readColor(const hx::Dynamic& record, ColorEffect& out);
    // A Matrix3D value, as a list of 16 numbers or as a record of m00 … m33, as 2D.
    static Affine readMatrix(const hx::Dynamic& value);
};

} // namespace flxanimate
