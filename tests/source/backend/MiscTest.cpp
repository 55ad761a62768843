/*
 * Runs three persistent flags through their getters and setters and compares the results with the
 * save file on disk. The fixture points the data folder at a temporary one, binds a new main slot
 * there and puts the previous slot back afterwards. A table pairs a flag's property with its key
 * in the slot, so the first two tests loop over it and name the property when a check fails. The
 * last two cover loosely typed values already in the slot, and access by class and member name.
 */
#include "Misc.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/util/FlxSave.hpp"
#include "flixel/util/SaveCodec.hpp"
#include "hx/Class.hpp"
#include "hx/Reflect.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>

using files_test::ScopedEnv;
using files_test::TempFolder;
using flixel::FlxG;

namespace {

// The main save slot bound in a data folder of its own, put back as it was afterwards.
class MiscFlags : public testing::Test {
protected:
    void SetUp() override {
        FlxG::save = hx::make<flixel::FlxSave>();
        ASSERT_TRUE(FlxG::save->bind("vandro", "QUIB26/QUIB26"));
    }
    void TearDown() override { FlxG::save = previous; }

    // What the slot's file holds now, as a later run would read it.
    hx::Dynamic stored(std::string_view key) const {
        // The path follows from the bind call in SetUp: its second argument is the folder and its
        // first the file name.
        const std::string text = files_test::readFile(data / "QUIB26/QUIB26/vandro.json");
        // With no text to decode the result is null, so the isBool checks fail.
        if (text.empty()) return hx::Dynamic();
        return hx::Reflect::field(hx::Dynamic(flixel::SaveCodec::decode(text)), key);
    }

    // Must stay declared before xdg, whose initialiser asks it for the path.
    TempFolder data;
    ScopedEnv xdg{"XDG_DATA_HOME", data.path().c_str()};
    hx::Ref<flixel::FlxSave> previous = FlxG::save;
};

// Property and key can differ, as isOneshotUnlocked and "onshotUnlock" do; the key is what the
// file holds, so its spelling must stay.
struct Flag {
    const char* property;
    const char* key;
    bool (*get)();
    bool (*set)(bool);
};
const Flag FLAGS[] = {
    {"areSongsDone", "songsDone", &Misc::get_areSongsDone, &Misc::set_areSongsDone},
    {"isOneshotUnlocked", "onshotUnlock", &Misc::get_isOneshotUnlocked, &Misc::set_isOneshotUnlocked},
    {"isWebCrashed", "webCrashed", &Misc::get_isWebCrashed, &Misc::set_isWebCrashed},
};

TEST_F(MiscFlags, FreshSlotReadsFalse) {
    for (const Flag& f : FLAGS)
        EXPECT_FALSE(f.get()) << f.property;
}

TEST_F(MiscFlags, EachSetterWritesItsKeyAndFlushesAtOnce) {
    for (const Flag& f : FLAGS) {
        SCOPED_TRACE(f.property);
        EXPECT_TRUE(f.set(true));
        EXPECT_TRUE(f.get());
        const hx::Dynamic onDisk = stored(f.key);
        EXPECT_TRUE(onDisk.isBool() && onDisk.asBool()) << "on disk before the setter returns";

        // The file holds true from the step above, so a setter that skipped writing false would be
        // caught here.
        EXPECT_FALSE(f.set(false));
        EXPECT_FALSE(f.get());
        EXPECT_TRUE(stored(f.key).isBool()) << "false is stored, not removed";
        EXPECT_FALSE(stored(f.key).asBool());
    }
}

TEST_F(MiscFlags, ReadsTheSlotAsEarlierRunsLeftIt) {
    hx::Reflect::setField(hx::Dynamic(FlxG::save->data), "onshotUnlock", hx::Dynamic(1));
    hx::Reflect::setField(hx::Dynamic(FlxG::save->data), "webCrashed", hx::Dynamic());
    EXPECT_TRUE(Misc::get_isOneshotUnlocked());
    EXPECT_FALSE(Misc::get_isWebCrashed()) << "null reads false";
}

TEST_F(MiscFlags, ScriptsReachThePropertiesByName) {
    hx::Dynamic misc(static_cast<hx::Object*>(hx::Class::resolve("Misc")));
    ASSERT_FALSE(misc.isNull());
    hx::setMember(misc, "isWebCrashed", hx::Dynamic(true));
    EXPECT_TRUE(stored("webCrashed").asBool()) << "the setter ran";
    EXPECT_TRUE(hx::getMember(misc, "isWebCrashed").asBool());
    EXPECT_FALSE(hx::getMember(misc, "areSongsDone").asBool());
}

} // namespace
