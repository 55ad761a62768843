// Starting scripts from the content trees: named look-ups with their duplicate checks, refused
// names, folder listings in sorted order, and the HScript start-up messages.
#include "RecordingScripts.hpp"

#include "backend/Mods.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "kavrolua/DebugLuaText.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <gtest/gtest.h>

namespace {

using states::PlayState;
using namespace states_test;

// The members are initialised in the order they are declared, so log must stand before hosts,
// which is built from it. They are destroyed in reverse: the state goes first, while the hosts,
// the log and the content tree still exist.
class PlayStateScriptStart : public ::testing::Test {
protected:
    void SetUp() override {
        state = hx::make<PlayState>();
        PlayState::instance = state.get();
    }
    // instance is a raw pointer, and the fixture drops its own reference after TearDown, so it is
    // cleared here before it can dangle.
    void TearDown() override { PlayState::instance = nullptr; }

    // The scripts made, in order.
    Log made() const {
        Log out;
        // The size test keeps the start position size - 4 from wrapping round on short entries.
        // "mods/stages/a.lua:new" is kept, while "a.lua:onTest" is dropped.
        for (const std::string& entry : log)
            if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ":new") == 0) out.push_back(entry);
        return out;
    }

    assets_test::AssetTree tree;
    Log log;
    ScriptHosts hosts{log};
    hx::Ref<PlayState> state;
};

// a.lua lies in both trees and b.hx in one, so the expected log shows the mods copy chosen first
// and the shared tree still searched.
TEST_F(PlayStateScriptStart, NamedLookUpPrefersModsAndRefusesDuplicates) {
    tree.write("assets/shared/stages/a.lua");
    tree.write("mods/stages/a.lua");
    tree.write("assets/shared/stages/b.hx");
    EXPECT_TRUE(state->startLuasNamed("stages/a.lua"));
    EXPECT_FALSE(state->startLuasNamed("stages/a.lua")) << "same resolved path";
    EXPECT_TRUE(state->startHScriptsNamed("stages/b.hx"));
    EXPECT_FALSE(state->startHScriptsNamed("stages/b.hx")) << "live in the interpreter's registry";
    EXPECT_FALSE(state->startLuasNamed("stages/missing.lua"));
    EXPECT_FALSE(state->startLuasNamed("../outside.lua"));
    EXPECT_EQ(made(), (Log{"mods/stages/a.lua:new", "assets/shared/stages/b.hx:new"}));
}

TEST_F(PlayStateScriptStart, CharacterScriptsStartOnlyForPlainNames) {
    tree.write("assets/shared/characters/bf.lua");
    tree.write("assets/shared/characters/bf.hx");
    tree.write("assets/shared/characters/x/bf.lua");
    // A file does exist at characters/x/bf.lua, so "x/bf" has to fail because of its separator and
    // not because nothing is found.
    for (const char* refused : {"", "x/bf", "x\\bf", "..", "c:bf"})
        state->startCharacterScripts(refused);
    // The explicit length of 4 keeps the embedded NUL. Passed as a plain C string it would end at
    // "bf", a name that does start scripts.
    state->startCharacterScripts(hx::String(std::string_view("bf\0x", 4)));
    EXPECT_TRUE(made().empty());
    state->startCharacterScripts("bf");
    // The repeated call must leave the log as it was: one Lua and one HScript entry, not four.
    state->startCharacterScripts("bf");
    EXPECT_EQ(made(), (Log{"assets/shared/characters/bf.lua:new", "assets/shared/characters/bf.hx:new"}));
}

TEST_F(PlayStateScriptStart, FolderScriptsStartInSortedOrderFromEveryRoot) {
    // The upper-case extension still counts as Lua, and notes.txt is passed over. Both script
    // kinds share one sorted list within a root, so A.hx comes before a.lua, and the mods root
    // follows.
    tree.write("assets/shared/scripts/b.LUA");
    tree.write("assets/shared/scripts/A.hx");
    tree.write("assets/shared/scripts/a.lua");
    tree.write("assets/shared/scripts/notes.txt");
    tree.write("mods/scripts/c.lua");
    state->startScriptsInFolder("scripts/");
    EXPECT_EQ(made(), (Log{"assets/shared/scripts/A.hx:new", "assets/shared/scripts/a.lua:new",
                        "assets/shared/scripts/b.LUA:new", "mods/scripts/c.lua:new"}));
}

TEST_F(PlayStateScriptStart, HScriptStartUpMessages) {
    tree.write("assets/shared/good.hx");
    tree.write("assets/shared/failing.hx");
    tree.write("assets/shared/broken.hx");
    tree.write("assets/shared/plain.hx");
    // The hook picks its behaviour by origin. plain.hx matches no branch and so has neither an
    // onCreate nor a parsing error.
    hosts.prepare = [](RecordingHScript& s) {
        if (s.origin == "assets/shared/good.hx") s.functions["onCreate"] = hx::Dynamic();
        if (s.origin == "assets/shared/failing.hx") s.functions["onCreate"] = hx::Dynamic("error:no\nmore");
        if (s.origin == "assets/shared/broken.hx") s.parsingException = hx::Dynamic("unexpected }");
    };
    std::string out = assets_test::stdoutOf([&] {
        for (const char* f : {"good", "failing", "broken", "plain"})
            state->initHScript(hx::String("assets/shared/") + f + ".hx");
    });
    EXPECT_NE(out.find("initialized tea interp successfully: assets/shared/good.hx\n"), std::string::npos);
    EXPECT_NE(out.find("failed to initialize tea interp!!! (assets/shared/failing.hx)\n"), std::string::npos);
    // Four scripts were started and two remain: a failing onCreate and a parsing error both keep a
    // script out of the array.
    ASSERT_EQ(state->hscriptArray.size(), 2u);
    EXPECT_EQ(state->hscriptArray[0]->origin, "assets/shared/good.hx");
    EXPECT_EQ(state->hscriptArray[1]->origin, "assets/shared/plain.hx") << "no onCreate: kept, no trace";
    std::vector<std::string> lines;
    state->luaDebugGroup->forEach([&](kavrolua::DebugLuaText* t) { lines.push_back(t->get_text().str()); });
    // The message "no\nmore" is cut after its first line break, so "more" must not show up.
    EXPECT_EQ(lines, (std::vector<std::string>{"ERROR (assets/shared/failing.hx: onCreate) - no\n",
                                               "ERROR ON LOADING: unexpected }"}));
    EXPECT_EQ(out.find("plain.hx"), std::string::npos);
}

} // namespace
