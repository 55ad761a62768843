#pragma once
// A bare screen for scripts to dress: one accept opens free play.
#include "backend/MusicBeatState.hpp"

namespace states {

class Thx : public backend::MusicBeatState {
    HX_CLASS(Thx, backend::MusicBeatState)
    explicit Thx(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    bool allowedToSelect = true;

    void update(double elapsed) override;
};

} // namespace states
