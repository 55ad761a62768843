/*
 * Draws random numbers from one integer state, which generate advances and the seed setters
 * replace. int_ and float_ scale the fraction from next to a range, and the chance, weighted,
 * array and shuffle picks are built on those two. The initial seed is kept beside the running
 * state, so a sequence can be started again from it.
 */
#include "flixel/math/FlxRandom.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace flixel {

// Built during static initialisation, so the default constructor must not rely on statics defined
// in other source files.
hx::Ref<FlxRandom> FlxG::random = hx::make<FlxRandom>();

namespace {

// Seeds live in 1..MODULUS-1: 0 would repeat forever.
int32_t validSeed(int64_t seed) {
    int64_t s = seed % FlxRandom::MODULUS;
    // The remainder of a negative seed is negative: -5 becomes MODULUS - 5. Zero and multiples of
    // MODULUS end up as 1.
    if (s < 0) s += FlxRandom::MODULUS;
    return s == 0 ? 1 : static_cast<int32_t>(s);
}

template <class T> bool excluded(const std::vector<T>& excludes, T v) {
    return std::find(excludes.begin(), excludes.end(), v) != excludes.end();
}

} // namespace

FlxRandom::FlxRandom() { resetInitialSeed(); }
FlxRandom::FlxRandom(int32_t seed) { set_initialSeed(seed); }

int32_t FlxRandom::generate() {
    // The product outgrows 32 bits for large states, so it is formed in 64 and narrowed only after
    // the remainder.
    seed_ = static_cast<int32_t>((static_cast<int64_t>(seed_) * 48271) % MODULUS);
    return seed_;
}

int32_t FlxRandom::set_initialSeed(int32_t seed) {
    // Restarts the sequence as well as recording the seed. The value returned is the adjusted one,
    // so setting 0 returns 1.
    initialSeed_ = seed_ = validSeed(seed);
    return initialSeed_;
}

// Moves only the running state; the recorded initial seed stays.
int32_t FlxRandom::set_currentSeed(int32_t seed) { return seed_ = validSeed(seed); }

int32_t FlxRandom::resetInitialSeed() {
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The tick count is reduced while still 64 bits wide, before the setter narrows it to 32.
    return set_initialSeed(validSeed(static_cast<int64_t>(ticks)));
}

int FlxRandom::int_(int min, int max, const std::vector<int>& excludes) {
    // A single-value range returns at once, using no draw and ignoring the exclusions.
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    auto span = static_cast<int64_t>(max) - min + 1;
    bool allExcluded = false;
    // Exclusions can cover the range only if they are at least as many as its values, so the scan
    // is skipped otherwise. For 1..3 excluding 1, 2 and 3, the exclusions are ignored; without
    // this the loop below would never end.
    if (!excludes.empty() && span <= static_cast<int64_t>(excludes.size())) {
        allExcluded = true;
        for (int64_t v = min; v <= max && allExcluded; ++v) allExcluded = excluded(excludes, static_cast<int>(v));
    }
    int result;
    do {
        // For 1..6 the span is 6, and a fraction of 0.5 gives 1 + 3 = 4. Excluded results are
        // drawn again.
        result = static_cast<int>(min + static_cast<int64_t>(std::floor(next() * static_cast<double>(span))));
    } while (!allExcluded && excluded(excludes, result));
    return result;
}

double FlxRandom::float_(double min, double max, const std::vector<double>& excludes) {
    if (min == max) return min;
    // A range so narrow that the exclusions name every value in it ignores them, as int_ does.
    bool allExcluded = !excludes.empty();
    const double low = std::min(min, max), high = std::max(min, max);
    size_t seen = 0;
    // Steps through neighbouring doubles and stops at the first one not excluded, or once more
    // values were seen than there are exclusions, so a wide range costs little.
    for (double v = low; allExcluded && v <= high; v = std::nextafter(v, INFINITY))
        allExcluded = ++seen <= excludes.size() && excluded(excludes, v);
    double result;
    do {
        result = min + next() * (max - min);
    } while (!allExcluded && excluded(excludes, result));
    return result;
}

// Chance is a percentage: 0 is never true, and 100 always is because the draw stays below it.
bool FlxRandom::bool_(double chance) { return float_(0, 100) < chance; }

