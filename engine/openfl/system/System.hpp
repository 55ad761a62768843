#pragma once
// The display layer's view of the process figures.
namespace openfl {

class System {
public:
    // Resident bytes as a Float: the 64-bit figure, so readers never see it wrap above 4 GiB.
    static double get_totalMemory();
};

} // namespace openfl
