#pragma once
// Comparators for FlxGroup.sort: `order` is ASCENDING or DESCENDING, and the answer is negative
// when `a` goes first.
namespace flixel {

class FlxObject;

class FlxSort {
public:
    static constexpr int ASCENDING = -1;
    static constexpr int DESCENDING = 1;

    static int byValues(int order, double a, double b);
    static int byY(int order, const FlxObject* a, const FlxObject* b);
};

} // namespace flixel
