#pragma once
// A save slot's record as JSON text, keeping every value kind through a save and a load.
// The file is {"kavroSave": 1, "data": {...}}. Null, Bool, Int, String, lists and records
// are plain JSON (Int as an integral literal, which reads back as Int). Values JSON cannot
// tell apart travel in an object of one "$" key:
//   {"$float": "1"}            a Float that is whole, not finite, or needs more than 15 digits
//                              (shortest exact text; "NaN", "Infinity", "-Infinity")
//   {"$map": {...}}            a string-keyed map
//   {"$intmap": {"3": ...}}    an int-keyed map
//   {"$record": {...}}         a record whose only key starts with "$"
// Other floats are plain numbers with a fraction. Functions are left out of records and maps
// and become null in lists, as do objects of other classes.
#include "hx/Anon.hpp"

#include <string>
#include <string_view>

namespace flixel {

class SaveCodec {
public:
    // Throws hx::Exception when the record holds itself (through any depth).
    static std::string encode(const hx::Ref<hx::Anon>& data);
    // Throws hx::Exception when the text is not JSON or not a save file.
    static hx::Ref<hx::Anon> decode(std::string_view text);
};

} // namespace flixel
