#pragma once

namespace flixel {

// What a save slot is doing: unbound, bound, or bound after its stored copy failed to load or
// its last write failed.
enum class FlxSaveStatus { EMPTY, BOUND, LOAD_ERROR, SAVE_ERROR };

} // namespace flixel
