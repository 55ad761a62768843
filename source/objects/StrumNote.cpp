#include "objects/StrumNote.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "backend/animation/KavroAnimationController.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "objects/Note.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/PlayState.hpp"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace objects {

using backend::ClientPrefs;
using states::PlayState;

namespace {

struct LaneAnims {
    const char* staticPrefix;
    const char* pressPrefix;
    const char* confirmPrefix;
};
constexpr LaneAnims NORMAL_ANIMS[4] = {
    {"arrowLEFT", "left press", "left confirm"},
    {"arrowDOWN", "down press", "down confirm"},
    {"arrowUP", "up press", "up confirm"},
    {"arrowRIGHT", "right press", "right confirm"},
};

// The colour animations every receptor gets, in the order each skin adds them.
struct ColorAnim {
    const char* name;
    const char* prefix;
};
constexpr ColorAnim COLOR_ANIMS[4] = {
    {"green", "arrowUP"},
    {"blue", "arrowDOWN"},
    {"purple", "arrowLEFT"},
    {"red", "arrowRIGHT"},
};
struct PixelColorAnim {
    const char* name;
    int frame;
};
constexpr PixelColorAnim PIXEL_COLOR_ANIMS[4] = {
    {"green", 6},
    {"red", 7},
    {"blue", 5},
    {"purple", 4},
};

} // namespace

StrumNote::StrumNote(double x, double y, int leData, int player)
    : flixel::FlxSprite(x, y, &backend::animation::KavroAnimationController::make) {
    rgbShader = hx::make<shaders::RGBShaderReference>(this, Note::initializeGlobalRGBShader(leData));
    rgbShader->set_enabled(false);
    if (PlayState::chartField("disableNoteRGB").asBool()) useRGBShader = false;

    Note::applyLaneColors(*rgbShader, leData);
    noteData = leData;
    this->player = player;

    hx::String skin = Note::defaultNoteSkin;
    const hx::String arrowSkin = PlayState::chartField("arrowSkin").asString();
    if (arrowSkin.length() > 1) skin = arrowSkin;
    const hx::String customSkin = skin + Note::getNoteSkinPostfix();
    if (backend::Paths::fileExists("images/" + customSkin + ".png", "IMAGE")) skin = customSkin;

    set_texture(skin);
    scrollFactor->set(0, 0);
}

StrumNote::~StrumNote() = default;

hx::String StrumNote::set_texture(hx::String value) {
    if (!(texture == value)) {
        texture = value;
        reloadNote();
    }
    return value;
}

void StrumNote::reloadNote() {
    const hx::Ref<flixel::FlxAnimation>& current = animation->get_curAnim();
    hx::String lastAnim = current ? current->name : hx::String();

    const int lane = std::abs(noteData) % 4;
    if (PlayState::get_isPixelStage())
        loadPixelSkin(lane);
    else
        loadNormalSkin(lane);

    updateHitbox();
    if (!lastAnim.isNull()) playAnim(std::move(lastAnim), true);
}

void StrumNote::loadPixelSkin(int lane) {
    const hx::Dynamic sheet(backend::Paths::image("pixelUI/" + texture));
    loadGraphic(sheet);
    width = width / 4;
    height = height / 5;
    loadGraphic(sheet, true, static_cast<int>(std::floor(width)), static_cast<int>(std::floor(height)));
    set_antialiasing(false);
    setGraphicSize(static_cast<int>(width * PlayState::daPixelZoom));

    for (const PixelColorAnim& c : PIXEL_COLOR_ANIMS)
        animation->add(c.name, {c.frame});
    animation->add("static", {lane});
    animation->add("pressed", {4 + lane, 8 + lane}, 12, false);
    // The up lane's confirm art is drawn for half speed.
    animation->add("confirm", {12 + lane, 16 + lane}, lane == 2 ? 12 : 24, false);
}

void StrumNote::loadNormalSkin(int lane) {
    set_frames(backend::Paths::getSparrowAtlas(texture));
    for (const ColorAnim& c : COLOR_ANIMS)
        animation->addByPrefix(c.name, c.prefix);
    set_antialiasing(ClientPrefs::data->antialiasing);
    setGraphicSize(static_cast<int>(width * 0.7));

    const LaneAnims& anims = NORMAL_ANIMS[lane];
    animation->addByPrefix("static", anims.staticPrefix);
    animation->addByPrefix("pressed", anims.pressPrefix, 24, false);
    animation->addByPrefix("confirm", anims.confirmPrefix, 24, false);
}

void StrumNote::playAnim(hx::String anim, bool force) {
    animation->play(anim, force);
    const hx::Ref<flixel::FlxAnimation>& current = animation->get_curAnim();
    if (current) {
        centerOffsets();
        origin->set(frameWidth / 2.0, frameHeight / 2.0);
    }
    if (useRGBShader) rgbShader->set_enabled(current && !(current->name == "static"));
}

void StrumNote::postAddedToGroup() {
    playAnim("static");
    x += Note::swagWidth * noteData;
    x += 50;
    x += flixel::FlxG::width / 2.0 * player;
    ID = noteData;
}

void StrumNote::update(double elapsed) {
    if (resetAnim > 0) {
        resetAnim -= elapsed;
        if (resetAnim <= 0) {
            playAnim("static");
            resetAnim = 0;
        }
    }
    flixel::FlxSprite::update(elapsed);
}

HX_REGISTER {
    using S = StrumNote;
    hx::bind<S>("objects.StrumNote")
        .extends<flixel::FlxSprite>()
        .var("rgbShader", &S::rgbShader)
        .var("resetAnim", &S::resetAnim)
        .var("noteData", &S::noteData)
        .var("direction", &S::direction)
        .var("downScroll", &S::downScroll)
        .var("sustainReduce", &S::sustainReduce)
        .var("player", &S::player)
        .var("useRGBShader", &S::useRGBShader)
        .prop("texture", &S::texture, nullptr, &S::set_texture)
        .method("set_texture", &S::set_texture, hx::arg("value"))
        .method("reloadNote", &S::reloadNote)
        .method("playAnim", &S::playAnim, hx::arg("anim"), hx::arg("force") = false)
        .method("postAddedToGroup", &S::postAddedToGroup)
        .method("update", &S::update, hx::arg("elapsed"))
        .constructor<double, double, int, int>(hx::arg("x"), hx::arg("y"), hx::arg("leData"), hx::arg("player"));
}

} // namespace objects
