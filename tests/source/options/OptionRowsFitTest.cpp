// The settings rows as the shipped art draws them: every row of every page, its value at either
// end of its range, fits the screen wherever the list puts it while it is on screen, and a tick
// box stands beside its label's text, not over it.
#include "OptionsScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "options/GameplaySettingsSubState.hpp"
#include "options/GraphicsSettingsSubState.hpp"
#include "options/VisualsUISubState.hpp"
#include "objects/AlphaCharacter.hpp"
#include "objects/CheckboxThingie.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using flixel::FlxG;
using options::BaseOptionsMenu;
using options::Option;

class OptionRowsFit : public options_test::OptionsScene {
protected:
    // The right edge of a row with the current value, while it is the selected row.
    static double selectedRightEdge(objects::Alphabet& label, const Option& option) {
        if (!option.child) return label.startPosition->x + label.get_width();
        return label.startPosition->x + option.child->offsetX + option.child->get_width();
    }
    // How far right of its selected place a row still on screen can stand: rows step right as
    // they go down the list.
    static double furthestShift(const objects::Alphabet& label) {
        const double rowsBelow =
            std::floor((FlxG::height - label.startPosition->y) / (1.3 * label.distancePerItem->y));
        return rowsBelow * label.distancePerItem->x;
    }

    void expectRowsFit(BaseOptionsMenu& page) {
        for (const bool atMaximum : {false, true}) {
            for (size_t i = 0; i < page.optionsArray.size(); ++i) {
                Option& option = *page.optionsArray[i];
                // A tick-box row has no value text: one look is enough.
                if (!option.child && atMaximum) continue;
                if (option.child) {
                    option.setValue(atMaximum ? option.maxValue : option.minValue);
                    page.updateTextFrom(option);
                }
                objects::Alphabet& label = *page.grpOptions->memberAt(i);
                const double right = selectedRightEdge(label, option) + furthestShift(label);
                EXPECT_LE(right, FlxG::width) << page.title.str() << ": " << option.name.str() << " "
                                              << (option.child ? option.get_text().str() : "(box)");
            }
        }
    }
};

TEST_F(OptionRowsFit, OnEverySettingsPage) {
    const std::function<hx::Ref<BaseOptionsMenu>()> pages[] = {
        [this] { return hx::Ref<BaseOptionsMenu>(openPage<options::GameplaySettingsSubState>()); },
        [this] { return hx::Ref<BaseOptionsMenu>(openPage<options::GraphicsSettingsSubState>()); },
        [this] { return hx::Ref<BaseOptionsMenu>(openPage<options::VisualsUISubState>()); },
    };
    for (const auto& open : pages) {
        const hx::Ref<BaseOptionsMenu> page = open();
        ASSERT_FALSE(page->optionsArray.empty());
        expectRowsFit(*page);
        page->close();
    }
}

// Read off the screen along a line through the selected row, over a black backdrop: the box
// must end before the first letter of its label begins.
TEST_F(OptionRowsFit, TickBoxesEndBeforeTheirLabels) {
    auto page = openPage<options::GraphicsSettingsSubState>();
    ASSERT_EQ(page->curOption->get_type(), "bool");
    page->bg->set_visible(false);
    page->grpOptions->forEach([](objects::Alphabet* label) { label->snapToPosition(); });
    frames(2);
    objects::AlphaCharacter& first = *page->grpOptions->memberAt(0)->letters[0];
    const objects::CheckboxThingie& box = *page->checkboxGroup->memberAt(0);
    // Where the letter is drawn: its place less its drawing offset.
    const double letterLeft = first.x - first.offset->x;
    const int y = static_cast<int>(first.y - first.offset->y + first.get_height() / 2);
    auto drawn = [&](int x) {
        const uint32_t p = harness->pixel(x, y);
        return std::max({p >> 16 & 255, p >> 8 & 255, p & 255}) > 60;
    };
    int x = static_cast<int>(box.x);
    while (x < letterLeft && !drawn(x))
        ++x;
    ASSERT_LT(x, letterLeft) << "the box is drawn left of the label";
    while (x < letterLeft && drawn(x))
        ++x;
    EXPECT_LT(x, letterLeft) << "the box runs into the first letter";
}

} // namespace
