/*
 * Checks that the alignment enum can be found by its registered name and that its values can be
 * made from text. One test ties a name to its index, its native enum value and its printed form;
 * the other feeds in bad names and expects an error that mentions the enum.
 */
#include "backend/SpriteAlignment.hpp"

#include "hx/Class.hpp"
#include "hx/Convert.hpp"
#include "hx/Enum.hpp"
#include "hx/Exception.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

hx::Class& alignmentEnum() {
    hx::Class* e = hx::Type::resolveEnum("backend.SpriteAlignment");
    // Throwing fails the calling test with a clear message, where a null pointer would be
    // dereferenced.
    if (!e) throw std::runtime_error("backend.SpriteAlignment is not registered");
    return *e;
}

TEST(SpriteAlignment, EveryAnchorByNameInOrder) {
    const char* names[] = {"TOPLEFT",  "TOPMID",     "TOPRIGHT", "MIDLEFT",    "MIDDLE",
                           "MIDRIGHT", "BOTTOMLEFT", "BOTTOM",   "BOTTOMRIGHT"};
    // The position in the list is the expected index, so MIDDLE must be 4 both as an enum value
    // and after the cast.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(names[i]);
        const hx::Dynamic v = hx::Type::createEnum(alignmentEnum(), names[i], hx::Dynamic());
        auto* value = v.as<hx::EnumValue>();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->index(), i);
        EXPECT_EQ(hx::Convert<backend::SpriteAlignment>::from(v), static_cast<backend::SpriteAlignment>(i));
        EXPECT_EQ(value->toString().str(), std::string("SpriteAlignment.") + names[i]);
    }
}

TEST(SpriteAlignment, AnUnknownNameIsAnErrorNamingTheEnum) {
    // The lower-case "middle" shows that names are matched by case.
    for (const char* name : {"CENTER", "middle", ""}) {
        SCOPED_TRACE(name);
        try {
            hx::Type::createEnum(alignmentEnum(), name, hx::Dynamic());
            ADD_FAILURE() << "no error";
        } catch (const hx::Exception& e) {
            EXPECT_NE(std::string(e.what()).find("backend.SpriteAlignment"), std::string::npos) << e.what();
        }
    }
}

} // namespace
