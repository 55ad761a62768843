// An atlas character of 60 pieces per frame: a body of ten nested limbs, each limb six pieces
// on two layers, with a tint and a 24-frame timeline. A frame's update plus the draw submission
// into the camera (target: at most 100 µs). The argument 1 clips each limb's second layer by a
// mask layer of one more piece.
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "openfl/display/BitmapData.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

constexpr double FRAME = 1 / 60.0;
constexpr int FRAMES = 24;

// The sixteen numbers of a 4 × 4 matrix, column by column: the rotation fills the first two
// columns and the shift starts the last. The loop writes fifteen, each with a comma, and the final
// 1 closes the array. Angle 0 at (10, 20) amounts to 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,20,0,1.
std::string matrix(double angle, double x, double y) {
    const double c = std::cos(angle), s = std::sin(angle);
    std::string out = "[";
    for (double v : {c, s, 0.0, 0.0, -s, c, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, x, y, 0.0}) {
        out += std::to_string(v);
        out += ',';
    }
    out += "1]";
    return out;
}

std::string spriteMap() {
    std::string pieces;
    for (int i = 0; i < 12; ++i) {
        if (i) pieces += ",";
        // Cells are 64 apart, four to a row, around pieces of 60. Piece 5 lands at x = 5 % 4 * 64
        // = 64, y = 5 / 4 * 64 = 64. Pieces 0, 3, 6 and 9 are marked rotated.
        pieces += R"({"SPRITE":{"name":"p)" + std::to_string(i) + R"(","x":)" + std::to_string(i % 4 * 64) +
                  R"(,"y":)" + std::to_string(i / 4 * 64) + R"(,"w":60,"h":60,"rotated":)" +
                  (i % 3 ? "false" : "true") + "}}";
    }
    return R"({"ATLAS":{"SPRITES":[)" + pieces + R"(]},"meta":{"resolution":"1"}})";
}

// A limb: two layers of three pieces, each key frame two frames long.
std::string limb(bool clipped) {
    std::string layers;
    // The mask is one key frame as long as the whole timeline, and the second layer names it in
    // "Clpb", so the two names must stay equal.
    if (clipped)
        layers = R"({"LN":"mask","LT":"Clipper","FR":[{"I":0,"DU":)" + std::to_string(FRAMES) +
                 R"(,"E":[{"ASI":{"N":"p0","M3D":)" + matrix(0, 10, 20) + "}}]}]},";
    for (int l = 0; l < 2; ++l) {
        std::string frames;
        for (int f = 0; f < FRAMES; f += 2) {
            std::string elements;
            for (int e = 0; e < 3; ++e) {
                if (e) elements += ",";
                // Each key frame takes other pieces than the one before: layer 1, element 2 at
                // frame 8 gives (3 + 2 + 8) % 12 = p1.
                elements += R"({"ASI":{"N":"p)" + std::to_string((l * 3 + e + f) % 12) + R"(","M3D":)" +
                            matrix(0.05 * f, e * 20, l * 30) + "}}";
            }
            if (f) frames += ",";
            frames += R"({"I":)" + std::to_string(f) + R"(,"DU":2,"E":[)" + elements + "]}";
        }
        if (l) layers += ",";
        layers += R"({"LN":"l)" + std::to_string(l) + R"(",)" +
                  (clipped && l == 1 ? R"("LT":"Clipped","Clpb":"mask",)" : "") + R"("FR":[)" + frames + "]}";
    }
    return R"({"SN":"Limb","TL":{"L":[)" + layers + "]}}";
}

std::string animation(bool clipped) {
    std::string limbs;
    for (int i = 0; i < 10; ++i) {
        if (i) limbs += ",";
        // Odd limbs carry the tint, so five of the ten do. Limb 3 is turned by 0.9 and placed at
        // (120, 30).
        limbs += R"({"SI":{"SN":"Limb","FF":)" + std::to_string(i) + R"(,"M3D":)" + matrix(0.3 * i, i * 40, i * 10) +
                 (i % 2 ? R"(,"C":{"M":"T","TC":"#FF8800","TM":0.3})" : "") + "}}";
    }
    // The limb is defined once and the body refers to it ten times by name, which makes 10 × 2 × 3
    // = 60 pieces, or 70 with the masks.
    return R"({"AN":{"N":"bench","SN":"Body","TL":{"L":[{"LN":"body","FR":[{"I":0,"DU":)" + std::to_string(FRAMES) +
           R"(,"E":[)" + limbs + R"(]}]}]}},"SD":{"S":[)" + limb(clipped) + R"(]},"MD":{"FRT":24}})";
}

void animateFrame(benchmark::State& state) {
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
    flixel::FlxG::cameras->reset();
    // Four columns and three rows of 64 need exactly 256 × 192, so this size must follow
    // spriteMap.
    auto sheet = flixel::FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(256, 192), false, "animate-bench");
    auto character = hx::make<flxanimate::FlxAnimate>(300, 200);
    character->showPivot = false;
    character->loadAtlasEx(hx::Dynamic(sheet), hx::String(spriteMap()), hx::String(animation(state.range(0) != 0)));
    // The symbol name must match the "SN" that animation() writes.
    character->anim->addBySymbol(hx::String("idle"), hx::String("Body"), 24, true);
    character->anim->play(hx::String("idle"));
    for (auto _ : state) {
        character->update(FRAME);
        flixel::FlxG::cameras->lock();
        character->draw();
        flixel::FlxG::cameras->render();
    }
    state.counters["quads"] = static_cast<double>(flixel::FlxG::camera->queuedQuads());
}
BENCHMARK(animateFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
