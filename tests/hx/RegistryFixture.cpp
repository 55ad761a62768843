/*
 * Fills the registry with the fixture classes and enums under the names the tests look up, all in
 * one HX_REGISTER block. Each chain pairs a name with a member pointer and, for methods and
 * constructors, with argument names and defaults. A by-name call gets those defaults, not the C++
 * ones: loadGraphic binds frameWidth = 16 where its declaration says 0. A bind<Sprite>() without a
 * name adds to the entry made above it. The Wide macros paste digits, so FIXTURE_BIND_10(4) binds
 * f40 to f49, and the calls run in numeric order because a test compares the listed names in that
 * order.
 */
#include "RegistryFixture.hpp"

#include "hx/Bind.hpp"

namespace fixture {

// Registered child first: the parent's entry is filled later, as across files.
HX_REGISTER {
    hx::bind<Note>("test.Note")
        .extends<Sprite>()
        .var("strumTime", &Note::strumTime)
        .var("column", &Note::column)
        .var("mustPress", &Note::mustPress)
        .constructor<double, int, bool>(hx::arg("strumTime"), hx::arg("column") = 0, hx::arg("mustPress") = false);

    hx::bind<Sprite>("test.Sprite")
        .extends<Shape>()
        .var("antialiasing", &Sprite::antialiasing)
        .var("hits", &Sprite::hits)
        .var("extra", &Sprite::extra)
        .var("startCallback", &Sprite::startCallback)
        .var("step", &Sprite::step)
        .prop("alpha", &Sprite::get_alpha, &Sprite::set_alpha)
        .prop("health", &Sprite::health, nullptr, &Sprite::set_health)
        .prop("isPixel", &Sprite::get_isPixel)
        .var("setterRuns", &Sprite::setterRuns)
        .method("loadGraphic", &Sprite::loadGraphic, hx::arg("graphic"), hx::arg("animated") = false,
                hx::arg("frameWidth") = 16)
        .method("add3", &Sprite::add3, hx::arg("a"), hx::arg("b"), hx::arg("c"))
        .method("kind", &Sprite::kind)
        .method("follow", &Sprite::follow, hx::arg("target"))
        .method("stack", &Sprite::stack, hx::arg("other"))
        .staticVar("created", &Sprite::created)
        .staticVar("speed", &Sprite::speed)
        .staticVar("LIMIT", &Sprite::LIMIT)
        .staticProp("twiceSpeed", &Sprite::get_twiceSpeed)
        .staticMethod("describe", &Sprite::describe, hx::arg("n"), hx::arg("unit") = " px")
        .constructor<double, double>(hx::arg("x") = 0, hx::arg("y") = 0);

    hx::bind<Shape>("test.Shape")
        .var("x", &Shape::x)
        .var("y", &Shape::y)
        .var("label", &Shape::label)
        .prop("area", &Shape::get_area)
        .method("kind", &Shape::kind);

    // A method the game adds to an engine class: a callable whose first parameter is the receiver.
    hx::bind<Sprite>().method("centerOn", [](Sprite& s, double cx) -> Sprite& {
        // The receiver comes by reference, so the write reaches the caller's sprite: cx = 20
        // leaves x at 15. Returning Sprite& instead of a copy hands the same object back, and a
        // test compares the result with the receiver.
        s.x = cx - 5;
        return s;
    }, hx::arg("cx"));

    hx::bindEnum<Countdown>("backend.Countdown", {"THREE", "TWO", "ONE", "GO", "START"});
    hx::bindEnum<Axes>("flixel.util.FlxAxes", {{"X", Axes::X}, {"Y", Axes::Y}, {"XY", Axes::XY}, {"NONE", Axes::NONE}});

    auto wide = hx::bind<Wide>("test.Wide");
#define FIXTURE_BIND(n) wide.var("f" #n, &Wide::f##n);
#define FIXTURE_BIND_10(t)                                                                                             \
    FIXTURE_BIND(t##0) FIXTURE_BIND(t##1) FIXTURE_BIND(t##2) FIXTURE_BIND(t##3) FIXTURE_BIND(t##4)                     \
    FIXTURE_BIND(t##5) FIXTURE_BIND(t##6) FIXTURE_BIND(t##7) FIXTURE_BIND(t##8) FIXTURE_BIND(t##9)
    FIXTURE_BIND(0) FIXTURE_BIND(1) FIXTURE_BIND(2) FIXTURE_BIND(3) FIXTURE_BIND(4)
    FIXTURE_BIND(5) FIXTURE_BIND(6) FIXTURE_BIND(7) FIXTURE_BIND(8) FIXTURE_BIND(9)
    FIXTURE_BIND_10(1) FIXTURE_BIND_10(2) FIXTURE_BIND_10(3) FIXTURE_BIND_10(4) FIXTURE_BIND_10(5)
    FIXTURE_BIND_10(6) FIXTURE_BIND_10(7) FIXTURE_BIND_10(8) FIXTURE_BIND_10(9)
}

} // namespace fixture
