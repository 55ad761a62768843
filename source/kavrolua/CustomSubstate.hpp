#pragma once
// A sub-state scripts open over the play state and fill with their own objects. It forwards
// its creation, frames and destruction to the scripts as events carrying its name.
#include "backend/MusicBeatSubstate.hpp"

namespace kavrolua {

class VandroLua;

class CustomSubstate : public backend::MusicBeatSubstate {
    HX_CLASS(CustomSubstate, backend::MusicBeatSubstate)

    explicit CustomSubstate(const hx::String& name);

    // The name of the custom sub-state built last; "unnamed" at start and after each destroy.
    static hx::String name;
    // The custom sub-state whose create ran last; only closeCustomSubstate clears it.
    static hx::Ref<CustomSubstate> instance;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    // Registers openCustomSubstate, closeCustomSubstate and insertToCustomSubstate.
    static void implement(VandroLua& script);

    static void openCustomSubstate(const hx::String& name, bool pauseGame = false);
    static bool closeCustomSubstate();
    static bool insertToCustomSubstate(const hx::String& tag, int pos = -1);

private:
    // Events carry the sub-state's own name, even once another has been built.
    hx::String ownName_;
    // Set by a pausing opening: the play state's persistentUpdate it found.
    bool pausing_ = false;
    bool foundUpdate_ = false;
};

} // namespace kavrolua
