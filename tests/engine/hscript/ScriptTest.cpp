// The kit's operations as a host uses them: globals, calls, closures kept by the host,
// the special object, the live registry and destruction.
#include "hscript/Error.hpp"
#include "hscript/Script.hpp"
#include "hx/Anon.hpp"
#include "hx/Array.hpp"

#include <gtest/gtest.h>

namespace {

// Exercises a script object the way a host does: text runs at construction or later through
// doString, results come back in returnValue, and failures land in parsingException or in the
// call's result instead of being thrown at the host. Globals persist between runs on the same
// script, so many tests define functions first and call them in later steps. The trace handler,
// the closure error handler and the global variables are shared by all scripts, so tests that swap
// a handler put the old one back.
hx::Dynamic run(hscript::Script& s, const char* text) {
    s.doString(text);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(s.parsingException.isNull()) << s.parsingException.toString().str();
    return s.returnValue;
}

// Gives an empty string when there was no exception, so a search for the expected text fails
// cleanly instead of indexing an empty list.
std::string firstError(const hx::Ref<hscript::ScriptCallResult>& r) {
    return r->exceptions.empty() ? std::string() : std::string(r->exceptions[0].what());
}

TEST(Script, HostSetIsSeenByRunningFunctionsAndRefusesBadNames) {
    hscript::Script s("function get() return speed * 2;");
    s.set("speed", 5);
    EXPECT_EQ(s.call("get")->returnValue.asInt(), 10);
    // The function looks the global up on each call, so replacing the int with a float changes the
    // next result to 1.5 * 2 = 3.0.
    s.set("speed", 1.5);
    EXPECT_EQ(s.call("get")->returnValue.asFloat(), 3.0);
    // Two keywords, a leading digit, an operator character and an empty name: set() throws for
    // them, unlike calls and runs, which record their failures.
    for (const char* bad : {"var", "function", "1abc", "a-b", ""}) EXPECT_THROW(s.set(bad, 1), hx::Exception) << bad;
    EXPECT_FALSE(s.exists("var"));
}

TEST(Script, AFileOutsideTheGameFolderIsNoScriptFile) {
    hscript::Script s("/etc/passwd", true, false);
    // The path is not taken as a script file, so scriptFile stays empty and the string is kept as
    // the script's text.
    EXPECT_TRUE(s.scriptFile.empty());
    EXPECT_EQ(s.script.str(), "/etc/passwd");
}

TEST(Script, ExistsSeesTopLevelNamesOnly) {
    hscript::Script s("var a = 1; final b = 2; function c() { var local = 3; return local; }");
    EXPECT_TRUE(s.exists("a"));
    EXPECT_TRUE(s.exists("b"));
    EXPECT_TRUE(s.exists("c"));
    EXPECT_FALSE(s.exists("local"));
    EXPECT_FALSE(s.exists("nothing"));
    EXPECT_TRUE(s.exists("Math")); // the base preset
}

TEST(Script, CallPassesArgumentsAndReportsEveryFailure) {
    hscript::Script s("function add(a, b = 10) return a + b; var notFn = 3; function bad() return null.x;");
    hx::Dynamic args[] = {hx::Dynamic(2), hx::Dynamic(3)};
    auto r = s.call("add", args);
    EXPECT_TRUE(r->succeeded);
    EXPECT_EQ(r->returnValue.asInt(), 5);
    EXPECT_EQ(r->calledFunction.str(), "add");
    EXPECT_TRUE(r->exceptions.empty());
    // A span of one drops the second argument, so the default applies: 2 + 10 = 12.
    EXPECT_EQ(s.call("add", std::span(args, 1))->returnValue.asInt(), 12);

    // A missing name and a value that is not callable give distinct messages, both in the result
    // object.
    auto missing = s.call("nope");
    EXPECT_FALSE(missing->succeeded);
    EXPECT_NE(firstError(missing).find("does not exist"), std::string::npos);
    EXPECT_NE(firstError(s.call("notFn")).find("is not a function"), std::string::npos);
    auto failed = s.call("bad");
    EXPECT_FALSE(failed->succeeded);
    // Code given as text reports under the file name hscript, with lines counted from 1.
    EXPECT_EQ(firstError(failed), "hscript:1: Null Object Reference");
    EXPECT_TRUE(s.call("add", args)->succeeded); // still usable
}

TEST(Script, DoStringKeepsEveryName) {
    hscript::Script s("var base = 40;");
    run(s, "function next() return base + 1;");
    // Each run sees what earlier ones defined: next() gives 40 + 1 and extra 42.
    run(s, "var extra = next() + 1;");
    EXPECT_EQ(s.get("extra").asInt(), 42);
    EXPECT_EQ(run(s, "Math.floor(2.5)").asInt(), 2);
    // Text that fails to parse sets parsingException, yet the names defined before it stay
    // callable.
    s.doString("this is not haxe");
    EXPECT_FALSE(s.parsingException.isNull());
    EXPECT_TRUE(s.call("next")->succeeded);
}

TEST(Script, ClosuresHandedToTheHostKeepTheirCaptures) {
    hscript::Script s("function make() { var n = 10; return () -> n++; }");
    hx::Dynamic counter = s.call("make")->returnValue;
    ASSERT_TRUE(counter.isFunction());
    // The captured n outlives make(), and both calls share it: n++ returns the value before the
    // increment, so 10 comes first and then 11.
    EXPECT_EQ(hx::call(counter, {}).asInt(), 10);
    EXPECT_EQ(hx::call(counter, {}).asInt(), 11);
    // Host code calling back into the script while the script runs.
    EXPECT_EQ(run(s, "var a = [3, 1, 2]; a.sort((x, y) -> x - y); a.join('-');").toString().str(), "1-2-3");
    // Called by the host once its script is gone: reported, and the host goes on with null.
    s.destroy();
    std::string report;
    // The handler is one shared slot. The replacement captures the local report by reference, so
    // it has to be taken out again before this test returns.
    auto saved = hscript::Closure::errorHandler();
    hscript::Closure::errorHandler() = [&](const hscript::Closure&, const hscript::Error& e) { report = e.text.str(); };
    EXPECT_TRUE(hx::call(counter, {}).isNull());
    hscript::Closure::errorHandler() = saved;
    EXPECT_EQ(report, "Script is destroyed");
}

TEST(Script, DestroyedScriptRefusesEverything) {
    hscript::Script s("function f() return 1;");
    s.destroy();
    EXPECT_TRUE(s.destroyed());
    EXPECT_FALSE(s.exists("f"));
    auto r = s.call("f");
    EXPECT_FALSE(r->succeeded);
    EXPECT_NE(firstError(r).find("destroyed"), std::string::npos);
    // On a destroyed script set() and doString() do nothing and do not throw; only call() reports
    // the state.
    s.set("x", 1);
    EXPECT_FALSE(s.exists("x"));
    s.doString("var y = 2;");
    EXPECT_FALSE(s.exists("y"));
}

TEST(Script, LiveRegistryAndGlobalVariables) {
    const char* text = "var registryProbe = sharedProbe;";
    hscript::Script::setGlobalVariable("sharedProbe", 7);
    {
        hscript::Script s(text);
        // A script made from text is registered under that text, and the entry points at the live
        // object until destroy() removes it.
        EXPECT_EQ(hscript::Script::global().at(text), &s);
        EXPECT_EQ(s.get("registryProbe").asInt(), 7);
        // Changing a global variable reaches scripts already running as well as later ones: this
        // script reads 8, and the one built below computes 8 + 1.
        hscript::Script::setGlobalVariable("sharedProbe", 8);
        EXPECT_EQ(s.get("sharedProbe").asInt(), 8);
        s.destroy();
        EXPECT_EQ(hscript::Script::global().count(text), 0u);
    }
    hscript::Script later("sharedProbe + 1");
    EXPECT_EQ(later.returnValue.asInt(), 9);
}

TEST(Script, WithoutPresetOrExecuteNothingIsDefinedOrRun) {
    // The two false arguments turn off the base preset, so Math is absent, and the run at
    // construction, so ran appears only after execute().
    hscript::Script s("var ran = true;", false, false);
    EXPECT_FALSE(s.exists("Math"));
    EXPECT_FALSE(s.exists("ran"));
    s.execute();
    EXPECT_TRUE(s.exists("ran"));
}

TEST(Script, SpecialObjectStandsInForUndefinedNames) {
    auto game = hx::make<hx::Anon>();
    game->set("health", 1);
    game->set("hidden", 2);
    game->set("heal", hx::Dynamic(hx::function([](hx::Args) { return hx::Dynamic(99); })));
    hscript::Script s("", true, false);
    // The list names fields to keep out of reach, here hidden. The function field heal is not
    // callable from the script either, with false as the second argument.
    s.setSpecialObject(hx::Dynamic(game), false, {"hidden"});
    EXPECT_EQ(run(s, "health + 1").asInt(), 2);
    // An assignment to a name the script lacks but the object has writes to the object; it does
    // not create a script global, so exists() stays false.
    run(s, "health = 5;");
    EXPECT_EQ(game->get("health").asInt(), 5);
    EXPECT_FALSE(s.exists("health"));
    // This is valid syntax, so parsingException carries the failed name lookup: it holds errors
    // from running the text as well as from parsing it.
    s.doString("hidden;");
    EXPECT_FALSE(s.parsingException.isNull());
    s.doString("heal();");
    EXPECT_FALSE(s.parsingException.isNull());
    s.set("health", 50); // the script's own name wins
    EXPECT_EQ(run(s, "health").asInt(), 50);
}

TEST(Script, OneCallSiteServesDifferentReceivers) {
    hscript::Script s("function len(o) return o.length;");
    // One o.length expression meets a string, a list, a record and a string again, so a lookup
    // remembered from one kind of receiver must not be applied to the next.
    hx::Dynamic values[] = {hx::Dynamic("abc"), hx::Dynamic(hx::Array::of(std::vector<int>{1, 2})),
                            hx::Dynamic(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
                                {"length", 9}})),
                            hx::Dynamic("z")};
    int expected[] = {3, 2, 9, 1};
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(s.call("len", std::span(&values[i], 1))->returnValue.asInt(), expected[i]);
}

