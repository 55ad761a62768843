/*
 * Turns a note type's text file into property assignments on a note. loadNoteTypeData splits each
 * line into a path and a typed value and caches the list under the type's name; applyNoteTypeData
 * walks that list and hands each line to applyProperty, which reaches the target through
 * _propCheckArray. Setting a property can lead back into applyNoteTypeData, so the names in
 * progress are kept in a shared stack. The cache and that stack are plain statics without a lock,
 * so calls must not overlap across threads.
 */
#include "backend/NoteTypesConfig.hpp"

#include "backend/CoolUtil.hpp"
#include "backend/Paths.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Map.hpp"
#include "hx/Reflect.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"

#include <algorithm>
#include <exception>

namespace backend {

std::unordered_map<hx::String, std::shared_ptr<const NoteTypesConfig::PropertyList>> NoteTypesConfig::noteTypesData;

namespace {

// Types being applied right now: a file that sets a note's type to itself, or two types that
// set each other, would otherwise re-enter without end.
std::vector<hx::String> applying;

// Keeps a name in the stack for one scope, also when an exception ends it. Popping the back is
// right because guards nest; a copy would pop twice, so copying is deleted.
class ApplyingGuard {
public:
    explicit ApplyingGuard(const hx::String& name) { applying.push_back(name); }
    ~ApplyingGuard() { applying.pop_back(); }
    ApplyingGuard(const ApplyingGuard&) = delete;
    ApplyingGuard& operator=(const ApplyingGuard&) = delete;
};

hx::String fileOf(const hx::String& name) {
    return hx::String("custom_notetypes/") + name + ".txt";
}

// The number of the first line that trimming the whole text keeps.
int firstLineNumber(std::string_view text) {
    // Two leading line breaks before "speed: 2" give 3. Text with no content yields npos, and
    // substr then takes all of it.
    const size_t content = text.find_first_not_of(" \t\n\v\f\r");
    const std::string_view lead = text.substr(0, content);
    return 1 + static_cast<int>(std::count(lead.begin(), lead.end(), '\n'));
}

std::vector<hx::String> pathOf(const hx::String& text) {
    std::vector<hx::String> segments = text.split(".");
    for (hx::String& segment : segments)
        segment = hx::StringTools::trim(segment);
    return segments;
}

// "1]" → 1; anything that is not a number is index 0.
int indexOf(const hx::String& piece) {
    // The last character is dropped as the closing bracket without being looked at.
    const hx::Dynamic index = hx::Std::parseInt(hx::StringTools::trim(piece.substr(0, piece.length() - 1)));
    return index.isNull() ? 0 : index.asInt();
}

hx::Array& listAt(const hx::Dynamic& value, int index) {
    if (value.isNull()) hx::throwNullReference();
    auto* list = value.as<hx::Array>();
    if (!list) hx::throwInvalidCast();
    // An index equal to the length throws too, so an assignment replaces an element and never
    // grows the list.
    if (index < 0 || index >= list->get_length())
        hx::throwValue(hx::String("Index outside the list: ") + hx::String(std::to_string(index)));
    return *list;
}

// Builds new records at each call for script callers and leaves the line number out.
hx::Ref<hx::Array> recordsOf(const NoteTypesConfig::PropertyList& lines) {
    auto out = hx::make<hx::Array>();
    for (const NoteTypeProperty& line : lines)
        out->push(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
            {"property", hx::Array::of(line.property)}, {"value", line.value}}));
    return out;
}

} // namespace

std::shared_ptr<const NoteTypesConfig::PropertyList> NoteTypesConfig::loadNoteTypeData(const hx::String& name) {
    // An empty list counts as a hit, so a type without a file is not looked up again until the
    // cache is cleared.
    if (auto cached = noteTypesData.find(name); cached != noteTypesData.end()) return cached->second;

    auto lines = std::make_shared<PropertyList>();
    const hx::String text = Paths::getTextFromFile(fileOf(name));
    // The split starts after the text's leading blank lines; error texts count from the file's top.
    int lineNumber = firstLineNumber(text.view());
    for (const hx::String& line : CoolUtil::listFromString(text.isNull() ? hx::String("") : text)) {
        // Counted before the skips below, so lines without a separator still move the number on.
        const int number = lineNumber++;
        int separator = line.indexOf(":");
        // "=" is tried only when the line has no ":" at all. The first match splits, so "name:
        // 'a:b'" keeps "a:b" as its value.
        if (separator < 0) separator = line.indexOf("=");
        if (separator < 0) continue;
        lines->push_back({pathOf(hx::StringTools::trim(line.substr(0, separator))),
                          _interpretValue(hx::StringTools::trim(line.substr(separator + 1))), number});
    }
    noteTypesData[name] = lines;
    return lines;
}

