// The class and enum registry and the binder, seen through Reflect and Type as scripts see it.
#include "RegistryFixture.hpp"

#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/BoundMethod.hpp"
#include "hx/Convert.hpp"
#include "hx/Exception.hpp"
#include "hx/Map.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using namespace hx;
using namespace fixture;

namespace {

// Packs the items into a new Array inside a Dynamic, the form in which createInstance and
// callMethod take their arguments.
Dynamic list(std::initializer_list<Dynamic> items) { return Dynamic(make<Array>(std::vector<Dynamic>(items))); }

// Turns each item into its text form, keeping order and duplicates, so a list of names can be
// compared with plain strings. The array is dereferenced at once, so it must not be null.
std::vector<std::string> texts(const Ref<Array>& a) {
    std::vector<std::string> out;
    for (const Dynamic& v : a->items) out.push_back(v.toString().str());
    return out;
}

// Answers every by-name read itself, as shaders answer their uniforms.
class SelfReading : public Object {
    HX_CLASS(SelfReading, Object)
    int reads = 0;
    // The counter shows whether a read really reached the object, and the returned text shows
    // which name it was asked for.
    Dynamic getField(std::string_view name, bool) override {
        ++reads;
        return Dynamic("read " + std::string(name));
    }
};

// A member that a test replaces after it was looked up.
class Rebound : public Object {
    HX_CLASS(Rebound, Object)
    int value = 1;
};

// Rebound starts with value as a plain variable here; the member slot test later binds the same
// name again as a property.
HX_REGISTER {
    hx::bind<SelfReading>("test.SelfReading").var("reads", &SelfReading::reads);
    hx::bind<Rebound>("test.Rebound").var("value", &Rebound::value);
}

} // namespace

