#pragma once
// The engine's random generator (FlxG.random): a Park–Miller "minimal standard" generator, so a
// seed gives the same sequence on every machine.
#include "hx/Array.hpp"
#include "hx/Class.hpp"

#include <cstdint>
#include <vector>

namespace flixel {

class FlxRandom : public hx::Object {
    HX_CLASS(FlxRandom, hx::Object)
    // Seeded from the clock when no seed is given.
    FlxRandom();
    explicit FlxRandom(int32_t seed);

    static constexpr int32_t MODULUS = 0x7FFFFFFF;

    // Both bounds included, in either order. Excluded values are drawn again; min == max gives
    // min whatever is excluded, and a range whose every value is excluded ignores the exclusions
    // rather than never returning.
    int int_(int min = 0, int max = MODULUS, const std::vector<int>& excludes = {});
    // In [min, max), drawn again while equal to an excluded value; a range whose every value is
    // excluded ignores the exclusions.
    double float_(double min = 0, double max = 1, const std::vector<double>& excludes = {});
    // True with `chance` percent: a float in [0, 100) below it (0 never, 100 always).
    bool bool_(double chance = 50);
    // 1 or -1, 1 with `chance` percent.
    int sign(double chance = 50);
    // Gaussian, by the Box–Muller transform.
    double floatNormal(double mean = 0, double stdDev = 1);
    // An index of `weights`, each with its share of the total.
    int weightedPick(const std::vector<double>& weights);
    // An element of array[startIndex..endIndex] (endIndex < 0: the last), by weights when given.
    hx::Dynamic getObject(hx::Ref<hx::Array> array, const std::vector<double>& weights = {}, int startIndex = 0,
                          int endIndex = -1);
    // Fisher–Yates, in place.
    void shuffle(hx::Ref<hx::Array> array);

    int32_t get_initialSeed() const { return initialSeed_; }
    // Restarts the sequence from this seed.
    int32_t set_initialSeed(int32_t seed);
    int32_t get_currentSeed() const { return seed_; }
    int32_t set_currentSeed(int32_t seed);
    // A new initial seed from the clock; returns it.
    int32_t resetInitialSeed();

private:
    // The next value in 1..MODULUS-1.
    int32_t generate();
    // In [0, 1).
    double next() { return static_cast<double>(generate()) / MODULUS; }

    int32_t initialSeed_ = 1;
    int32_t seed_ = 1;
};

} // namespace flixel