// A field site remembers where it found its name in the last record: records of other layouts,
// records whose fields moved and class instances still get the right field.
TEST(Script, FieldSitesServeRecordsOfAnyLayout) {
    // In swap, o.x must be bound to a before o is reassigned to b. Then a.x becomes b.y = 2 and
    // b.x stays 0, giving 2 * 10 + 0 = 20; binding it late would give 2.
    hscript::Script s("import flixel.math.FlxPoint;\n"
                      "function get(o) return o.x;\n"
                      "function put(o, v) { o.x = v; return o; }\n"
                      "function call(o) return o.x();\n"
                      "function swap(a, b) { var o = a; o.x = (o = b).y; return a.x * 10 + b.x; }");
    // Each text is wrapped as an argument of get, so all these receivers pass through the same o.x
    // in one function. A record without x reads as null and is no error.
    auto get = [&](const char* text) { return run(s, (std::string("get(") + text + ")").c_str()).toString().str(); };
    EXPECT_EQ(get("{x: 1}"), "1");
    EXPECT_EQ(get("{y: 2, x: 3}"), "3");
    EXPECT_EQ(get("{y: 5}"), "null");
    EXPECT_EQ(get("new FlxPoint(4, 6)"), "4");
    EXPECT_EQ(get("{x: 'back'}"), "back");
    // The fields before x go and the record packs its fields again.
    EXPECT_EQ(run(s, "var r = {}; for (i in 0...20) Reflect.setField(r, 'f' + i, i); r.x = 99; get(r);"
                     "for (i in 0...20) Reflect.deleteField(r, 'f' + i); get(r);")
                  .asInt(),
              99);
    // Writing a missing field appends it, hence the order y,x; an existing field and a class
    // instance are changed in place.
    EXPECT_EQ(run(s, "Reflect.fields(put({y: 1}, 5)).join(',') + ' ' + put({x: 1, y: 2}, 7).x + ' ' +"
                     "put(new FlxPoint(), 8).x")
                  .toString()
                  .str(),
              "y,x 7 8");
    EXPECT_EQ(run(s, "call({x: () -> 'called'})").toString().str(), "called");
    // The object is the one the local held before the value was worked out.
    EXPECT_EQ(run(s, "swap({x: 0, y: 1}, {x: 0, y: 2})").asInt(), 20);
}

