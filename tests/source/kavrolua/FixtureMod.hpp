#pragma once
// The fixture mod (its Lua and HScript scripts and its settings) copied into a throw-away
// content tree and made the current mod, with the Lua host's small play state.
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

#include <memory>

namespace lua_test {

class FixtureModTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        tree = std::make_unique<assets_test::AssetTree>();
        for (const char* file : {"data/settings.json", "scripts/counter.lua", "scripts/stopper.lua", "scripts/song.hx",
                                 "scripts/failing.hx", "scripts/unparsable.hx"})
            tree->copy(std::string("tests/fixtures/mods/lua-mod/") + file, std::string("mods/lua-mod/") + file);
        assets_test::AssetTree::useMods("lua-mod");
    }
    void TearDown() override {
        LuaHostTest::TearDown();
        tree.reset();
    }
    hx::Dynamic var(const char* name) const { return play->variables->get(name); }

    std::unique_ptr<assets_test::AssetTree> tree;
};

} // namespace lua_test
