/*
 * Adds the string helpers and the random number functions. The string helpers test for null before
 * they touch the text: the prefix and suffix tests answer false, while split and trim throw. The
 * random functions share the generator in FlxG::random, and two of them take numbers to leave out
 * as comma-separated text, which excludePieces cuts up.
 */
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "hx/Exception.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/ExtraFunctions.hpp"
#include "kavrolua/LuaFunctionGroup.hpp"

#include <climits>
#include <cmath>

namespace kavrolua {

namespace {

// The range runs from code 9 to 13: tab, line feed, vertical tab, form feed and carriage return.
bool trimmed(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The pieces of an exclusion list, each trimmed; an empty list text gives none.
std::vector<hx::String> excludePieces(const hx::String& exclude) {
    std::vector<hx::String> pieces;
    // Returns before the split, because an empty piece would make getRandomInt exclude 0 when the
    // script asked for no exclusion.
    if (exclude.empty()) return pieces;
    for (const hx::String& piece : exclude.split(","))
        pieces.push_back(hx::StringTools::trim(piece));
    return pieces;
}

// Dereferenced without a test, so FlxG::random must be set before a script draws a number.
flixel::FlxRandom& random() {
    return *flixel::FlxG::random;
}

} // namespace

void ExtraFunctions::addStringFunctions(LuaFunctionGroup& group) {
    group.add(
        "stringStartsWith",
        [](const hx::String& str, const hx::String& start) {
            return !str.isNull() && !start.isNull() && hx::StringTools::startsWith(str, start);
        },
        hx::arg("str"), hx::arg("start"));
    group.add(
        "stringEndsWith",
        [](const hx::String& str, const hx::String& end) {
            return !str.isNull() && !end.isNull() && hx::StringTools::endsWith(str, end);
        },
        hx::arg("str"), hx::arg("end"));
    group.add(
        "stringSplit",
        [](const hx::String& str, const hx::String& separator) {
            if (str.isNull()) hx::throwNullReference();
            // A null separator is passed on as an empty one.
            return hx::Array::of(str.split(separator.isNull() ? hx::String("") : separator));
        },
        hx::arg("str"), hx::arg("split"));
    group.add(
        "stringTrim",
        [](const hx::String& str) {
            if (str.isNull()) hx::throwNullReference();
            // The view is narrowed from both ends and copied once at the end. Text of nothing but
            // whitespace shrinks to an empty view, and the empty tests keep front and back valid.
            std::string_view s = str.view();
            while (!s.empty() && trimmed(s.front()))
                s.remove_prefix(1);
            while (!s.empty() && trimmed(s.back()))
                s.remove_suffix(1);
            return hx::String(s);
        },
        hx::arg("str"));

    group.add(
        "getRandomInt",
        [](int min, int max, const hx::String& exclude) {
            std::vector<int> excludes;
            for (const hx::String& piece : excludePieces(exclude)) {
                const hx::Dynamic n = hx::Std::parseInt(piece);
                // A piece that is no integer counts as 0, so "3, x" excludes 3 and 0.
                excludes.push_back(n.isNull() ? 0 : n.asInt());
            }
            return random().int_(min, max, excludes);
        },
        hx::arg("min"), hx::arg("max") = INT_MAX, hx::arg("exclude") = "");
    group.add(
        "getRandomFloat",
        [](double min, double max, const hx::String& exclude) {
            std::vector<double> excludes;
            // Unlike getRandomInt, this drops a piece that is no number: "0.5, x" excludes 0.5
            // alone.
            for (const hx::String& piece : excludePieces(exclude))
                if (const double n = hx::Std::parseFloat(piece); !std::isnan(n)) excludes.push_back(n);
            return random().float_(min, max, excludes);
        },
        hx::arg("min"), hx::arg("max") = 1.0, hx::arg("exclude") = "");
    // The chance is a percentage, so the default of 50 gives even odds.
    group.add("getRandomBool", [](double chance) { return random().bool_(chance); }, hx::arg("chance") = 50.0);
}

} // namespace kavrolua
