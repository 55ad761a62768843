// Registers the standard classes scripts see under their Haxe names: Std, Math, StringTools,
// EReg, Date and haxe.Json. Their C++ sides stay as they are; this file only describes them.
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Date.hpp"
#include "hx/EReg.hpp"
#include "hx/Json.hpp"
#include "hx/Math.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"

namespace hx {

namespace {
// An empty type that gives bind a C++ class to register under. It has no members, since the
// entries below reach Json's functions through lambdas.
struct JsonClass {}; // haxe.Json: statics only
} // namespace

// Pairs script names with C++ functions, class by class. The strings are what scripts look up, so
// changing one breaks the scripts that use it, while a C++ function can be renamed freely. A
// function pointer is enough where the signature already suits scripts; a lambda stands in where a
// result or an argument must be converted first. The arg entries name the parameters in order, and
// one with a value may be left out by the script, such as `len` in matchSub, which is then -1.
// "is" and "isOfType" share one function, and "int" maps to int_ because int is a C++ keyword.
HX_REGISTER {
    bind<Std>("Std")
        .staticMethod("string", &Std::string, arg("s"))
        .staticMethod("isOfType", &Std::isOfType, arg("v"), arg("t"))
        .staticMethod("is", &Std::isOfType, arg("v"), arg("t"))
        .staticMethod("parseInt", &Std::parseInt, arg("x"))
        .staticMethod("parseFloat", &Std::parseFloat, arg("x"))
        .staticMethod("int", &Std::int_, arg("x"))
        .staticMethod("random", &Std::random, arg("x"));

    bind<Math>("Math")
        .staticProp("PI", [] { return Math::PI; })
        .staticProp("NaN", [] { return Math::NaN; })
        .staticProp("POSITIVE_INFINITY", [] { return Math::POSITIVE_INFINITY; })
        .staticProp("NEGATIVE_INFINITY", [] { return Math::NEGATIVE_INFINITY; })
        .staticMethod("abs", &Math::abs, arg("v"))
        .staticMethod("min", &Math::min, arg("a"), arg("b"))
        .staticMethod("max", &Math::max, arg("a"), arg("b"))
        .staticMethod("floor", &Math::floor, arg("v"))
        .staticMethod("ceil", &Math::ceil, arg("v"))
        .staticMethod("round", &Math::round, arg("v"))
        .staticMethod("ffloor", &Math::ffloor, arg("v"))
        .staticMethod("fceil", &Math::fceil, arg("v"))
        .staticMethod("fround", &Math::fround, arg("v"))
        .staticMethod("sin", &Math::sin, arg("v"))
        .staticMethod("cos", &Math::cos, arg("v"))
        .staticMethod("tan", &Math::tan, arg("v"))
        .staticMethod("asin", &Math::asin, arg("v"))
        .staticMethod("acos", &Math::acos, arg("v"))
        .staticMethod("atan", &Math::atan, arg("v"))
        .staticMethod("atan2", &Math::atan2, arg("y"), arg("x"))
        .staticMethod("exp", &Math::exp, arg("v"))
        .staticMethod("log", &Math::log, arg("v"))
        .staticMethod("pow", &Math::pow, arg("v"), arg("exp"))
        .staticMethod("sqrt", &Math::sqrt, arg("v"))
        .staticMethod("isNaN", &Math::isNaN, arg("f"))
        .staticMethod("isFinite", &Math::isFinite, arg("f"))
        .staticMethod("random", &Math::random);

    bind<StringTools>("StringTools")
        .staticMethod("isSpace", &StringTools::isSpace, arg("s"), arg("pos"))
        .staticMethod("ltrim", &StringTools::ltrim, arg("s"))
        .staticMethod("rtrim", &StringTools::rtrim, arg("s"))
        .staticMethod("trim", &StringTools::trim, arg("s"))
        .staticMethod("startsWith", &StringTools::startsWith, arg("s"), arg("start"))
        .staticMethod("endsWith", &StringTools::endsWith, arg("s"), arg("end"))
        .staticMethod("contains", &StringTools::contains, arg("s"), arg("value"))
        .staticMethod("replace", &StringTools::replace, arg("s"), arg("sub"), arg("by"))
        .staticMethod("lpad", &StringTools::lpad, arg("s"), arg("c"), arg("l"))
        .staticMethod("rpad", &StringTools::rpad, arg("s"), arg("c"), arg("l"))
        .staticMethod("hex", &StringTools::hex, arg("n"), arg("digits") = 0)
        .staticMethod("urlEncode", &StringTools::urlEncode, arg("s"))
        .staticMethod("urlDecode", &StringTools::urlDecode, arg("s"))
        .staticMethod("htmlEscape", &StringTools::htmlEscape, arg("s"), arg("quotes") = false)
        .staticMethod("htmlUnescape", &StringTools::htmlUnescape, arg("s"))
        .staticMethod("fastCodeAt", &StringTools::fastCodeAt, arg("s"), arg("index"))
        .staticMethod("isEof", &StringTools::isEof, arg("c"));

    bind<EReg>("EReg")
        .constructor<String, String>(arg("r"), arg("opt"))
        .method("match", &EReg::match, arg("s"))
        .method("matchSub", &EReg::matchSub, arg("s"), arg("pos"), arg("len") = -1)
        .method("matched", &EReg::matched, arg("n"))
        .method("matchedLeft", &EReg::matchedLeft)
        .method("matchedRight", &EReg::matchedRight)
        .method("matchedPos",
                [](const EReg& r) {
                    // The C++ side returns a plain struct, which scripts could not read by field
                    // name, so its two numbers go into a record: a match at 2 that is 3 long
                    // becomes pos 2, len 3.
                    EReg::Position p = r.matchedPos();
                    // Makes a new record on each call, so a script that changes it does not touch
                    // the expression's own match. The keys go in as pos, then len, and
                    // Reflect.fields lists a record's keys in insertion order.
                    return make<Anon>(std::initializer_list<std::pair<std::string, Dynamic>>{{"pos", p.pos}, {"len", p.len}});
                })
        .method("split", &EReg::split, arg("s"))
        .method("replace", &EReg::replace, arg("s"), arg("by"))
        .method("map",
                [](EReg& r, const String& s, const Dynamic& f) {
                    // Wraps the script function in a C++ callback that returns text. It holds `f`
                    // by reference, which works because map uses the callback while it builds its
                    // result and `f` outlives that call.
                    return r.map(s, [&](EReg& m) {
                        // Hands the script the expression that map passes in, as an object, so the
                        // function can ask it for the matched text. `self` must stay a named
                        // local, because Args is given its address.
                        Dynamic self(static_cast<Object*>(&m));
                        // The script function may return something other than a string. toString
                        // turns it into the text that map needs, so a returned 5 goes in as "5".
                        return call(f, Args(&self, 1)).toString();
                    });
                },
                arg("s"), arg("f"))
        .staticMethod("escape", &EReg::escape, arg("s"));

    bind<Date>("Date")
        .constructor<int, int, int, int, int, int>(arg("year"), arg("month"), arg("day"), arg("hour"), arg("min"),
                                                   arg("sec"))
        .staticMethod("now", &Date::now)
        .staticMethod("fromTime", &Date::fromTime, arg("t"))
        .staticMethod("fromString", &Date::fromString, arg("s"))
        .method("getTime", [](const Date& d) { return static_cast<double>(d.getTime()); })
        .method("getFullYear", &Date::getFullYear)
        .method("getMonth", &Date::getMonth)
        .method("getDate", &Date::getDate)
        .method("getDay", &Date::getDay)
        .method("getHours", &Date::getHours)
        .method("getMinutes", &Date::getMinutes)
        .method("getSeconds", &Date::getSeconds)
        .method("toString", &Date::toString);

    bind<JsonClass>("haxe.Json")
        .staticMethod("parse", [](const String& text) { return Json::parse(text.view()); }, arg("text"))
        .staticMethod("stringify",
                      [](const Dynamic& value, const Dynamic& replacer, const String& space) {
                          // Built anew for each call, so the settings of one stringify do not
                          // carry over into the next. Fields that are not set here keep the
                          // defaults of Json::Style.
                          Json::Style style;
                          // The view points into `space`, a parameter that stays alive until
                          // stringify has returned.
                          style.space = space.view();
                          // Passed on as it came, null included: null is what a script that leaves
                          // the replacer out ends up sending.
                          style.replacer = replacer;
                          return String(Json::stringify(value, style));
                      },
                      arg("value"), arg("replacer") = nullptr, arg("space") = nullptr);
}

} // namespace hx
