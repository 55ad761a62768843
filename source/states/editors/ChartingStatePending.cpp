// Operations of the chart editor whose real bodies are still to come; each goes from here
// into its own file as it is built.
#include "states/editors/ChartingState.hpp"

#include "objects/Note.hpp"
#include "openfl/media/SoundSamples.hpp"

namespace states::editors {

void ChartingState::update(double elapsed) {
    MusicBeatState::update(elapsed);
}

void ChartingState::addSongUI() {}
void ChartingState::addSectionUI() {}
void ChartingState::addNoteUI() {}
void ChartingState::addEventsUI() {}
void ChartingState::addChartingUI() {}
void ChartingState::addDataUI() {}
void ChartingState::getEvent(const hx::String&, const hx::Dynamic&, const hx::Dynamic&, const hx::Dynamic&) {}
void ChartingState::updateSectionUI() {}
void ChartingState::updateNoteUI() {}
void ChartingState::updateJsonData() {}

void ChartingState::addNote(std::optional<double>, std::optional<int>, std::optional<int>) {}
void ChartingState::deleteNote(const hx::Ref<objects::Note>&) {}
void ChartingState::selectNote(const hx::Ref<objects::Note>&) {}
void ChartingState::doANoteThing(double, int, int) {}
void ChartingState::changeNoteSustain(double) {}
void ChartingState::changeEventSelected(int) {}
void ChartingState::clearEvents() {}
void ChartingState::clearSong() {}
hx::Ref<hx::Array> ChartingState::getNotes() {
    return hx::make<hx::Array>();
}
void ChartingState::undo() {}

void ChartingState::updateWaveform() {}
ChartingState::WavData ChartingState::waveformData(const openfl::SoundSamples*, double, double, double, const WavData*,
                                                   int) {
    return {{{0}, {0}}, {{0}, {0}}};
}

} // namespace states::editors
