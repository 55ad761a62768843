#pragma once
// Splashes over the note scene: the default splash texture with two complete variants of the
// four lanes (prefix "note splash"), the splash statics cleared before and after.
#include "StrumNoteFixture.hpp"

#include "backend/SaveVariables.hpp"
#include "objects/NoteSplash.hpp"
#include "states/PlayState.hpp"

#include <string>
#include <vector>

namespace splash_test {

// The frame prefixes of `variants` variants, "<prefix> <colour> <v>"; `missingLane` is left
// out of the last variant.
inline std::vector<std::string> splashFrames(const std::string& prefix, int variants, int missingLane = -1) {
    const char* const colours[] = {"purple", "blue", "green", "red"};
    std::vector<std::string> names;
    for (int v = 1; v <= variants; ++v)
        for (int lane = 0; lane < 4; ++lane)
            if (!(v == variants && lane == missingLane))
                names.push_back(std::string(prefix) + " " + colours[lane] + " " + std::to_string(v));
    return names;
}

class NoteSplashScene : public note_test::NoteScene {
protected:
    void SetUp() override {
        NoteScene::SetUp();
        clearStatics();
        writeSplash("noteSplashes/noteSplashes", splashFrames("note splash", 2));
    }
    void TearDown() override {
        clearStatics();
        states::PlayState::stageUI = "normal";
        NoteScene::TearDown();
    }
    void writeSplash(const std::string& key, const std::vector<std::string>& frames) const {
        strum_test::writeAtlas(*tree, key, frames);
    }
    void writeTuning(const std::string& key, const std::string& text) const {
        tree->write("assets/shared/images/" + key + ".txt", text);
    }
    static hx::Ref<objects::NoteSplash> setUpSplash(int direction = 0, hx::Ref<objects::Note> note = nullptr) {
        auto splash = hx::make<objects::NoteSplash>();
        splash->setupNoteSplash(200, 300, direction, note);
        return splash;
    }
    // Component `i` of one of the splash shader's uniforms.
    static double uniform(const objects::NoteSplash& splash, const char* name, int i = 0) {
        return splash.rgbShader->shader->parameter(name)->value->get(i).asFloat();
    }

private:
    static void clearStatics() {
        objects::NoteSplash::configs->clear();
        objects::NoteSplash::aliveTime = 0;
    }
};

} // namespace splash_test
