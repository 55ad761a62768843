// Operations of the chart editor whose real bodies are still to come; each goes from here
// into its own file as it is built.
#include "states/editors/ChartingState.hpp"

#include "objects/Note.hpp"
#include "openfl/media/SoundSamples.hpp"

namespace states::editors {

void ChartingState::addSongUI() {}
void ChartingState::addSectionUI() {}
void ChartingState::addNoteUI() {}
void ChartingState::addEventsUI() {}
void ChartingState::addChartingUI() {}
void ChartingState::addDataUI() {}


void ChartingState::updateWaveform() {}
ChartingState::WavData ChartingState::waveformData(const openfl::SoundSamples*, double, double, double, const WavData*,
                                                   int) {
    return {{{0}, {0}}, {{0}, {0}}};
}

} // namespace states::editors
