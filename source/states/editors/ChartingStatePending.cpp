// Operations of the chart editor whose real bodies are still to come; each goes from here
// into its own file as it is built.
#include "states/editors/ChartingState.hpp"

namespace states::editors {

void ChartingState::addSongUI() {}
void ChartingState::addSectionUI() {}
void ChartingState::addNoteUI() {}
void ChartingState::addEventsUI() {}
void ChartingState::addChartingUI() {}
void ChartingState::addDataUI() {}

} // namespace states::editors
