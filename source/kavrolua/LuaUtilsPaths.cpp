/*
 * Resolves the dotted and indexed paths scripts use, such as "a.list[2].x", into reads and writes
 * on live objects. A path is cut at dots first and each step at "[" afterwards. PathWalk does one
 * operation: a path of several steps starts in objectDirectly, goes on through read, and ends in
 * read or write, while a single step applies to the target instance. The script variables are
 * fetched once per PathWalk and can answer a step before the object's own field does. The group
 * functions take a plainer way that knows neither script variables nor indices.
 */
#include "kavrolua/LuaUtils.hpp"

#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "kavrolua/PlayStateLink.hpp"

namespace kavrolua {

namespace {

// An index piece drops its last character (normally "]"), then reads as a decimal integer:
// blanks skipped, an optional sign, the digits up to the first other character; none give 0.
int parseIndex(std::string_view piece) {
    // "12]" gives 12, " -3x]" gives -3, and a lone "]" gives 0.
    if (!piece.empty()) piece.remove_suffix(1);
    size_t i = 0;
    while (i < piece.size() && (piece[i] == ' ' || (piece[i] >= '\t' && piece[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
    long long value = 0;
    // Digits are no longer added once the value reaches INT32_MAX, so the long long cannot
    // overflow. "9999999999]" goes from 999999999 to 9999999999 and is then cut to 2147483647.
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i)
        if (value < INT32_MAX) value = value * 10 + (piece[i] - '0');
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int>(negative ? -value : value);
}

// Null fails, but a value that is not a list gives null. A second index on such a value therefore
// fails one step later, on that null.
hx::Dynamic elementOf(const hx::Dynamic& current, int index) {
    if (current.isNull()) hx::throwNullReference();
    if (auto* list = current.as<hx::Array>()) return list->get(index);
    return {};
}

// Calls on the pieces of an indexed step: [name, "1]", "2]", ...].
template <class F> void forEachPiece(std::string_view step, F&& f) {
    // The closing "]" stays on each piece, which parseIndex counts on when it drops the last
    // character.
    size_t start = 0;
    while (true) {
        size_t open = step.find('[', start);
        f(step.substr(start, open == std::string_view::npos ? std::string_view::npos : open - start));
        if (open == std::string_view::npos) return;
        start = open + 1;
    }
}

// Calls the member by name instead of casting to a string map, so it fits whatever isMap accepts.
// The key is passed as text.
hx::Dynamic mapGet(const hx::Dynamic& map, std::string_view key) {
    const hx::Dynamic args[] = {hx::Dynamic(key)};
    return hx::callMember(map, "get", args);
}

void mapSet(const hx::Dynamic& map, std::string_view key, const hx::Dynamic& value) {
    const hx::Dynamic args[] = {hx::Dynamic(key), value};
    hx::callMember(map, "set", args);
}

} // namespace

// Empty steps are kept: "a..b" gives "a", "", "b", and an empty path gives one empty step, so
// there is at least one step for back(). The steps are views into path, whose text must outlive
// them.
PathSteps::PathSteps(std::string_view path) {
    size_t start = 0;
    while (true) {
        const size_t dot = path.find('.', start);
        const std::string_view step = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (size_ < inPlace_.size()) {
            inPlace_[size_] = step;
        } else {
            // Once the fixed array is full its steps are copied over first, so more_ holds the
            // whole list in order, not just the steps that did not fit.
            if (more_.empty()) more_.assign(inPlace_.begin(), inPlace_.end());
            more_.push_back(step);
        }
        ++size_;
        if (dot == std::string_view::npos) return;
        start = dot + 1;
    }
}

// While the play state is dead, the game-over sub-state takes its place as the start of paths. The
// result is null when the chosen one does not exist.
hx::Dynamic LuaUtils::getTargetInstance() {
    if (PlayStateLink::isDead()) return PlayStateLink::gameOver();
    return PlayStateLink::instance();
}

namespace {

// One path operation: the script variables are fetched once and checked at each of its steps.
class PathWalk {
public:
    // The reference held in vars_ keeps the map alive through the walk, even if an accessor ends
    // the play state. It is null without a play state, hence the checks before each use.
    PathWalk() : vars_(PlayStateLink::variables()) {}

    hx::Dynamic objectDirectly(std::string_view name, bool includeTexts, bool mapAware) {
        // These names win over a script object with the same tag, and they mean the play state
        // even while it is dead.
        if (name == "game" || name == "instance" || name == "this") return PlayStateLink::instance();
        hx::Dynamic found = PlayStateLink::getLuaObject(hx::String::recent(name), includeTexts);
        if (!found.isNull()) return found;
        return read(LuaUtils::getTargetInstance(), name, mapAware);
    }

    // The order of the cases decides who answers: an index first, then a map key if maps are
    // allowed, then a script variable, then the field.
    hx::Dynamic read(const hx::Dynamic& target, std::string_view step, bool mapAware) {
        if (step.find('[') != std::string_view::npos) {
            hx::Dynamic current;
            bool first = true;
            forEachPiece(step, [&](std::string_view piece) {
                if (first) {
                    current = indexBase(target, piece);
                    first = false;
                } else {
                    current = elementOf(current, parseIndex(piece));
                }
            });
            return current;
        }
        if (mapAware && LuaUtils::isMap(target)) return mapGet(target, step);
        // A variable that holds null does not hide the field of the same name. In write and
        // indexBase the key alone decides.
        if (vars_)
            if (const hx::Dynamic* v = vars_->table.find(step); v && !v->isNull()) return *v;
        return hx::Reflect::getProperty(target, step);
    }

    hx::Dynamic write(const hx::Dynamic& target, std::string_view step, const hx::Dynamic& value, bool mapAware) {
        if (step.find('[') != std::string_view::npos) {
            std::vector<std::string_view> pieces;
            forEachPiece(step, [&](std::string_view piece) { pieces.push_back(piece); });
            hx::Dynamic current = indexBase(target, pieces[0]);
            // For "grid[1][2]" this loop reads grid[1], and the value then goes to index 2 of that
            // list. The inner list is returned, not the value. If the holder found is no list,
            // nothing is stored.
            for (size_t i = 1; i + 1 < pieces.size(); ++i)
                current = elementOf(current, parseIndex(pieces[i]));
            if (current.isNull()) hx::throwNullReference();
            if (auto* list = current.as<hx::Array>()) list->set(parseIndex(pieces.back()), value);
            return current;
        }
        if (mapAware && LuaUtils::isMap(target)) {
            mapSet(target, step, value);
            return value;
        }
        // Only a variable that already exists is overwritten, even one holding null; a path write
        // does not create variables.
        if (vars_)
            if (hx::Dynamic* v = vars_->table.find(step)) {
                *v = value;
                return value;
            }
        hx::Reflect::setProperty(target, step, value);
        return value;
    }

    hx::Dynamic loop(std::span<const std::string_view> parts, bool includeTexts, bool stopBeforeLast, bool mapAware) {
        hx::Dynamic object = objectDirectly(parts.empty() ? std::string_view() : parts[0], includeTexts, false);
        if (parts.empty()) return object;
        // With stopBeforeLast the parts a, b, c give end = 2, so the result is a.b and c is left
        // to the caller. The first part is resolved in either case, and without map access.
        const size_t end = parts.size() - (stopBeforeLast ? 1 : 0);
        for (size_t i = 1; i < end; ++i)
            object = read(object, parts[i], mapAware);
        return object;
    }

    // The holder of a path's last step, which `last` receives: the target instance for one
    // step, else the walk of getPropertyLoop, without splitting the path into a list.
    hx::Dynamic holder(std::string_view path, std::string_view& last, bool mapAware) {
        size_t dot = path.find('.');
        if (dot == std::string_view::npos) {
            last = path;
            return LuaUtils::getTargetInstance();
        }
        hx::Dynamic object = objectDirectly(path.substr(0, dot), true, false);
        while (true) {
            const size_t start = dot + 1;
            // Looks one dot ahead so that the last step is handed back unread: "a.b.c" resolves a,
            // reads b, and sets last to "c".
            dot = path.find('.', start);
            if (dot == std::string_view::npos) {
                last = path.substr(start);
                return object;
            }
            object = read(object, path.substr(start, dot - start), mapAware);
        }
    }

private:
    // The base of an indexed step: the script variable of that name when the key exists (a null
    // entry stays null), else the field.
    hx::Dynamic indexBase(const hx::Dynamic& target, std::string_view name) {
        if (vars_)
            if (const hx::Dynamic* v = vars_->table.find(name)) return *v;
        return hx::Reflect::getProperty(target, name);
    }

    hx::Ref<hx::StringMap> vars_;
};

} // namespace

hx::Dynamic LuaUtils::getObjectDirectly(std::string_view name, bool includeTexts, bool mapAware) {
    return PathWalk().objectDirectly(name, includeTexts, mapAware);
}

hx::Dynamic LuaUtils::getVarInArray(const hx::Dynamic& target, std::string_view step, bool mapAware) {
    return PathWalk().read(target, step, mapAware);
}

hx::Dynamic LuaUtils::setVarInArray(const hx::Dynamic& target, std::string_view step, const hx::Dynamic& value,
                                    bool mapAware) {
    return PathWalk().write(target, step, value, mapAware);
}

hx::Dynamic LuaUtils::getPropertyLoop(std::span<const std::string_view> parts, bool includeTexts,
                                      bool stopBeforeLast, bool mapAware) {
    return PathWalk().loop(parts, includeTexts, stopBeforeLast, mapAware);
}

hx::Dynamic LuaUtils::getFieldPath(std::string_view path, bool mapAware) {
    PathWalk walk;
    std::string_view last;
    const hx::Dynamic holder = walk.holder(path, last, mapAware);
    return walk.read(holder, last, mapAware);
}

hx::Dynamic LuaUtils::setFieldPath(std::string_view path, const hx::Dynamic& value, bool mapAware) {
    PathWalk walk;
    std::string_view last;
    const hx::Dynamic holder = walk.holder(path, last, mapAware);
    return walk.write(holder, last, value, mapAware);
}

// A single name has to go through getObjectDirectly to find "game" or the tag of a script sprite.
// getFieldPath would try only the variables and the target instance.
hx::Dynamic LuaUtils::findObject(std::string_view path) {
    if (path.find('.') == std::string_view::npos) return getObjectDirectly(path);
    return getFieldPath(path);
}

namespace {
// The holder of a path's last step below member, which `last` receives: plain field reads.
hx::Dynamic plainHolder(const hx::Dynamic& member, std::string_view path, std::string_view& last) {
    // For "scale.x" the walk ends at scale with last = "x"; a path without a dot leaves member
    // itself as the holder.
    hx::Dynamic object = member;
    size_t start = 0;
    for (size_t dot; (dot = path.find('.', start)) != std::string_view::npos; start = dot + 1)
        object = hx::Reflect::getProperty(object, path.substr(start, dot - start));
    last = path.substr(start);
    return object;
}
} // namespace

// A name here means the member's own field, even when a script variable has the same name.
hx::Dynamic LuaUtils::getGroupStuff(const hx::Dynamic& member, std::string_view path, bool mapAware) {
    std::string_view last;
    const hx::Dynamic object = plainHolder(member, path, last);
    if (mapAware && isMap(object)) return mapGet(object, last);
    return hx::Reflect::getProperty(object, last);
}

hx::Dynamic LuaUtils::setGroupStuff(const hx::Dynamic& member, std::string_view path, const hx::Dynamic& value,
                                    bool mapAware) {
    std::string_view last;
    const hx::Dynamic object = plainHolder(member, path, last);
    if (mapAware && isMap(object)) mapSet(object, last, value);
    else hx::Reflect::setProperty(object, last, value);
    return value;
}

// Goes by members, not by type: whatever has both "exists" and "keyValueIterator" counts as a map.
// Null fails instead of giving false, so map-aware access on a null holder ends here.
bool LuaUtils::isMap(const hx::Dynamic& value) {
    if (value.isNull()) hx::throwNullReference();
    return !hx::Reflect::getProperty(value, "exists").isNull() &&
           !hx::Reflect::getProperty(value, "keyValueIterator").isNull();
}

} // namespace kavrolua