void NoteTypesConfig::applyNoteTypeData(const hx::Dynamic& note, const hx::String& name) {
    // Held for the whole walk: a setter run from here may clear the cache.
    const std::shared_ptr<const PropertyList> lines = loadNoteTypeData(name);
    if (lines->empty() || std::find(applying.begin(), applying.end(), name) != applying.end()) return;
    ApplyingGuard guard(name);
    for (const NoteTypeProperty& line : *lines) {
        // Inside the loop, so a failure costs one line and not the rest of the list.
        try {
            applyProperty(note, line);
        } catch (const std::exception& e) {
            hx::Sys::println(fileOf(name) + ", line " + hx::String(std::to_string(line.line)) + ": " +
                             hx::String(e.what()));
        }
    }
}

void NoteTypesConfig::applyProperty(const hx::Dynamic& note, const NoteTypeProperty& line) {
    const std::vector<hx::String>& path = line.property;
    if (path.size() == 1) {
        _propCheckArray(note, path[0], true, line.value);
        return;
    }
    // path[1] is taken as a literal key, so brackets in it are not read as an index.
    if (path[0] == "extraData") {
        const hx::Dynamic extraData = hx::getMember(note, "extraData");
        if (auto* map = extraData.as<hx::StringMap>())
            map->set(path[1].str(), line.value);
        else
            hx::setMember(extraData, path[1].view(), line.value);
        return;
    }
    // Only longer paths get here; a lone "noteType" was assigned by the single-segment branch
    // above.
    if (path[0] == "noteType") return;

    hx::Dynamic target = note;
    // Reads every segment but the last: "a.b[1].c" fetches a, then element 1 of its b, and the
    // line below sets c on that.
    for (size_t i = 0; i + 1 < path.size(); ++i)
        target = _propCheckArray(target, path[i]);
    _propCheckArray(target, path.back(), true, line.value);
}

void NoteTypesConfig::clearNoteTypesData() {
    noteTypesData.clear();
}

hx::Dynamic NoteTypesConfig::_propCheckArray(const hx::Dynamic& obj, const hx::String& slice, bool setProp,
                                             const hx::Dynamic& valueToSet) {
    // The plain name first: it is nearly every line, and needs no split.
    if (slice.view().find('[') == std::string_view::npos) {
        if (!setProp) return hx::getMember(obj, slice.view());
        hx::setMember(obj, slice.view(), valueToSet);
        return valueToSet;
    }

    // "b[1][2]" becomes "b", "1]" and "2]": b is read by name, element 1 is read from it, and the
    // last piece is where setProp assigns.
    const std::vector<hx::String> pieces = slice.split("[");
    hx::Dynamic current = hx::getMember(obj, pieces[0].view());
    for (size_t i = 1; i < pieces.size(); ++i) {
        const int index = indexOf(pieces[i]);
        hx::Array& list = listAt(current, index);
        if (setProp && i + 1 == pieces.size()) {
            list.set(index, valueToSet);
            return valueToSet;
        }
        current = list.get(index);
    }
    return current;
}

hx::Dynamic NoteTypesConfig::_interpretValue(const hx::String& value) {
    const std::string_view text = value.view();
    // Tested first, so a quoted 'true' or '1.5' stays text.
    if (!text.empty() && (text.front() == '\'' || text.front() == '"')) return value.substring(1, value.length() - 1);
    if (text == "true") return true;
    if (text == "false") return false;
    if (text == "null") return nullptr;
    if (text.find('.') != std::string_view::npos) return hx::Std::parseFloat(value);
    return hx::Std::parseInt(value);
}

HX_REGISTER {
    hx::bind<NoteTypesConfig>("backend.NoteTypesConfig")
        .staticProp("noteTypesData",
                    [] {
                        // Made anew at each read, so entries a script adds to the map do not reach
                        // the cache.
                        auto map = hx::make<hx::StringMap>();
                        for (const auto& [name, lines] : NoteTypesConfig::noteTypesData)
                            map->set(name.str(), recordsOf(*lines));
                        return map;
                    })
        .staticMethod(
            "loadNoteTypeData",
            [](const hx::String& name) { return recordsOf(*NoteTypesConfig::loadNoteTypeData(name)); }, hx::arg("name"))
        .staticMethod("applyNoteTypeData", &NoteTypesConfig::applyNoteTypeData, hx::arg("note"), hx::arg("name"))
        .staticMethod("clearNoteTypesData", &NoteTypesConfig::clearNoteTypesData)
        .staticMethod("_propCheckArray", &NoteTypesConfig::_propCheckArray, hx::arg("obj"), hx::arg("slice"),
                      hx::arg("setProp") = false, hx::arg("valueToSet") = nullptr)
        .staticMethod("_interpretValue", &NoteTypesConfig::_interpretValue, hx::arg("value"));
}

} // namespace backend