// Note is bound before Sprite, and Sprite before Shape, so the chain checked here holds only if a
// parent may be named before it has its own entry.
TEST(Registry, ClassesResolveByFullNameInAnyRegistrationOrder) {
    Class* note = Type::resolveClass("test.Note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->name(), "test.Note");
    EXPECT_EQ(Type::getSuperClass(note), Type::resolveClass("test.Sprite"));
    EXPECT_EQ(Type::getSuperClass(Type::getSuperClass(note)), Type::resolveClass("test.Shape"));
    // Shape derives from hx::Object in C++, but its binding names no parent, so its superclass is
    // null.
    EXPECT_EQ(Type::getSuperClass(Type::resolveClass("test.Shape")), nullptr);
    EXPECT_EQ(Type::resolveClass("test.Nothing"), nullptr);
    EXPECT_EQ(Type::resolveClass("backend.Countdown"), nullptr); // an enum, not a class
    EXPECT_NE(Type::resolveEnum("backend.Countdown"), nullptr);
    EXPECT_EQ(Type::resolveEnum("test.Note"), nullptr);
    EXPECT_EQ(Type::getClassName(note).str(), "test.Note");
    // A class held as a value has its full bound name as its text.
    EXPECT_EQ(Dynamic(note).toString().str(), "test.Note");
}

// A write converts the value to the C++ type of the field, and a later read returns the converted
// value, not the one passed in.
TEST(Registry, PlainFieldsReadAndWriteByName) {
    auto s = make<Sprite>(3, 4);
    Dynamic o(s);
    struct Case {
        const char* name;
        Dynamic written;
        Dynamic read;
    } cases[] = {
        {"x", 10.5, 10.5},              // inherited field
        {"hits", 12.9, 12},             // an integer truncates toward zero
        {"hits", -3.7, -3},             //
        {"hits", Dynamic(), 0},         // null is the zero value
        {"antialiasing", false, false}, //
        {"label", 42, "42"},            // text takes the text form
        {"extra", "anything", "anything"},
    };
    // The cases share one sprite and run in order. hits goes 12, -3, 0, so the null case proves a
    // reset from -3 and not just the value the field began with.
    for (const Case& c : cases) {
        Reflect::setField(o, c.name, c.written);
        Dynamic got = Reflect::field(o, c.name);
        EXPECT_EQ(got, c.read) << c.name;
        // Equality alone does not tell an int from a float, since the alpha checks in the next
        // test compare a double with Dynamic(1). The kind shows that hits really comes back as an
        // int.
        EXPECT_EQ(got.kind(), c.read.kind()) << c.name;
    }
    EXPECT_EQ(s->x, 10.5);
    EXPECT_EQ(s->label, "42");
    // Conversion to text is lenient, but text is not parsed into a bool or a number, even when it
    // looks like one, as "0.5" does.
    EXPECT_EQ(errorOf([&] { Reflect::setField(o, "antialiasing", "yes"); }), "Invalid Cast");
    EXPECT_EQ(errorOf([&] { Reflect::setField(o, "x", "0.5"); }), "Invalid Cast");
}

TEST(Registry, AccessorsRunOnlyThroughPropertyAccess) {
    auto s = make<Sprite>();
    Dynamic o(s);
    // No storage: plain and property access both run the accessors.
    Reflect::setProperty(o, "alpha", 5);
    // set_alpha clamps 5 to 1, so the value read back differs from the value written.
    EXPECT_EQ(Reflect::getProperty(o, "alpha"), Dynamic(1));
    Reflect::setField(o, "alpha", 0.25);
    EXPECT_EQ(Reflect::field(o, "alpha"), Dynamic(0.25));
    // One run comes from setProperty and one from setField: alpha has no bound storage that a
    // plain write could reach instead.
    EXPECT_EQ(s->setterRuns, 2);
    // With storage: the setter runs for a property write; a plain write stores the value alone.
    Reflect::setProperty(o, "health", 0.5);
    // The setter doubles what it gets: 0.5 becomes 1.0.
    EXPECT_EQ(s->health, 1.0);
    Reflect::setField(o, "health", 0.5);
    EXPECT_EQ(s->health, 0.5);
    // Of the two writes to health only the property write counts, taking setterRuns from 2 to 3.
    // If the plain write ran the setter too, health would be 1.0 and the count 4.
    EXPECT_EQ(s->setterRuns, 3);
    EXPECT_EQ(Reflect::getProperty(o, "health"), Dynamic(0.5)); // no getter: the storage
    // area is bound on Shape alone, so this read has to go up the parent chain.
    EXPECT_EQ(Reflect::getProperty(o, "area"), Dynamic(2.5));
}

// A property with only a getter, a method and a const static all refuse a write with the same
// message. The field name follows the colon without a space, and the comparison is exact.
TEST(Registry, ReadOnlyPropertyRefusesWrites) {
    Dynamic o(make<Sprite>());
    EXPECT_EQ(Reflect::getProperty(o, "isPixel"), Dynamic(true));
    EXPECT_EQ(errorOf([&] { Reflect::setProperty(o, "isPixel", false); }), "Read-only field:isPixel");
    EXPECT_EQ(errorOf([&] { Reflect::setField(o, "isPixel", false); }), "Read-only field:isPixel");
    EXPECT_EQ(errorOf([&] { Reflect::setField(o, "kind", 1); }), "Read-only field:kind"); // a method
    Dynamic cls(Type::resolveClass("test.Sprite"));
    EXPECT_EQ(errorOf([&] { Reflect::setField(cls, "LIMIT", 1); }), "Read-only field:LIMIT");
}

// Reading an unknown name gives null, while writing one throws, for instances and for classes
// alike. The message differs from the read-only one, so a caller can tell a missing member from a
// protected one.
TEST(Registry, UnknownNames) {
    Dynamic o(make<Sprite>());
    EXPECT_TRUE(Reflect::field(o, "nothing").isNull());
    EXPECT_TRUE(Reflect::getProperty(o, "nothing").isNull());
    EXPECT_FALSE(Reflect::hasField(o, "nothing"));
    EXPECT_EQ(errorOf([&] { Reflect::setProperty(o, "nothing", 1); }), "Invalid field:nothing");
    EXPECT_EQ(errorOf([&] { Reflect::setField(o, "nothing", 1); }), "Invalid field:nothing");
    Dynamic cls(Type::resolveClass("test.Sprite"));
    EXPECT_TRUE(Reflect::field(cls, "nothing").isNull());
    EXPECT_EQ(errorOf([&] { Reflect::setField(cls, "nothing", 1); }), "Invalid field:nothing");
    // A record takes a new field.
    Dynamic record(make<Anon>());
    Reflect::setProperty(record, "nothing", 1);
    EXPECT_EQ(Reflect::field(record, "nothing"), Dynamic(1));
}

TEST(Registry, MethodsWithDefaults) {
    Dynamic o(make<Sprite>());
    struct Case {
        std::vector<Dynamic> args;
        const char* result;
    } cases[] = {
        {{"a.png"}, "a.png|still|16"},                    // the list does not reach: defaults
        {{"a.png", true}, "a.png|anim|16"},               //
        {{"a.png", Dynamic(), 32.9}, "a.png|still|32"},   // null takes the default
        {{"a.png", true, Dynamic()}, "a.png|anim|16"},    //
        {{"a.png", true, 8, "extra", 9}, "a.png|anim|8"}, // extra arguments are ignored
        {{}, "null|still|16"},                            // no default: null
    };
    // Each case runs twice, by name and through a function value fetched first, because both
    // routes must fill in the same defaults. In the third case null turns animated into false,
    // giving "still", and 32.9 is cut to 32. With no arguments at all, graphic becomes a null
    // string, which joins as "null".
    for (const Case& c : cases) {
        EXPECT_EQ(callMember(o, "loadGraphic", c.args).toString().str(), c.result);
        Dynamic fn = Reflect::field(o, "loadGraphic");
        ASSERT_TRUE(Reflect::isFunction(fn));
        EXPECT_EQ(Reflect::callMethod(o, fn, Dynamic(make<Array>(c.args))).toString().str(), c.result);
    }
    // Ints and floats mix freely for double parameters: 1 + 2.5 + 3 = 6.5. Text in the same place
    // is an error, as it is for fields.
    EXPECT_EQ(callMember(o, "add3", std::vector<Dynamic>{1, 2.5, 3}), Dynamic(6.5));
    EXPECT_EQ(errorOf([&] { callMember(o, "add3", std::vector<Dynamic>{1, "two", 3}); }), "Invalid Cast");
}

TEST(Registry, OverridesAndAddedMethods) {
    auto shape = make<Shape>();
    auto sprite = make<Sprite>();
    EXPECT_EQ(callMember(Dynamic(shape), "kind", {}).toString().str(), "shape");
    // kind is bound for Shape and for Sprite, and the sprite must answer with its own override.
    EXPECT_EQ(callMember(Dynamic(sprite), "kind", {}).toString().str(), "sprite");
    Dynamic cx[] = {20};
    Dynamic back = callMember(Dynamic(sprite), "centerOn", cx);
    // Sprite& is passed back as a reference to the same object, so the result equals the receiver;
    // a copy would not show the identity that chained calls rely on.
    EXPECT_EQ(back, Dynamic(sprite)); // returns the sprite itself
    EXPECT_EQ(sprite->x, 15);
}

// follow takes a Shape* and stack takes a Sprite&. The pointer accepts null and the reference does
// not, and both check the class of the object before the method runs.
TEST(Registry, ObjectParameters) {
    auto a = make<Sprite>(), b = make<Sprite>();
    Dynamic o(a);
    Dynamic shape[] = {Dynamic(make<Shape>())};
    callMember(o, "follow", shape);
    // The sprite keeps only a raw pointer, so the shape array has to hold the object while
    // followed is compared with it.
    EXPECT_EQ(Dynamic(a->followed), shape[0]);
    Dynamic none[] = {Dynamic()};
    callMember(o, "follow", none); // null passes as a pointer
    EXPECT_EQ(a->followed, nullptr);
    Dynamic wrong[] = {Dynamic(make<Array>())};
    EXPECT_EQ(errorOf([&] { callMember(o, "follow", wrong); }), "Invalid Cast");
    EXPECT_EQ(errorOf([&] { callMember(o, "stack", shape); }), "Invalid Cast"); // a Shape is no Sprite
    // A reference needs an object, so null fails with its own message and not with the cast error
    // that a wrong class gives.
    EXPECT_EQ(errorOf([&] { callMember(o, "stack", none); }), "Null Object Reference");
    Dynamic other[] = {Dynamic(b)};
    callMember(o, "stack", other);
    EXPECT_EQ(b->hits, 1);
}

TEST(Registry, FunctionFieldsHoldScriptFunctions) {
    auto s = make<Sprite>();
    // The function reads a[0] without looking at the argument count, so each call below passes
    // one.
    Dynamic fn(function([](Args a) { return Dynamic(a[0].asInt() * 10); }));
    Reflect::setField(Dynamic(s), "startCallback", fn);
    ASSERT_TRUE(s->startCallback);
    // Called from C++ as a std::function, the script function gets 4 and returns 4 * 10.
    EXPECT_EQ(s->startCallback(4), Dynamic(40));
    EXPECT_EQ(Reflect::field(Dynamic(s), "startCallback"), fn); // the same function comes back
    Dynamic seven[] = {7};
    EXPECT_EQ(callMember(Dynamic(s), "startCallback", seven), Dynamic(70)); // called through the field
    // After C++ assigns a new callable, the by-name call must use it: 7 + 1 = 8. A result of 70
    // would mean that the earlier script function was still remembered.
    s->startCallback = [](int n) { return Dynamic(n + 1); };
    EXPECT_EQ(callMember(Dynamic(s), "startCallback", seven), Dynamic(8));
}

TEST(Registry, Statics) {
    Dynamic cls(Type::resolveClass("test.Sprite"));
    // The write changes the static shared by the whole process and is not undone, so a test that
    // reads speed must set it first. twiceSpeed below depends on it: 2.25 * 2 = 4.5, which the
    // getter's cast cuts to 4.
    Reflect::setField(cls, "speed", 2.25);
    EXPECT_EQ(Sprite::speed, 2.25);
    EXPECT_EQ(Reflect::getProperty(cls, "speed"), Dynamic(2.25));
    EXPECT_EQ(Reflect::getProperty(cls, "twiceSpeed"), Dynamic(4));
    EXPECT_EQ(Reflect::field(cls, "LIMIT"), Dynamic(7));
    Dynamic args[] = {3};
    EXPECT_EQ(callMember(cls, "describe", args).toString().str(), "3 px");
    // An explicit null counts as a missing argument, so the bound default " px" applies in both
    // calls.
    Dynamic nullUnit[] = {3, Dynamic()};
    EXPECT_EQ(callMember(cls, "describe", nullUnit).toString().str(), "3 px");
    Dynamic fn = Reflect::field(cls, "describe");
    // A static method needs no receiver, so null stands in the object's place.
    EXPECT_EQ(Reflect::callMethod(Dynamic(), fn, list({4, "m"})).toString().str(), "4m");
    // Looking the method up again gives a value equal to the first, so scripts may compare static
    // functions.
    EXPECT_EQ(fn, Reflect::field(cls, "describe"));
    EXPECT_TRUE(Reflect::hasField(cls, "speed"));
    EXPECT_FALSE(Reflect::hasField(cls, "x")); // an instance field is no static
    // Reflect::fields lists only the static variables. Type::getClassFields adds the static
    // property and the static method, each list in binding order.
    EXPECT_EQ(texts(Reflect::fields(cls)), (std::vector<std::string>{"created", "speed", "LIMIT"}));
    EXPECT_EQ(texts(Type::getClassFields(Type::resolveClass("test.Sprite"))),
              (std::vector<std::string>{"created", "speed", "LIMIT", "twiceSpeed", "describe"}));
}

TEST(Registry, BoundMethodIdentity) {
    auto a = make<Sprite>(), b = make<Sprite>();
    Dynamic fa = Reflect::field(Dynamic(a), "kind");
    // A bound method compares by receiver and member: the same sprite and the same name are equal
    // across separate lookups. Changing either one, as the two false cases below do, makes them
    // differ.
    EXPECT_EQ(fa, Reflect::field(Dynamic(a), "kind"));
    EXPECT_TRUE(Reflect::compareMethods(fa, Reflect::field(Dynamic(a), "kind")));
    EXPECT_FALSE(fa == Reflect::field(Dynamic(b), "kind"));
    EXPECT_FALSE(fa == Reflect::field(Dynamic(a), "loadGraphic"));
    // For strings the receiver compares by its text, so a literal and a std::string with the same
    // characters give equal methods.
    EXPECT_EQ(Reflect::field("abc", "charAt"), Reflect::field(std::string("abc"), "charAt"));
}

TEST(Registry, InheritanceAndUnboundSubclasses) {
    auto u = make<Unbound>();
    // Unbound has no registry entry of its own, so an instance reports the class of its bound
    // parent, and its inherited fields stay reachable by name.
    EXPECT_EQ(u->getClass(), Type::resolveClass("test.Sprite"));
    Dynamic o(u);
    Reflect::setField(o, "x", 9);
    EXPECT_EQ(Reflect::field(o, "x"), Dynamic(9.0));
    Dynamic note(make<Note>(100.0));
    EXPECT_EQ(Reflect::getProperty(note, "alpha"), Dynamic(1));
    // Note does not override kind, so the call ends in Sprite's version.
    EXPECT_EQ(callMember(note, "kind", {}).toString().str(), "sprite");
}

TEST(Registry, MemberSlotsFollowEachClassAndNeverBypassOwnAccess) {
    // Each slot serves objects of different classes in turn. What it learned from a Sprite must
    // not give a wrong answer for a Note, or the reverse.
    const MemberSlot x("x"), kind("kind"), missing("missing");
    auto sprite = make<Sprite>(3, 4);
    auto note = make<Note>(1.5);
    note->x = 9;
    EXPECT_EQ(x.get(*sprite, true), Dynamic(3.0));
    EXPECT_EQ(x.get(*note, true), Dynamic(9.0));
    x.set(*note, 2, true);
    EXPECT_EQ(note->x, 2);
    EXPECT_EQ(kind.call(*note, {}).toString().str(), "sprite");
    EXPECT_TRUE(missing.get(*sprite, true).isNull());
    // A slot keeps the rules of access by name: a missing member reads as null but throws on a
    // write.
    EXPECT_EQ(errorOf([&] { missing.set(*sprite, 1, true); }), "Invalid field:missing");

    const MemberSlot value("value");
    auto rebound = make<Rebound>();
    EXPECT_EQ(value.get(*rebound, true), Dynamic(1));
    // The name is bound again after the slot has already read it, so the slot must notice the
    // change and answer 1 * 10 = 10. The new binding stays for the rest of the process; a later
    // test cannot expect the plain variable.
    hx::bind<Rebound>().prop("value", [](const Rebound& r) { return r.value * 10; });
    EXPECT_EQ(value.get(*rebound, true), Dynamic(10));

    auto self = make<SelfReading>();
    // This slot found x as a field on Sprite and Note, but SelfReading answers names itself, so
    // the read must go to its getField.
    EXPECT_EQ(x.get(*self, true).toString().str(), "read x");
    EXPECT_EQ(x.get(*self, true).toString().str(), "read x");
    // Two reads must mean two calls. A count of 1 would show that the second answer was reused
    // without asking the object.
    EXPECT_EQ(self->reads, 2);
}

TEST(Registry, FieldListsInDeclarationOrder) {
    // Variables only: the class's own, then inherited; no methods, no accessor-only properties,
    // no function fields.
    Dynamic note(make<Note>(1.0));
    // health is listed because it has storage, whereas alpha, area and isPixel have accessors
    // only. startCallback is left out as a function field, and followed because it is not bound.
    EXPECT_EQ(texts(Reflect::fields(note)),
              (std::vector<std::string>{"strumTime", "column", "mustPress", "antialiasing", "hits", "extra", "step",
                                        "health", "setterRuns", "x", "y", "label"}));
    // The class-level list is wider than the one for an instance: it also names the accessor-only
    // property area and the method kind.
    EXPECT_EQ(texts(Type::getInstanceFields(Type::resolveClass("test.Shape"))),
              (std::vector<std::string>{"x", "y", "label", "area", "kind"}));
    auto wide = texts(Reflect::fields(Dynamic(make<Wide>())));
    // The size is asserted first because the loop indexes up to 99 without a check of its own.
    ASSERT_EQ(wide.size(), 100u);
    // The numeric order catches a list sorted by text, which would put f10 before f2.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(wide[i], std::string(1, 'f').append(std::to_string(i)));
}

TEST(Registry, CreateInstanceByName) {
    Class* sprite = Type::resolveClass("test.Sprite");
    // The int 5 converts to the double x, and y is not given, so it takes its bound default 0.
    Dynamic made = Type::createInstance(sprite, list({5}));
    ASSERT_TRUE(made.is<Sprite>());
    EXPECT_EQ(made.as<Sprite>()->x, 5);
    EXPECT_EQ(made.as<Sprite>()->y, 0);
    EXPECT_TRUE(Type::createInstance(sprite, list({"five"})).isNull()); // arguments that do not fit
    Dynamic five[] = {"five"};
    // construct reports the failure that createInstance turns into null for the same argument.
    EXPECT_EQ(errorOf([&] { sprite->construct(five, true); }), "Invalid Cast"); // a script's `new` says why
    EXPECT_TRUE(Type::createInstance(nullptr, Dynamic()).isNull());
    // resolveEnum also returns a Class*, so an enum can be passed here; it has no instances to
    // build, and the answer is null.
    EXPECT_TRUE(Type::createInstance(Type::resolveEnum("backend.Countdown"), Dynamic()).isNull());
    Dynamic note = Type::createInstance(Type::resolveClass("test.Note"), list({250.5, 3}));
    ASSERT_TRUE(note.is<Note>());
    // Two arguments are given for three parameters: column takes the 3, and mustPress falls back
    // to its bound default.
    EXPECT_EQ(note.as<Note>()->column, 3);
    EXPECT_FALSE(note.as<Note>()->mustPress);
    // A factory per class: the class of an instance, built without arguments.
    Dynamic again = Type::createInstance(Type::getClass(made), Dynamic());
    ASSERT_TRUE(again.is<Sprite>());
    EXPECT_NE(again.as<Sprite>(), made.as<Sprite>());
    // A bound default constructor comes for free.
    EXPECT_TRUE(Type::createEmptyInstance(Type::resolveClass("test.Shape")).is<Shape>());
}

TEST(Registry, Enums) {
    Class* e = Type::resolveEnum("backend.Countdown");
    ASSERT_NE(e, nullptr);
    const char* names[] = {"THREE", "TWO", "ONE", "GO", "START"};
    for (int i = 0; i < 5; ++i) {
        // Each enum constructor can be read as a field of the enum under its own name.
        Dynamic v = Reflect::field(Dynamic(e), names[i]);
        ASSERT_TRUE(v.is<EnumValue>());
        EXPECT_EQ(Type::enumIndex(*v.as<EnumValue>()), i);
        EXPECT_EQ(Type::enumConstructor(*v.as<EnumValue>()).str(), names[i]);
        // The text form uses the short name Countdown, although the enum is registered and
        // resolved as backend.Countdown.
        EXPECT_EQ(v.toString().str(), std::string("Countdown.") + names[i]);
        EXPECT_EQ(Type::createEnum(*e, names[i], Dynamic()), v); // one value per constructor
        EXPECT_EQ(Type::createEnumIndex(*e, i, Dynamic()), v);
        EXPECT_EQ(Type::getEnum(v), e);
        EXPECT_EQ(Type::enumParameters(*v.as<EnumValue>())->get_length(), 0);
    }
    EXPECT_EQ(toDynamic(Countdown::GO).toString().str(), "Countdown.GO");
    EXPECT_EQ(texts(Type::getEnumConstructs(e)), (std::vector<std::string>(names, names + 5)));
    EXPECT_EQ(Type::allEnums(*e)->get_length(), 5);
    std::string err = errorOf([&] { Type::createEnum(*e, "FOUR", Dynamic()); });
    // The message must name both the constructor asked for and the enum, so the test looks for the
    // two parts and leaves the wording free.
    EXPECT_NE(err.find("FOUR"), std::string::npos);
    EXPECT_NE(err.find("backend.Countdown"), std::string::npos);
    Dynamic type(Class::resolve("Type"));
    Dynamic notEnum[] = {Dynamic(make<Shape>())}, none[] = {Dynamic()};
    // The wrong arguments go through callMember because enumIndex takes a reference in C++: the
    // checks on class and null happen while the Dynamic is converted.
    EXPECT_EQ(errorOf([&] { callMember(type, "enumIndex", notEnum); }), "Invalid Cast");
    EXPECT_EQ(errorOf([&] { callMember(type, "enumIndex", none); }), "Null Object Reference");
    // Enum fields take enum values, or the plain number of an enum abstract.
    auto s = make<Sprite>();
    Reflect::setField(Dynamic(s), "step", Reflect::field(Dynamic(e), "GO"));
    EXPECT_EQ(s->step, Countdown::GO);
    EXPECT_EQ(Reflect::field(Dynamic(s), "step").toString().str(), "Countdown.GO");
    Reflect::setField(Dynamic(s), "step", 1);
    EXPECT_EQ(s->step, Countdown::TWO);
    // An enum field takes a number but not the name of a constructor as text.
    EXPECT_EQ(errorOf([&] { Reflect::setField(Dynamic(s), "step", "GO"); }), "Invalid Cast");
    // Explicit enumerator values.
    Class* axes = Type::resolveEnum("flixel.util.FlxAxes");
    EXPECT_EQ(toDynamic(Axes::XY), Reflect::field(Dynamic(axes), "XY"));
    // The index is the position in the bound list X, Y, XY, NONE, so NONE has index 3 although its
    // C++ value is 0x00.
    EXPECT_EQ(Type::enumIndex(*toDynamic(Axes::NONE).as<EnumValue>()), 3);
    // Converting back must use the C++ value and not the index: Y is second in the list, index 1,
    // but its value is 0x10.
    EXPECT_EQ(Convert<Axes>::from(Reflect::field(Dynamic(axes), "Y")), Axes::Y);
}

TEST(Registry, IsOfTypeTable) {
    Dynamic sprite(make<Sprite>()), note(make<Note>(1.0)), shape(make<Shape>()), arr(make<Array>());
    Dynamic go = toDynamic(Countdown::GO);
    auto T = [](const char* name) { return Dynamic(Class::resolve(name)); };
    // An int also counts as a Float, but 5.0 is no Int. Null is an instance of nothing, not even
    // of Dynamic. The number 0 is no Countdown, although a Countdown field accepts plain numbers
    // on a write.
    struct Case {
        Dynamic value;
        const char* type;
        bool expected;
    } cases[] = {
        {true, "Bool", true},         {true, "Int", false},      {true, "Dynamic", true},
        {5, "Int", true},             {5, "Float", true},        {5, "Bool", false},
        {5.0, "Float", true},         {5.0, "Int", false},       {5.5, "String", false},
        {"x", "String", true},        {"x", "Array", false},     {"x", "Dynamic", true},
        {arr, "Array", true},         {arr, "Dynamic", true},    {arr, "String", false},
        {Dynamic(), "Dynamic", false}, {Dynamic(), "Bool", false}, {Dynamic(), "test.Sprite", false},
        {sprite, "test.Sprite", true}, {sprite, "test.Shape", true}, {sprite, "test.Note", false},
        {note, "test.Sprite", true},  {shape, "test.Sprite", false}, {go, "backend.Countdown", true},
        {go, "flixel.util.FlxAxes", false}, {0, "backend.Countdown", false},
        {Dynamic(make<StringMap>()), "haxe.ds.StringMap", true}, {Dynamic(make<IntMap>()), "haxe.ds.StringMap", false},
        {Dynamic(make<IntMap>()), "haxe.IMap", true}, {Dynamic(make<ObjectMap>()), "haxe.IMap", true},
        {arr, "haxe.IMap", false}, {Dynamic(make<Anon>()), "haxe.IMap", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOfType(c.value, T(c.type)), c.expected) << c.value.toString().str() << " is " << c.type;
    // A null type matches nothing, and asking is not an error.
    EXPECT_FALSE(isOfType(sprite, Dynamic()));
    EXPECT_FALSE(isOfType(sprite, "test.Sprite")); // a name is no type
}

TEST(Registry, TypeOfValues) {
    // Classes and enums carry their full registered name in parentheses. Text counts as the class
    // String, while a record is TObject and has no class name.
    struct Case {
        Dynamic value;
        const char* text;
    } cases[] = {
        {Dynamic(), "ValueType.TNull"},
        {1, "ValueType.TInt"},
        {1.5, "ValueType.TFloat"},
        {false, "ValueType.TBool"},
        {Dynamic(make<Anon>()), "ValueType.TObject"},
        {Dynamic(function([](Args) { return Dynamic(); })), "ValueType.TFunction"},
        {"s", "ValueType.TClass(String)"},
        {Dynamic(make<Note>(0.0)), "ValueType.TClass(test.Note)"},
        {toDynamic(Countdown::ONE), "ValueType.TEnum(backend.Countdown)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Type::typeOf(c.value).toString().str(), c.text);
}

// Each step goes through callMember on the classes Reflect and Type, as a script would do it.
// Class values therefore have to pass in and out as ordinary Dynamic values, and noteClass must
// equal the cls that resolveClass returned.
TEST(Registry, ScriptsReachReflectAndTypeByName) {
    Dynamic reflect(Class::resolve("Reflect")), type(Class::resolve("Type"));
    Dynamic sprite(make<Sprite>(7));
    Dynamic args[] = {sprite, "x"};
    EXPECT_EQ(callMember(reflect, "getProperty", args), Dynamic(7.0));
    Dynamic byName[] = {"test.Note"};
    Dynamic cls = callMember(type, "resolveClass", byName);
    Dynamic create[] = {cls, list({12.0})};
    Dynamic note = callMember(type, "createInstance", create);
    ASSERT_TRUE(note.is<Note>());
    EXPECT_EQ(note.as<Note>()->strumTime, 12.0);
    Dynamic ofNote[] = {note};
    Dynamic noteClass = callMember(type, "getClass", ofNote);
    EXPECT_EQ(noteClass, cls);
    Dynamic named[] = {noteClass};
    EXPECT_EQ(callMember(type, "getClassName", named).toString().str(), "test.Note");
    Dynamic notAClass[] = {note};
    // An instance of Note is not itself a class, so it cannot stand in for one.
    EXPECT_EQ(errorOf([&] { callMember(type, "getClassName", notAClass); }), "Invalid Cast");
}
