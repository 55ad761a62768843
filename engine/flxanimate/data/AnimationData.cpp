/*
 * Finds the key frame of a layer that covers a given frame by binary search, so `frames` must be
 * sorted by index.
 */
#include "flxanimate/data/AnimationData.hpp"

#include <algorithm>

namespace flxanimate {

const KeyFrame* Layer::at(int frame) const {
    auto it =
        std::upper_bound(frames.begin(), frames.end(), frame, [](int f, const KeyFrame& k) { return f < k.index; });
    if (it == frames.begin()) return nullptr;
    --it;
    // Gaps show nothing: index 5 with duration 3 covers 5 to 7, so 8 gives null.
    return frame < it->index + it->duration ? &*it : nullptr;
}

} // namespace flxanimate
