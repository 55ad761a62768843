#pragma once
// Note-type files (custom_notetypes/<type>.txt): "path: value" lines that set properties of
// every note of that type by name. Parsed once per type and cached.
#include "hx/Dynamic.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

namespace backend {

// One line: the dot-separated property path (segments trimmed), its value, and where it stands
// in the file (1 for the first line), for error texts.
struct NoteTypeProperty {
    std::vector<hx::String> property;
    hx::Dynamic value;
    int line = 0;
};

class NoteTypesConfig {
public:
    using PropertyList = std::vector<NoteTypeProperty>;

    // Type name (as given, case-sensitive) → its lines in file order.
    static std::unordered_map<hx::String, std::shared_ptr<const PropertyList>> noteTypesData;

    // Never null: a type without a file gives an empty list.
    static std::shared_ptr<const PropertyList> loadNoteTypeData(const hx::String& name);
    // Sets the type's properties on the note in file order; a line that fails is traced with
    // its file and line number and the rest still apply.
    static void applyNoteTypeData(const hx::Dynamic& note, const hx::String& name);
    static void clearNoteTypesData();

    // Reads (or, with setProp, assigns) one path segment, "name", "name[i]" or "name[i][j]".
    static hx::Dynamic _propCheckArray(const hx::Dynamic& obj, const hx::String& slice, bool setProp = false,
                                       const hx::Dynamic& valueToSet = {});
    // Quoted text, true/false/null, a float when it holds ".", else an integer (null if none).
    static hx::Dynamic _interpretValue(const hx::String& value);

private:
    static void applyProperty(const hx::Dynamic& note, const NoteTypeProperty& line);
};

} // namespace backend
