/*
 * Implements the script list over a plain vector of Dynamic values and binds its methods for
 * scripts. Methods that take a value to store run check() before they change anything, so a typed
 * list that refuses a value stays as it was. Lists returned by splice, slice, copy, concat, filter
 * and map are new and untyped, even when this one is typed.
 */
#include "hx/Array.hpp"

#include "hx/Exception.hpp"
#include "hx/PrintGuard.hpp"

#include <algorithm>

namespace hx {

namespace {
// Negative positions count from the end, and the result lies in 0..size. With size 3, -1 gives 2,
// -5 gives 0 and 9 gives 3. The result may equal size, so it is an insertion point and not always
// a readable index.
int clampPos(int pos, int size) {
    if (pos < 0) pos += size;
    return std::clamp(pos, 0, size);
}
} // namespace

void Array::restrict(ElementTest test) {
    if (test_ == test) return;
    if (test_) throwInvalidCast();
    for (const Dynamic& v : items)
        if (!v.isNull() && !test(v)) throwInvalidCast();
    // Set only after every item has passed, so a throw above leaves the list untyped.
    test_ = test;
}

void Array::check(const Dynamic& value) const {
    if (test_ && !value.isNull() && !test_(value)) throwInvalidCast();
}

Dynamic Array::get(int index) const {
    return index >= 0 && index < get_length() ? items[index] : Dynamic();
}

void Array::set(int index, const Dynamic& value) {
    // A negative index is ignored before the type check, so even a value of the wrong type does
    // not throw here.
    if (index < 0) return;
    check(value);
    // Writing index 5 of a two-item list makes the length 6, with nulls at 2 to 4. A typed list
    // accepts those nulls.
    if (index >= get_length()) items.resize(index + 1);
    items[index] = value;
}

int Array::push(const Dynamic& value) {
    check(value);
    items.push_back(value);
    return get_length();
}

Dynamic Array::pop() {
    if (items.empty()) return Dynamic();
    Dynamic v = std::move(items.back());
    items.pop_back();
    return v;
}

// Erasing the front moves every remaining item down, so the cost grows with the length; the same
// holds for unshift.
Dynamic Array::shift() {
    if (items.empty()) return Dynamic();
    Dynamic v = std::move(items.front());
    items.erase(items.begin());
    return v;
}

void Array::unshift(const Dynamic& value) {
    check(value);
    items.insert(items.begin(), value);
}

void Array::insert(int pos, const Dynamic& value) {
    check(value);
    items.insert(items.begin() + clampPos(pos, get_length()), value);
}

// Removes the first equal item only.
bool Array::remove(const Dynamic& value) {
    auto it = std::find(items.begin(), items.end(), value);
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

bool Array::contains(const Dynamic& value) const { return indexOf(value) >= 0; }

int Array::indexOf(const Dynamic& value, int fromIndex) const {
    for (int i = clampPos(fromIndex, get_length()); i < get_length(); ++i)
        if (items[i] == value) return i;
    return -1;
}

int Array::lastIndexOf(const Dynamic& value, int fromIndex) const {
    int n = get_length();
    // Not clampPos: a start still negative after adding the length must find nothing, not fall
    // back to item 0. With three items, -1 starts at 2, while -5 becomes -2 and skips the loop.
    // The default INT32_MAX starts at the last item.
    int start = fromIndex >= n ? n - 1 : fromIndex < 0 ? fromIndex + n : fromIndex;
    for (int i = start; i >= 0; --i)
        if (items[i] == value) return i;
    return -1;
}

Ref<Array> Array::splice(int pos, int len) {
    auto out = make<Array>();
    int n = get_length();
    pos = clampPos(pos, n);
    // The length is limited to what follows the clamped position. On [a,b,c,d], splice(-3, 9) gets
    // pos 1 and len 3, returns [b,c,d] and leaves [a]; a negative len removes nothing.
    len = std::clamp(len, 0, n - pos);
    out->items.assign(items.begin() + pos, items.begin() + pos + len);
    items.erase(items.begin() + pos, items.begin() + pos + len);
    return out;
}

Ref<Array> Array::slice(int pos, int end) const {
    int n = get_length();
    // On [a,b,c,d], slice(1, -1) takes positions 1 to 3, the end excluded, and gives [b,c]. An end
    // at or before the start gives an empty list.
    int a = clampPos(pos, n), b = end == INT32_MAX ? n : clampPos(end, n);
    auto out = make<Array>();
    if (a < b) out->items.assign(items.begin() + a, items.begin() + b);
    return out;
}

// Only the items are passed on, not the element test, so the copy accepts values this list would
// refuse.
Ref<Array> Array::copy() const { return make<Array>(items); }

Ref<Array> Array::concat(const Array& other) const {
    auto out = copy();
    // Appends straight to the items; no check is needed because the copy is untyped.
    out->items.insert(out->items.end(), other.items.begin(), other.items.end());
    return out;
}

String Array::join(const String& sep) const {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += sep.str();
        out += items[i].toString().str();
    }
    return String(std::move(out));
}

void Array::reverse() { std::reverse(items.begin(), items.end()); }

void Array::sort(const Dynamic& cmp) {
    sortItems([&](const Dynamic& a, const Dynamic& b) {
        Dynamic args[] = {a, b};
        // Only a negative answer counts as less. sortItems asks whether the later item is less
        // than the earlier one, so an answer of 0 keeps their order.
        return call(cmp, Args(args, 2)).asFloat() < 0;
    });
}

Ref<Array> Array::filter(const Dynamic& f) const {
    auto out = make<Array>();
    for (const Dynamic& v : items)
        if (call(f, Args(&v, 1)).asBool()) out->items.push_back(v);
    return out;
}

Ref<Array> Array::map(const Dynamic& f) const {
    auto out = make<Array>();
    out->items.reserve(items.size());
    // The result is untyped, so the function may return values of another type than the list's
    // own.
    for (const Dynamic& v : items) out->items.push_back(call(f, Args(&v, 1)));
    return out;
}

// A negative length empties the list. Growing adds nulls, which a typed list may hold, so no check
// is needed.
void Array::resize(int len) { items.resize(std::max(0, len)); }

// Items are separated by a comma without a space, as in "[1,2,3]".
String Array::toString() const {
    return printNested(*this, [&] {
        std::string out = "[";
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) out += ",";
            out += items[i].toString().str();
        }
        out += "]";
        return String(std::move(out));
    });
}

} // namespace hx

