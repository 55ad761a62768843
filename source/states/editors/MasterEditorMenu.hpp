#pragma once
// The hub of the content editors: a list of the seven editors and, on a bar at the bottom, the
// mod folder they read.
#include "backend/MusicBeatState.hpp"
#include "flixel/group/FlxGroup.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Array.hpp"
#include "objects/Alphabet.hpp"

#include <string>
#include <vector>

namespace states::editors {

class MasterEditorMenu : public backend::MusicBeatState {
    HX_CLASS(MasterEditorMenu, backend::MusicBeatState)
    MasterEditorMenu();

    hx::Ref<hx::Array> options;
    hx::Ref<flixel::FlxTypedGroup<objects::Alphabet>> grpTexts;
    // Null first: no mod folder.
    hx::Ref<hx::Array> directories;
    int curSelected = 0;
    int curDirectory = 0;
    hx::Ref<flixel::FlxText> directoryTxt;

    // The class each entry opens, by registered name, in menu order; an entry whose class is
    // not registered stays closed.
    static std::vector<std::string> editorClasses;

    void create() override;
    void update(double elapsed) override;
    void changeSelection(int change = 0);
    void changeDirectory(int change = 0);

private:
    void openSelected();
};

} // namespace states::editors