int FlxRandom::sign(double chance) { return bool_(chance) ? 1 : -1; }

double FlxRandom::floatNormal(double mean, double stdDev) {
    double u1 = 1 - next(); // (0, 1]: log stays finite
    double u2 = next();
    // The Box-Muller transform: two uniform draws make one normal value, so each call uses two.
    return mean + stdDev * std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

int FlxRandom::weightedPick(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    if (weights.empty() || total <= 0) return 0;
    double roll = float_(0, total);
    for (size_t i = 0; i < weights.size(); ++i) {
        // Walks the weights as adjoining segments. With weights 1 and 3, a roll of 2.5 passes the
        // first, leaving 1.5, which falls within the second and returns 1.
        if (roll < weights[i]) return static_cast<int>(i);
        roll -= weights[i];
    }
    // Reached if rounding in the subtractions leaves a remainder past the last weight.
    return static_cast<int>(weights.size()) - 1;
}

hx::Dynamic FlxRandom::getObject(hx::Ref<hx::Array> array, const std::vector<double>& weights, int startIndex,
                                 int endIndex) {
    if (!array || array->items.empty()) return hx::Dynamic();
    int last = array->get_length() - 1;
    startIndex = std::clamp(startIndex, 0, last);
    // A negative end means the last item; other out-of-range indices are clamped, and a reversed
    // pair is swapped.
    endIndex = endIndex < 0 ? last : std::clamp(endIndex, 0, last);
    if (endIndex < startIndex) std::swap(startIndex, endIndex);
    if (weights.empty()) return array->get(int_(startIndex, endIndex));
    std::vector<double> slice;
    // Weights are matched by position in the whole array, and items beyond the list get 0. The
    // pick is relative to the slice, hence startIndex is added back: start 2 and pick 1 return
    // item 3.
    for (int i = startIndex; i <= endIndex; ++i) slice.push_back(i < static_cast<int>(weights.size()) ? weights[i] : 0);
    return array->get(startIndex + weightedPick(slice));
}

void FlxRandom::shuffle(hx::Ref<hx::Array> array) {
    if (!array) return;
    auto& items = array->items;
    // A Fisher-Yates shuffle: each position from the end swaps with one at or before it. Including
    // i itself lets an item stay where it is.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[int_(0, i)]);
}

HX_REGISTER {
    hx::bind<FlxRandom>("flixel.math.FlxRandom")
        .method("int", &FlxRandom::int_, hx::arg("Min") = 0, hx::arg("Max") = FlxRandom::MODULUS,
                hx::arg("Excludes") = nullptr)
        .method("float", &FlxRandom::float_, hx::arg("Min") = 0.0, hx::arg("Max") = 1.0,
                hx::arg("Excludes") = nullptr)
        .method("bool", &FlxRandom::bool_, hx::arg("Chance") = 50.0)
        .method("sign", &FlxRandom::sign, hx::arg("Chance") = 50.0)
        .method("floatNormal", &FlxRandom::floatNormal, hx::arg("Mean") = 0.0, hx::arg("StdDev") = 1.0)
        .method("weightedPick", &FlxRandom::weightedPick, hx::arg("WeightsArray"))
        .method("getObject", &FlxRandom::getObject, hx::arg("Objects"), hx::arg("WeightsArray") = nullptr,
                hx::arg("StartIndex") = 0, hx::arg("EndIndex") = -1)
        .method("shuffle", &FlxRandom::shuffle, hx::arg("array"))
        .method("resetInitialSeed", &FlxRandom::resetInitialSeed)
        .prop("initialSeed", &FlxRandom::get_initialSeed, &FlxRandom::set_initialSeed)
        .prop("currentSeed", &FlxRandom::get_currentSeed, &FlxRandom::set_currentSeed)
        .staticVar("MODULUS", &FlxRandom::MODULUS)
        .factory([](const hx::Dynamic& seed) {
            // Without a seed the clock supplies one; any given seed, 0 included, makes a
            // repeatable generator.
            return seed.isNull() ? hx::make<FlxRandom>() : hx::make<FlxRandom>(seed.asInt());
        }, hx::arg("InitialSeed") = nullptr);
    hx::bind<FlxG>().staticVar("random", &FlxG::random);
}

} // namespace flixel
