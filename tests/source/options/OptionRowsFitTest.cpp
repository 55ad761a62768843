// Every row of every settings page, with its value at either end of its range, fits the screen
// wherever the list puts it while it is on screen: the shipped letter atlas decides the widths.
#include "OptionsScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "options/GameplaySettingsSubState.hpp"
#include "options/GraphicsSettingsSubState.hpp"
#include "options/VisualsUISubState.hpp"

#include <gtest/gtest.h>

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

} // namespace
