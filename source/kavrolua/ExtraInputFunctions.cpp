/*
 * Adds the keyboard, game pad and bound-action functions to the group. Four tables pair a
 * script-visible name with a state, and a loop over each table adds one lambda per row, which
 * passes the script's arguments and that state on to a reader in InputReaders. The analog stick
 * readers need no state and are added directly.
 */
#include "kavrolua/ExtraFunctions.hpp"
#include "kavrolua/InputReaders.hpp"
#include "kavrolua/LuaFunctionGroup.hpp"

namespace kavrolua {

void ExtraFunctions::addInputFunctions(LuaFunctionGroup& group) {
    using State = InputReaders::State;
    struct Named {
        const char* name;
        State state;
    };
    // In all four tables a name ending in Released maps to JustReleased, not to the opposite of
    // Pressed.
    static constexpr Named KEYBOARD[] = {{"keyboardJustPressed", State::JustPressed},
                                         {"keyboardPressed", State::Pressed},
                                         {"keyboardReleased", State::JustReleased}};
    static constexpr Named ANY_PAD[] = {{"anyGamepadJustPressed", State::JustPressed},
                                        {"anyGamepadPressed", State::Pressed},
                                        {"anyGamepadReleased", State::JustReleased}};
    static constexpr Named PAD[] = {{"gamepadJustPressed", State::JustPressed},
                                    {"gamepadPressed", State::Pressed},
                                    {"gamepadReleased", State::JustReleased}};
    static constexpr Named KEY[] = {{"keyJustPressed", State::JustPressed},
                                    {"keyPressed", State::Pressed},
                                    {"keyReleased", State::JustReleased}};

    // The lambda copies the state of its row, so one body serves all three names and the stored
    // function needs no reference to the table.
    for (const Named& n : KEYBOARD)
        group.add(n.name, [s = n.state](const hx::String& name) { return InputReaders::keyboard(name, s); },
                  hx::arg("name"));
    for (const Named& n : ANY_PAD)
        group.add(n.name, [s = n.state](const hx::String& name) { return InputReaders::anyGamepad(name, s); },
                  hx::arg("name"));
    // leftStick defaults to true, so a script that passes just the id gets the left stick.
    group.add("gamepadAnalogX", &InputReaders::gamepadAnalogX, hx::arg("id"), hx::arg("leftStick") = true);
    group.add("gamepadAnalogY", &InputReaders::gamepadAnalogY, hx::arg("id"), hx::arg("leftStick") = true);
    for (const Named& n : PAD)
        group.add(
            n.name, [s = n.state](int id, const hx::String& name) { return InputReaders::gamepad(id, name, s); },
            hx::arg("id"), hx::arg("name"));
    // Here the name may be left out and arrives as an empty string; the keyboard and pad functions
    // require theirs.
    for (const Named& n : KEY)
        group.add(n.name, [s = n.state](const hx::String& name) { return InputReaders::key(name, s); },
                  hx::arg("name") = "");
}

} // namespace kavrolua
