#pragma once
// The four functions for script sprites drawn from Animate texture atlases. The sprites live in
// the play state's shared variables (not among the plain script sprites), so a script shows one
// through the functions that add objects by tag.
namespace kavrolua {

class VandroLua;

class FlxAnimateFunctions {
public:
    static void implement(VandroLua& script);
};

} // namespace kavrolua
