#pragma once
// The chart records. A chart is read from JSON and written back by the editor with every
// key it held, known or not, so the records stay dynamic: these names say which shape a
// value has where the code hands one around.
#include "hx/Anon.hpp"
#include "hx/Array.hpp"

namespace backend {

// The value of a chart file's "song" member: metadata, `notes` and `events`.
using SongChart = hx::Anon;
// One element of `notes`: `sectionNotes`, `sectionBeats`, `changeBPM`, `bpm`…
using ChartSection = hx::Anon;
// One element of `sectionNotes`: [time, column, sustain length, note type?].
using ChartNoteEntry = hx::Array;
// One element of `events`: [time, [[event name, value 1, value 2], …]].
using ChartEventGroup = hx::Array;

} // namespace backend
