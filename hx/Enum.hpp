#pragma once
// A value of a registered enumeration: its enum, constructor index and parameters.
// Constructors without parameters have one value each, so identity equality works.
#include "hx/Class.hpp"

namespace hx {

class EnumValue : public Object {
public:
    EnumValue(const Class* e, int index, std::vector<Dynamic> params = {});

    const Class* getEnum() const noexcept { return enum_; }
    int index() const noexcept { return index_; }
    const std::string& constructor() const { return enum_->constructorName(index_); }
    const std::vector<Dynamic>& params() const noexcept { return params_; }

    // "Countdown.GO": the short enum name, ".", the constructor; parameters follow in brackets.
    String toString() const override;

private:
    const Class* enum_;
    int index_;
    std::vector<Dynamic> params_;
};

// The enumeration value of a C++ enumerator, for enums bound with bindEnum; the plain number
// for enums that were never bound.
Dynamic enumToDynamic(const Class* e, int64_t native);
// The C++ enumerator value of `v`: an EnumValue of `e`, or a number (enum abstracts pass their
// value). Null reads as 0; anything else throws "Invalid Cast".
int64_t enumFromDynamic(const Class* e, const Dynamic& v);

} // namespace hx
