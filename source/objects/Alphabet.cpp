/*
 * Lays a string out as letter sprites and keeps them in step with text, scale and alignment.
 * Setting the text retires the current letters to a pool of spares, places letters from that pool
 * along a pen that moves right and drops a row at breaks, then shifts each row by its measured
 * width. Scale changes move and resize the letters already there, so row breaks stay where the
 * last layout put them. Menu items also ease toward their slot at each update.
 */
#include "objects/Alphabet.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Array.hpp"
#include "hx/Bind.hpp"
#include "hx/StringTools.hpp"

#include <cmath>
#include <typeinfo>
#include <unordered_set>

namespace objects {

double Alphabet::Y_PER_ROW = 85;

Alphabet::Alphabet(double x, double y, bool bold, DeferredText)
    : flixel::FlxSpriteGroup(x, y), bold(bold), distancePerItem(hx::make<flixel::FlxPoint>(20, 120)),
      startPosition(hx::make<flixel::FlxPoint>(x, y)) {}

Alphabet::Alphabet(double x, double y, hx::String text, bool bold) : Alphabet(x, y, bold, DeferredText{}) {
    // During this constructor a virtual call runs Alphabet's own set_text, even if a subclass
    // overrides it; hence the deferred constructor for such subclasses.
    set_text(text.isNull() ? hx::String("") : text);
}

hx::String Alphabet::set_text(hx::String newText) {
    if (newText.isNull()) newText = "";
    // A typed backslash followed by n becomes a real line break, the only form createLetters
    // breaks a row on.
    newText = hx::StringTools::replace(newText, "\\n", "\n");
    clearLetters();
    createLetters(newText);
    // Must follow createLetters, which measures the row widths that the shifts are taken from.
    updateAlignment();
    return text = newText;
}

void Alphabet::clearLetters() {
    // A hash set keeps the pass over the members to one lookup each, however long the text.
    std::unordered_set<const flixel::FlxBasic*> leaving;
    for (AlphaCharacter* letter : letters) {
        if (!letter) continue;
        letter->kill();
        leaving.insert(letter);
    }
    // Only letters still listed in the array are retired; one that a script took out of it stays
    // in the group.
    spareMembers([&](flixel::FlxBasic& member) { return leaving.contains(&member); });
    letters = hx::ArrayOf<AlphaCharacter>();
    rows = 0;
}

void Alphabet::spareMembers(const std::function<bool(flixel::FlxBasic&)>& leaves) {
    std::vector<hx::Ref<AlphaCharacter>> leaving;
    std::erase_if(members()->items, [&](const hx::Dynamic& item) {
        flixel::FlxBasic* member = hx::ArrayOf<flixel::FlxBasic>::itemAt(item);
        // The callback must pick nothing but AlphaCharacter members, since the cast below is
        // unchecked. clearLetters ensures it by picking from its own letters, createLetters by
        // comparing the exact type.
        if (!member || !leaves(*member)) return false;
        auto* letter = static_cast<AlphaCharacter*>(member);
        leaveGroup(*letter);
        // The reference is taken before the member slot is erased, so the letter keeps an owner
        // throughout.
        leaving.emplace_back(letter);
        return true;
    });
    // Taken from the back: the earliest member comes back first.
    spareLetters_.insert(spareLetters_.end(), leaving.rbegin(), leaving.rend());
}

namespace {

// A reused letter starts as a new one would: shown, opaque, on the letter atlas, unshifted.
hx::Ref<AlphaCharacter> renewed(hx::Ref<AlphaCharacter> letter) {
    // Undoes the kill from clearLetters; a letter left dead would be neither updated nor drawn.
    letter->revive();
    letter->set_visible(true);
    letter->set_alpha(1);
    letter->alignOffset = 0;
    letter->letterOffset = {0, 0};
    // Skipped when the atlas is already the right one, which spares reused letters a reload.
    if (letter->image != "alphabet") letter->set_image("alphabet");
    return letter;
}

} // namespace

hx::Ref<AlphaCharacter> Alphabet::takeLetter() {
    if (spareLetters_.empty()) return hx::make<AlphaCharacter>();
    // Letters A, B, C that left together are stored as C, B, A, so A is handed out first.
    hx::Ref<AlphaCharacter> letter = std::move(spareLetters_.back());
    spareLetters_.pop_back();
    return renewed(letter);
}

// Appends to the letters array without emptying it, which is why set_text calls clearLetters
// first.
void Alphabet::createLetters(const hx::String& newText) {
    double pen = 0;
    int pendingSpaces = 0;
    std::vector<double> rowWidths;
    auto setRowWidth = [&](double width) {
        // Line breaks can skip rows: "A", two breaks and "B" write rows 0 and 2, and the resize
        // gives row 1 a width of 0.
        if (rowWidths.size() <= static_cast<size_t>(rows)) rowWidths.resize(rows + 1, 0);
        rowWidths[rows] = width;
    };
    // During the loop this is the index of the current row; it becomes a count only at the end.
    rows = 0;
    // A dead letter still in the group (killed by a script) comes back before the other spares.
    spareMembers([](flixel::FlxBasic& member) { return !member.exists && typeid(member) == typeid(AlphaCharacter); });
    const auto& table = AlphaCharacter::allLetters();
    // Walks code points rather than bytes, so an accented letter is looked up as one character.
    for (uint32_t code : newText.codePoints()) {
        if (code == '\n') {
            ++rows;
            pen = 0;
            continue;
        }
        std::string one;
        hx::String::appendUtf8(one, code);
        const hx::String character(one);
        const bool isSpace = code == ' ' || (bold && code == '_');
        if (isSpace) ++pendingSpaces;
        if (isSpace && bold) continue;
        // An unsupported character takes no room, and spaces counted so far wait for the next
        // letter that is drawn. Lower case serves the lookup only; the letter receives the
        // character as written.
        if (!table.contains(character.toLowerCase().str())) continue;

        if (pendingSpaces > 0) {
            pen += 28 * pendingSpaces * scaleX;
            // Recorded before the wrap test, because the width belongs to the row being left.
            setRowWidth(pen);
            // Tested only at a word gap, so a word is never split and a row may run past the
            // limit. With a screen width of 1000 the limit is 650: a pen at 640 plus one space at
            // scale 1 gives 668, and the next word starts a new row.
            if (!bold && pen >= flixel::FlxG::width * 0.65) {
                pen = 0;
                ++rows;
            }
        }
        pendingSpaces = 0;

        hx::Ref<AlphaCharacter> letter = takeLetter();
        letter->scale->set(scaleX, scaleY);
        // Clears the width left from an earlier text until the loop below fills in the new one.
        letter->rowWidth = 0;
        letter->setupAlphaCharacter(pen, rows * Y_PER_ROW * scale->y, character, bold);
        letter->parent = hx::Weak<Alphabet>(this);
        letter->row = rows;
        // The letter's width is added as it is, while the letter offset and the 2 pixels of extra
        // spacing in the normal style are scaled. A width of 80 with no offset at scale 2 advances
        // the pen by 84, or by 80 in bold.
        pen += letter->width + (letter->letterOffset[0] + (bold ? 0 : 2)) * scale->x;
        setRowWidth(pen);
        // A taken letter is never a member: it joins without add's search of the group.
        joinGroup(*letter);
        members().push(letter.get());
        letters.push(letter.get());
    }
    for (AlphaCharacter* letter : letters) {
        if (!letter) continue;
        const size_t row = static_cast<size_t>(letter->row);
        // A second pass, since a row's width is known only after its last letter. It is stored
        // unscaled and updateAlignment multiplies it by the current scale: 300 pixels at scale 2
        // are kept as 150.
        letter->rowWidth = row < rowWidths.size() ? rowWidths[row] / scale->x : 0;
    }
    // Turns the last row index into a count: two lines end at index 1 and give 2.
    if (!letters.empty()) ++rows;
}

// Case and surrounding blanks are ignored; null or an unknown word falls back to left.
void Alphabet::setAlignmentFromString(const hx::String& word) {
    const hx::String key = hx::StringTools::trim(word.isNull() ? hx::String("") : word).toLowerCase();
    if (key == "center" || key == "centered")
        set_alignment(Alignment::CENTERED);
    else if (key == "right")
        set_alignment(Alignment::RIGHT);
    else
        set_alignment(Alignment::LEFT);
}

Alignment Alphabet::set_alignment(Alignment value) {
    alignment = value;
    updateAlignment();
    return value;
}

void Alphabet::updateAlignment() {
    for (AlphaCharacter* letter : letters) {
        if (!letter) continue;
        double shift = 0;
        if (alignment == Alignment::CENTERED)
            shift = letter->rowWidth * 0.5;
        else if (alignment == Alignment::RIGHT)
            shift = letter->rowWidth;
        // The previous shift is taken out before the new one goes in, so repeated calls do not add
        // up and the rest of the offset survives. Going from centred to right with a row width of
        // 200 at scale 1, an offset of 110 drops to 10 and ends at 210. A larger offset draws the
        // letter further left.
        letter->offset->x -= letter->alignOffset;
        letter->alignOffset = shift * scale->x;
        letter->offset->x += letter->alignOffset;
    }
}

void Alphabet::setScale(double newX, std::optional<double> newY) {
    const double v = newY.value_or(newX);
    // Read before the scale is overwritten, as the ratios below need the old values; they are
    // divisors, so neither may be zero.
    const double oldX = scale->x, oldY = scale->y;
    // Stored directly: the setters would reload the letters a second time.
    scaleX = newX;
    scaleY = v;
    scale->set(newX, v);
    softReloadLetters(newX / oldX, v / oldY);
}

double Alphabet::set_scaleX(double value) {
    if (value == scaleX) return value;
    // Taken from the old scale, so it must be computed before the next line replaces it.
    const double ratio = value / scale->x;
    scale->set(value, scale->y);
    scaleX = value;
    softReloadLetters(ratio, 1);
    return value;
}

double Alphabet::set_scaleY(double value) {
    if (value == scaleY) return value;
    const double ratio = value / scale->y;
    scale->set(scale->x, value);
    scaleY = value;
    // A horizontal ratio of 1 leaves the letters' x positions alone.
    softReloadLetters(1, ratio);
    return value;
}

void Alphabet::softReloadLetters(double ratioX, std::optional<double> ratioY) {
    const double fy = ratioY.value_or(ratioX);
    for (AlphaCharacter* letter : letters) {
        if (!letter) continue;
        // Stretches each letter's distance from the group's origin: with the group at 100, a
        // letter at 150 and a ratio of 2, it moves to 200. Passing no character keeps the one it
        // shows.
        letter->setupAlphaCharacter((letter->x - x) * ratioX + x, (letter->y - y) * fy + y);
    }
}

// Jumps to the same slot that update eases toward, so no glide follows. With a target of 2, a
// distance of 120 and a start of 50, y becomes 2 * 1.3 * 120 + 50 = 362.
void Alphabet::snapToPosition() {
    if (!isMenuItem) return;
    if (changeX) set_x(targetY * distancePerItem->x + startPosition->x);
    if (changeY) set_y(targetY * 1.3 * distancePerItem->y + startPosition->y);
}

void Alphabet::update(double elapsed) {
    if (isMenuItem) {
        // The share of the distance that remains after this frame, about 0.85 at 60 frames per
        // second. Being exponential in time, two half-length frames cover the same ground as one
        // full frame.
        const double lerpVal = std::exp(-9.6 * elapsed);
        if (changeX) {
            const double target = targetY * distancePerItem->x + startPosition->x;
            set_x(target + (x - target) * lerpVal);
        }
        if (changeY) {
            const double target = targetY * 1.3 * distancePerItem->y + startPosition->y;
            set_y(target + (y - target) * lerpVal);
        }
    }
    flixel::FlxSpriteGroup::update(elapsed);
}

void Alphabet::destroy() {
    letters = hx::ArrayOf<AlphaCharacter>();
    // Spares are not members of the group, so the base destroy would not reach them.
    for (const hx::Ref<AlphaCharacter>& letter : spareLetters_)
        letter->destroy();
    spareLetters_.clear();
    flixel::FlxSpriteGroup::destroy();
}

// Properties with a setter lay out, realign or rescale when a script assigns them; bold and
// Y_PER_ROW are plain variables, and writing them starts no new layout.
HX_REGISTER {
    hx::bindEnum<Alignment>("objects.Alignment", {"LEFT", "CENTERED", "RIGHT"});
    hx::bind<Alphabet>("objects.Alphabet")
        .extends<flixel::FlxSpriteGroup>()
        .staticVar("Y_PER_ROW", &Alphabet::Y_PER_ROW)
        .prop("text", &Alphabet::text, nullptr, &Alphabet::set_text)
        .var("bold", &Alphabet::bold)
        .prop("letters", [](Alphabet& a) { return a.letters.array(); })
        .var("isMenuItem", &Alphabet::isMenuItem)
        .var("targetY", &Alphabet::targetY)
        .var("changeX", &Alphabet::changeX)
        .var("changeY", &Alphabet::changeY)
        .prop("alignment", &Alphabet::alignment, nullptr, &Alphabet::set_alignment)
        .prop("scaleX", &Alphabet::scaleX, nullptr, &Alphabet::set_scaleX)
        .prop("scaleY", &Alphabet::scaleY, nullptr, &Alphabet::set_scaleY)
        .var("rows", &Alphabet::rows)
        .var("distancePerItem", &Alphabet::distancePerItem)
        .var("startPosition", &Alphabet::startPosition)
        .method("set_text", &Alphabet::set_text, hx::arg("newText"))
        .method("createLetters", &Alphabet::createLetters, hx::arg("newText"))
        .method("clearLetters", &Alphabet::clearLetters)
        .method("setAlignmentFromString", &Alphabet::setAlignmentFromString, hx::arg("align"))
        .method("set_alignment", &Alphabet::set_alignment, hx::arg("align"))
        .method("updateAlignment", &Alphabet::updateAlignment)
        .method(
            "setScale",
            [](Alphabet& a, double newX, const hx::Dynamic& newY) {
                // Anything but a number, null included, counts as absent, and setScale then uses
                // newX for both axes.
                a.setScale(newX, newY.isNumber() ? std::optional<double>(newY.asFloat()) : std::nullopt);
            },
            hx::arg("newX"), hx::arg("newY") = nullptr)
        .method("set_scaleX", &Alphabet::set_scaleX, hx::arg("value"))
        .method("set_scaleY", &Alphabet::set_scaleY, hx::arg("value"))
        .method(
            "softReloadLetters",
            [](Alphabet& a, double ratioX, const hx::Dynamic& ratioY) {
                a.softReloadLetters(ratioX, ratioY.isNumber() ? std::optional<double>(ratioY.asFloat()) : std::nullopt);
            },
            hx::arg("ratioX") = 1.0, hx::arg("ratioY") = nullptr)
        .method("snapToPosition", &Alphabet::snapToPosition)
        .method("update", &Alphabet::update, hx::arg("elapsed"))
        .constructor<double, double, hx::String, bool>(hx::arg("x"), hx::arg("y"), hx::arg("text") = "",
                                                       hx::arg("bold") = true);
}

} // namespace objects
