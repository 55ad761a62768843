/*
 * Checks signals through three kinds of listener: an object with one of its methods, a script
 * function, and a method read from an object as a field. The listeners write into locals of the
 * test, and the result is compared with that record and with the count the signal reports.
 */
#include "flixel/FlxBasic.hpp"
#include "flixel/util/FlxSignal.hpp"
#include "hx/Function.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flixel;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void onResize(int w, int h) { log->push_back(name + ":" + std::to_string(w) + "x" + std::to_string(h)); }
    void other(int, int) { log->push_back(name + ":other"); }
};

TEST(FlxSignal, CallsListenersInOrderOnceEachAndAddOnceOnlyOnce) {
    std::vector<std::string> log;
    FlxTypedSignal<int, int> signal;
    Listener a{&log, "a"}, b{&log, "b"};
    signal.add(&a, &Listener::onResize);
    signal.add(&a, &Listener::onResize); // the same listener again
    signal.addOnce(&b, &Listener::onResize);
    signal.add(&a, &Listener::other); // another method of the same object is another listener
    signal.dispatch(2, 3);
    signal.dispatch(4, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2x3", "b:2x3", "a:other", "a:4x5", "a:other"}));
    EXPECT_TRUE(signal.has(&a, &Listener::onResize));
    EXPECT_FALSE(signal.has(&b, &Listener::onResize));
    signal.remove(&a, &Listener::onResize);
    EXPECT_EQ(signal.get_numListeners(), 1);
}

TEST(FlxSignal, RemovalAndAdditionDuringDispatchAreSafe) {
    FlxSignal signal;
    std::vector<std::string> log;
    // These handles exist before any function does, because first refers to itself, second and
    // late. The lambdas capture them by reference and so see the values present when the signal is
    // dispatched.
    hx::Ref<hx::Function> second, late;
    hx::Ref<hx::Function> first = hx::function([&](hx::Args) {
        log.push_back("first");
        signal.remove(first);  // itself
        signal.remove(second); // one still to come
        signal.add(late);      // waits for the next dispatch
        return hx::Dynamic();
    });
    second = hx::function([&](hx::Args) {
        log.push_back("second");
        return hx::Dynamic();
    });
    late = hx::function([&](hx::Args) {
        log.push_back("late");
        signal.removeAll();
        return hx::Dynamic();
    });
    signal.add(first);
    signal.add(second);
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    signal.dispatch();
    // The dispatch before this one ran late, which emptied the signal, so this one must add
    // nothing to the log.
    signal.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
    EXPECT_EQ(signal.get_numListeners(), 0);
}

TEST(FlxSignal, ABoundMethodReadTwiceIsOneListener) {
    auto object = hx::make<FlxBasic>();
    FlxSignal signal;
    // Reads the field anew on every call, so add, has and remove match only if the signal compares
    // object and method.
    auto method = [&] { return hx::Ref<hx::Function>(object->getField("kill", true).as<hx::Function>()); };
    signal.add(method());
    signal.add(method());
    EXPECT_EQ(signal.get_numListeners(), 1);
    EXPECT_TRUE(signal.has(method()));
    signal.dispatch();
    EXPECT_FALSE(object->alive);
    signal.remove(method());
    EXPECT_EQ(signal.get_numListeners(), 0);
}

TEST(FlxSignal, ScriptsDispatchWithConvertedArguments) {
    FlxTypedSignal<int, int> signal;
    int sum = 0;
    signal.add(hx::function([&](hx::Args args) {
        sum = args[0].asInt() + args[1].asInt();
        return hx::Dynamic();
    }));
    // A script passes numbers of either kind: 2.0 arrives as the int 2, and 2 + 40 gives 42.
    const hx::Dynamic args[] = {hx::Dynamic(2.0), hx::Dynamic(40)};
    signal.callField("dispatch", args);
    EXPECT_EQ(sum, 42);
}

} // namespace