// ---- binding: scripts reach the list's members by name

#include "hx/Bind.hpp"
#include "hx/Iterator.hpp"

namespace hx {

// Defaults are repeated here because a pointer to a member function does not carry those of its
// declaration. restrict() is not bound, so scripts cannot call it by name to make a list typed.
HX_REGISTER {
    bind<Array>("Array")
        .prop("length", &Array::get_length)
        .method("push", &Array::push, arg("x"))
        .method("pop", &Array::pop)
        .method("shift", &Array::shift)
        .method("unshift", &Array::unshift, arg("x"))
        .method("insert", &Array::insert, arg("pos"), arg("x"))
        .method("remove", &Array::remove, arg("x"))
        .method("contains", &Array::contains, arg("x"))
        .method("indexOf", &Array::indexOf, arg("x"), arg("fromIndex") = 0)
        .method("lastIndexOf", &Array::lastIndexOf, arg("x"), arg("fromIndex") = INT32_MAX)
        .method("splice", &Array::splice, arg("pos"), arg("len"))
        .method("slice", &Array::slice, arg("pos"), arg("end") = INT32_MAX)
        .method("copy", &Array::copy)
        .method("concat", &Array::concat, arg("a"))
        .method("join", &Array::join, arg("sep"))
        .method("reverse", &Array::reverse)
        .method("sort", &Array::sort, arg("f"))
        .method("filter", &Array::filter, arg("f"))
        .method("map", &Array::map, arg("f"))
        .method("resize", &Array::resize, arg("len"))
        .method("toString", &Array::toString)
        .method("iterator", [](const Array& a) { return make<Iterator>(a.items); });
}

} // namespace hx
