// Values nested far deeper than the native stack could follow: printing ends in "...", writing
// JSON in an error, comparing and freeing in a loop. Every case ends with the process alive.
#include "hx/Anon.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/Map.hpp"
#include "hx/PrintGuard.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using namespace hx;

namespace {

// Far past what recursion on an 8 MiB stack survives.
constexpr int DEPTH = 200000;

struct Container {
    const char* name;
    Dynamic (*wrap)(const Dynamic& inner);
    const char* opening; // the text each level starts with
    bool json;           // written by JSON as a container of its own
};

const Container containers[] = {
    {"list", [](const Dynamic& v) { return Dynamic(make<Array>(std::vector<Dynamic>{v})); }, "[", true},
    {"record",
     [](const Dynamic& v) {
         return Dynamic(make<Anon>(std::initializer_list<std::pair<std::string, Dynamic>>{{"next", v}}));
     },
     "{ next : ", true},
    {"string_map",
     [](const Dynamic& v) {
         auto m = make<StringMap>();
         m->set("next", v);
         return Dynamic(m);
     },
     "{next => ", true},
    {"int_map",
     [](const Dynamic& v) {
         auto m = make<IntMap>();
         m->set(1, v);
         return Dynamic(m);
     },
     "{1 => ", true},
    {"object_map",
     [](const Dynamic& v) {
         auto m = make<ObjectMap>();
         m->set(make<Object>(), v);
         return Dynamic(m);
     },
     "{[object] => ", false},
    {"enum_value", [](const Dynamic& v) { return Class::resolve("ValueType")->createEnum("TClass", Args(&v, 1)); },
     "ValueType.TClass(", false},
};
const Container& list = containers[0];
const Container& enumValue = containers[5];

void PrintTo(const Container& c, std::ostream* os) {
    *os << c.name;
}

Dynamic nest(const Container& c, int depth, Dynamic v = {}) {
    for (int i = 0; i < depth; ++i)
        v = c.wrap(v);
    return v;
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class DeepNesting : public testing::TestWithParam<Container> {};

TEST_P(DeepNesting, PrintsTheOuterLevelsThenDots) {
    const Container& c = GetParam();
    Dynamic deep = nest(c, DEPTH);
    std::string text = deep.toString().str();
    EXPECT_EQ(text.rfind(c.opening, 0), 0u) << text.substr(0, 80);
    EXPECT_EQ(count(text, c.opening), PrintGuard::maxDepth);
    EXPECT_NE(text.find("..."), std::string::npos);
    // A nest within the bound prints whole.
    std::string shallow = nest(c, 3).toString().str();
    EXPECT_EQ(count(shallow, c.opening), 3u) << shallow;
    EXPECT_EQ(shallow.find("..."), std::string::npos) << shallow;
}

TEST_P(DeepNesting, FreesWhenTheLastReferenceGoes) {
    // A weak reference halfway down sees the end like any other.
    Dynamic middle = nest(GetParam(), DEPTH / 2);
    Weak<Object> watched(middle.asObject());
    Dynamic deep = nest(GetParam(), DEPTH / 2, middle);
    middle = Dynamic();
    ASSERT_TRUE(watched);
    deep = Dynamic();
    EXPECT_FALSE(watched);
}

INSTANTIATE_TEST_SUITE_P(Containers, DeepNesting, testing::ValuesIn(containers),
                         [](const testing::TestParamInfo<Container>& info) { return info.param.name; });

TEST(DeepNesting, ContainersHoldingThemselvesPrintDotsWhereTheyRecur) {
    auto list = make<Array>();
    list->push(1);
    list->push(list);
    auto record = make<Anon>();
    record->set("self", record);
    record->set("list", list);
    EXPECT_EQ(list->toString().str(), "[1,...]");
    EXPECT_EQ(record->toString().str(), "{ self : ..., list : [1,...] }");
    EXPECT_EQ(list->join(String("|")).str(), "1|[1,...]");
    // The same list twice side by side is no cycle: both print.
    auto pair = Array::of<Dynamic>({Dynamic(list), Dynamic(list)});
    EXPECT_EQ(pair->toString().str(), "[[1,...],[1,...]]");
    list->items.clear(); // the cycles would keep them alive
    record->fields.clear();
}

TEST(DeepNesting, EnumEqualityWalksDeepParameters) {
    Dynamic a = nest(enumValue, DEPTH), b = nest(enumValue, DEPTH);
    EXPECT_TRUE(Type::enumEq(a, b));
    EXPECT_FALSE(Type::enumEq(a, nest(enumValue, DEPTH, Dynamic(2)))) << "differs at the bottom";
    EXPECT_FALSE(Type::enumEq(a, nest(enumValue, 2)));
    EXPECT_TRUE(Type::enumEq(nest(enumValue, 2, Dynamic(1)), nest(enumValue, 2, Dynamic(1.0))));
}

TEST(DeepNesting, JsonRefusesWithAnError) {
    for (const Container& c : containers) {
        if (!c.json) continue;
        SCOPED_TRACE(c.name);
        Dynamic deep = nest(c, DEPTH);
        try {
            Json::stringify(deep);
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper"), std::string::npos) << e.what();
        }
    }
}

// Objects whose release waits for the outermost one may hold long chains of their own.
TEST(DeepNesting, AWideTreeDeepDownIsFreedWhole) {
    auto wide = make<Array>();
    std::vector<Weak<Object>> watched;
    for (int i = 0; i < 100; ++i) {
        Dynamic chain = nest(containers[i % 6], 100);
        watched.emplace_back(chain.asObject());
        wide->push(chain);
    }
    Dynamic holder = nest(list, 50, Dynamic(wide));
    wide = nullptr;
    holder = Dynamic();
    for (const Weak<Object>& w : watched)
        EXPECT_FALSE(w);
}

} // namespace
