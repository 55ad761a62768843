#pragma once
// Text in the game's bitmap font: a sprite group of letter sprites laid out in rows (a new row
// at each line break and, in the normal style, at a word gap past the width limit), each row
// aligned on the group's x, rescaled in place, and optionally easing toward a menu slot.
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/ArrayOf.hpp"
#include "objects/AlphaCharacter.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace objects {

enum class Alignment { LEFT, CENTERED, RIGHT };

class Alphabet : public flixel::FlxSpriteGroup {
    HX_CLASS(Alphabet, flixel::FlxSpriteGroup)
    Alphabet(double x, double y, hx::String text = "", bool bold = true);

    // Distance between rows in unscaled pixels; read whenever letters are made.
    static double Y_PER_ROW;

    hx::String text;
    bool bold = false;
    // Shared with scripts; slots may be null.
    hx::ArrayOf<AlphaCharacter> letters;
    bool isMenuItem = false;
    int targetY = 0;
    bool changeX = true;
    bool changeY = true;
    Alignment alignment = Alignment::LEFT;
    double scaleX = 1;
    double scaleY = 1;
    int rows = 0;
    hx::Ref<flixel::FlxPoint> distancePerItem;
    hx::Ref<flixel::FlxPoint> startPosition;

    virtual hx::String set_text(hx::String newText);
    void createLetters(const hx::String& newText);
    void clearLetters();

    void setAlignmentFromString(const hx::String& word);
    Alignment set_alignment(Alignment value);
    void updateAlignment();

    void setScale(double newX, std::optional<double> newY = {});
    double set_scaleX(double value);
    double set_scaleY(double value);
    void softReloadLetters(double ratioX = 1, std::optional<double> ratioY = {});

    void snapToPosition();
    void update(double elapsed) override;
    void destroy() override;

protected:
    // For subclasses whose set_text override must already run for the first text: they build
    // the group with this and assign the text at the end of their own constructor.
    struct DeferredText {};
    Alphabet(double x, double y, bool bold, DeferredText);

private:
    hx::Ref<AlphaCharacter> takeLetter();
    // The letters `leaves` picks leave the group for the spares, in one pass over the members:
    // removing them one by one would search the group for each, and a long text would hang.
    void spareMembers(const std::function<bool(flixel::FlxBasic&)>& leaves);
    // Letters of earlier texts, out of the group: a text that changes every frame reuses them
    // instead of building new ones, and the letter count stays flat.
    std::vector<hx::Ref<AlphaCharacter>> spareLetters_;
};

} // namespace objects