TEST(Script, TraceWritesFileLineAndText) {
    std::vector<std::string> lines;
    auto saved = hscript::Script::traceHandler;
    // Set before the script is built, because the constructor already runs the trace call.
    hscript::Script::traceHandler = [&](const std::string& l) { lines.push_back(l); };
    hscript::Script s("var a = 1;\ntrace('a is ' + a, 2);");
    // Restored ahead of the fatal assertion, so a failure cannot leave a handler that refers to
    // the dead local list.
    hscript::Script::traceHandler = saved;
    ASSERT_EQ(lines.size(), 1u);
    // Several trace arguments are joined with a comma and a space, after the file and line of the
    // call.
    EXPECT_EQ(lines[0], "hscript:2: a is 1, 2");
}

} // namespace

namespace {

// A typed list handed to a script refuses a wrong value whichever way the script writes it.
TEST(Script, TypedListsRefuseWrongValuesFromScripts) {
    hscript::Script s("function index() list[0] = 'no';\n"
                      "function compound() list[0] += 1;\n"
                      "function method() list.push('no');\n"
                      "function fine() { list[1] = 4; return list.length; }");
    auto list = hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(1)});
    // The check travels with the list itself, so it also applies to writes made by the script,
    // which works on the host's own object.
    list->restrict([](const hx::Dynamic& v) { return v.isInt(); });
    s.set("list", hx::Dynamic(list));
    for (const char* f : {"index", "method"}) {
        auto r = s.call(f);
        EXPECT_FALSE(r->succeeded) << f;
        EXPECT_NE(firstError(r).find("Invalid Cast"), std::string::npos) << f << ": " << firstError(r);
    }
    // Adding 1 to the int 1 gives the int 2, which passes the check.
    EXPECT_TRUE(s.call("compound")->succeeded);
    // Writing index 1 of a one-element list grows it, so the length is 2.
    EXPECT_EQ(s.call("fine")->returnValue, hx::Dynamic(2));
    // Neither refused write left a trace: only the 2 from compound and the 4 from fine remain.
    EXPECT_EQ(list->toString().str(), "[2,4]");
}

} // namespace
