#pragma once
// Small classes bound the way engine and game classes are, for the registry and reflection tests.
#include "hx/Class.hpp"
#include "hx/Exception.hpp"

#include <functional>
#include <string>

namespace fixture {

// The text of the error `f` throws, or "" when it throws none.
template <class F> std::string errorOf(F&& f) {
    try {
        f();
    } catch (const hx::Exception& e) {
        return e.what();
    }
    return "";
}

enum class Countdown { THREE, TWO, ONE, GO, START };
enum class Axes { NONE = 0x00, X = 0x01, Y = 0x10, XY = 0x11 };

class Shape : public hx::Object {
    HX_CLASS(Shape, Object)

    double x = 0;
    double y = 0;
    std::string label = "shape";
    double get_area() const { return 2.5; }
    virtual hx::String kind() const { return "shape"; }
};

class Sprite : public Shape {
    HX_CLASS(Sprite, Shape)

    explicit Sprite(double x = 0, double y = 0) {
        this->x = x;
        this->y = y;
        ++created;
    }

    bool antialiasing = true;
    int hits = 0;
    hx::Dynamic extra;
    std::function<hx::Dynamic(int)> startCallback;
    Countdown step = Countdown::THREE;

    // A property without storage (alpha), and one with storage whose setter doubles (health).
    double get_alpha() const { return alpha_; }
    double set_alpha(double v) {
        ++setterRuns;
        alpha_ = v < 0 ? 0 : v > 1 ? 1 : v;
        return alpha_;
    }
    double health = 1;
    double set_health(double v) {
        ++setterRuns;
        return health = v * 2;
    }
    // Read-only: only a getter.
    bool get_isPixel() const { return true; }
    int setterRuns = 0;

    hx::String loadGraphic(const hx::String& graphic, bool animated = false, int frameWidth = 0) {
        return graphic + "|" + (animated ? "anim" : "still") + "|" + hx::String(std::to_string(frameWidth));
    }
    double add3(double a, double b, double c) { return a + b + c; }
    hx::String kind() const override { return "sprite"; }
    void follow(Shape* target) { followed = target; }
    void stack(Sprite& other) { other.hits += 1; }
    Shape* followed = nullptr;

    static inline int created = 0;
    static inline double speed = 1.5;
    static inline const int LIMIT = 7;
    static hx::String describe(int n, const hx::String& unit) { return hx::String(std::to_string(n)) + unit; }
    static int get_twiceSpeed() { return static_cast<int>(speed * 2); }

private:
    double alpha_ = 1;
};

// A C++ subclass that was never bound: it answers its parent's class.
class Unbound : public Sprite {
    HX_CLASS(Unbound, Sprite)
};

// Bound, but not a C++ subclass of Sprite in the registry's eyes beyond its parent chain.
class Note : public Sprite {
    HX_CLASS(Note, Sprite)

    explicit Note(double strumTime, int column = 0, bool mustPress = false)
        : strumTime(strumTime), column(column), mustPress(mustPress) {}
    double strumTime;
    int column;
    bool mustPress;
};

// A class with many fields, as PlayState has: the benchmark's and the field-order test's.
class Wide : public hx::Object {
    HX_CLASS(Wide, Object)
#define FIXTURE_WIDE_FIELD(n) double f##n = n;
#define FIXTURE_WIDE_10(t)                                                                                             \
    FIXTURE_WIDE_FIELD(t##0) FIXTURE_WIDE_FIELD(t##1) FIXTURE_WIDE_FIELD(t##2) FIXTURE_WIDE_FIELD(t##3)                \
    FIXTURE_WIDE_FIELD(t##4) FIXTURE_WIDE_FIELD(t##5) FIXTURE_WIDE_FIELD(t##6) FIXTURE_WIDE_FIELD(t##7)                \
    FIXTURE_WIDE_FIELD(t##8) FIXTURE_WIDE_FIELD(t##9)
    FIXTURE_WIDE_FIELD(0) FIXTURE_WIDE_FIELD(1) FIXTURE_WIDE_FIELD(2) FIXTURE_WIDE_FIELD(3) FIXTURE_WIDE_FIELD(4)
    FIXTURE_WIDE_FIELD(5) FIXTURE_WIDE_FIELD(6) FIXTURE_WIDE_FIELD(7) FIXTURE_WIDE_FIELD(8) FIXTURE_WIDE_FIELD(9)
    FIXTURE_WIDE_10(1) FIXTURE_WIDE_10(2) FIXTURE_WIDE_10(3) FIXTURE_WIDE_10(4) FIXTURE_WIDE_10(5)
    FIXTURE_WIDE_10(6) FIXTURE_WIDE_10(7) FIXTURE_WIDE_10(8) FIXTURE_WIDE_10(9)
};

} // namespace fixture
