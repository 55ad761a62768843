/*
 * Reaches the application, its window, the clock, memory figures and the clipboard through hx
 * reflection, and compares them with the live C++ objects where it can. Both tests first call
 * testing_engine::application(), then start from a class found by statics() and read on with
 * property().
 */
#include "tests/engine/Headless.hpp"

#include "hx/Map.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

namespace {

// An unknown name records a failure but does not stop the test; the Dynamic then wraps a null
// class.
hx::Dynamic statics(const char* name) {
    hx::Class* cls = hx::Type::resolveClass(name);
    EXPECT_TRUE(cls) << name;
    return hx::Dynamic(cls);
}

hx::Dynamic property(const hx::Dynamic& on, const char* name) {
    return hx::Reflect::getProperty(on, name);
}

TEST(LimeRegistry, ApplicationMetadataAndWindowByName) {
    lime::Application& app = testing_engine::application();
    hx::Dynamic current = property(statics("lime.app.Application"), "current");
    ASSERT_EQ(current.asObject(), &app);

    // Held in a named variable because meta below is only a raw pointer into it.
    const hx::Dynamic metaValue = property(current, "meta");
    auto* meta = metaValue.as<hx::StringMap>();
    ASSERT_TRUE(meta);
    // Company and file follow the configuration, while version and build must match these fixed
    // texts.
    const std::pair<const char*, std::string> entries[] = {
        {"company", app.config().company}, {"file", app.config().file}, {"version", "0.2.8"}, {"build", "1"}};
    for (const auto& [key, value] : entries)
        EXPECT_EQ(meta->get(key).toString().str(), value) << key;

    hx::Dynamic window = property(current, "window");
    ASSERT_EQ(window.asObject(), &app.window());
    EXPECT_EQ(property(window, "width").asInt(), app.window().get_width());
    EXPECT_EQ(property(window, "height").asInt(), app.window().get_height());
    EXPECT_FALSE(property(window, "fullscreen").asBool());
    EXPECT_GT(property(window, "displayRefreshRate").asInt(), 0);
    hx::Reflect::setProperty(window, "title", hx::Dynamic("Renamed"));
    EXPECT_EQ(app.window().get_title(), "Renamed");
    // Puts the configured title back, so the rename does not outlast this test.
    app.window().set_title(app.config().title);
}

TEST(LimeRegistry, ClockMemoryAndClipboardByName) {
    testing_engine::application();
    hx::Dynamic system = statics("lime.system.System");
    // The function is fetched first and then called with an empty argument array, with the class
    // as its receiver.
    hx::Dynamic timer =
        hx::Reflect::callMethod(system, hx::Reflect::field(system, "getTimer"), hx::Dynamic(hx::make<hx::Array>()));
    EXPECT_TRUE(timer.isFloat());
    EXPECT_GT(timer.asFloat(), 0);

    // A Float, so a figure above 4 GiB would read whole.
    for (const char* name : {"lime.system.System", "openfl.system.System"}) {
        hx::Dynamic memory = property(statics(name), "totalMemory");
        EXPECT_TRUE(memory.isFloat()) << name;
        EXPECT_GT(memory.asFloat(), 0) << name;
    }

    hx::Dynamic clipboard = statics("lime.system.Clipboard");
    // Replaces the clipboard's text; the value must come back as the same string, spaces and minus
    // sign included.
    hx::Reflect::setProperty(clipboard, "text", hx::Dynamic("255 128 -4"));
    EXPECT_EQ(property(clipboard, "text").toString().str(), "255 128 -4");
}

} // namespace
