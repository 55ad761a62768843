#pragma once
// The value every script, content file and save slot speaks: a small tagged value.
// Arrays, maps, records, enum values, classes and functions are Objects shared by reference.
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <bit>
#include <cstdint>
#include <type_traits>

namespace hx {

class Function;

// Kinds from String on hold a reference (Dynamic::retain relies on the order).
enum class Kind : uint8_t { Null, Bool, Int, Float, String, Object, Function };

static_assert(std::endian::native == std::endian::little, "Dynamic reads its narrow members as low bytes");

class Dynamic {
public:
    // Every constructor writes all eight payload bytes: copies move them as one word, and a
    // narrower store read back whole would stall the copy. (The narrow members are then the
    // word's low bytes, as on every little-endian target.)
    Dynamic() noexcept : kind_(Kind::Null), i64_(0) {}
    Dynamic(std::nullptr_t) noexcept : Dynamic() {}
    Dynamic(bool b) noexcept : kind_(Kind::Bool), i64_(b ? 1 : 0) {}
    Dynamic(int32_t i) noexcept : kind_(Kind::Int), i64_(static_cast<uint32_t>(i)) {}
    Dynamic(double f) noexcept : kind_(Kind::Float), f_(f) {}
    Dynamic(float f) noexcept : Dynamic(static_cast<double>(f)) {}
    // Wider integers stay Int when they fit 32 bits, else become Float (as the runtime does).
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> &&
                                            !std::is_same_v<I, int32_t> && !std::is_same_v<I, char>,
                                        int> = 0>
    Dynamic(I v) noexcept {
        if (static_cast<long double>(v) >= INT32_MIN && static_cast<long double>(v) <= INT32_MAX) {
            kind_ = Kind::Int;
            i64_ = static_cast<uint32_t>(static_cast<int32_t>(v));
        } else {
            kind_ = Kind::Float;
            f_ = static_cast<double>(v);
        }
    }
    Dynamic(const char* s) : Dynamic(String(s)) {}
    Dynamic(std::string_view s) : Dynamic(String(s)) {}
    Dynamic(const std::string& s) : Dynamic(String(s)) {}
    // Inline, as are the reads below: every call across the script boundary makes a few.
    Dynamic(const String& s) noexcept : kind_(s.d_ ? Kind::String : Kind::Null), s_(s.d_) {
        if (s_) ++s_->refs;
    }
    // A temporary string hands its reference over: no count up and straight down again.
    Dynamic(String&& s) noexcept : kind_(s.d_ ? Kind::String : Kind::Null), s_(s.d_) { s.d_ = nullptr; }
    Dynamic(Object* o) noexcept : kind_(!o ? Kind::Null : o->isFunction() ? Kind::Function : Kind::Object), o_(o) {
        if (o_) o_->retain();
    }
    template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
    Dynamic(const Ref<T>& r) : Dynamic(static_cast<Object*>(r.get())) {}

    // Only strings and objects count references: the checks stay inline so numbers cost nothing.
    Dynamic(const Dynamic& o) noexcept : kind_(o.kind_), i64_(o.i64_) {
        if (kind_ >= Kind::String) retain();
    }
    Dynamic(Dynamic&& o) noexcept : kind_(o.kind_), i64_(o.i64_) { o.kind_ = Kind::Null; }
    Dynamic& operator=(const Dynamic& o) noexcept {
        Dynamic t(o);
        swap(t);
        return *this;
    }
    Dynamic& operator=(Dynamic&& o) noexcept {
        Dynamic t(std::move(o));
        swap(t);
        return *this;
    }
    ~Dynamic() {
        if (kind_ >= Kind::String) release();
    }
    void swap(Dynamic& o) noexcept {
        std::swap(kind_, o.kind_);
        std::swap(i64_, o.i64_);
    }

    Kind kind() const noexcept { return kind_; }
    bool isNull() const noexcept { return kind_ == Kind::Null; }
    bool isBool() const noexcept { return kind_ == Kind::Bool; }
    bool isInt() const noexcept { return kind_ == Kind::Int; }
    bool isFloat() const noexcept { return kind_ == Kind::Float; }
    bool isNumber() const noexcept { return kind_ == Kind::Int || kind_ == Kind::Float; }
    bool isString() const noexcept { return kind_ == Kind::String; }
    bool isObject() const noexcept { return kind_ == Kind::Object || kind_ == Kind::Function; }
    bool isFunction() const noexcept { return kind_ == Kind::Function; }

    // Plain reads with no conversion beyond numbers: anything else gives the zero value.
    bool asBool() const noexcept { return kind_ == Kind::Bool && b_; }
    int32_t asInt() const noexcept { return kind_ == Kind::Int ? i_ : floatAsInt(); } // Float truncates toward zero
    double asFloat() const noexcept { // Int widens; non-numbers read 0
        return kind_ == Kind::Float ? f_ : kind_ == Kind::Int ? static_cast<double>(i_) : 0.0;
    }
    String asString() const& noexcept { // null unless a String
        String s;
        if (kind_ == Kind::String) {
            s.d_ = s_;
            ++s_->refs;
        }
        return s;
    }
    String asString() && noexcept { // a temporary's string is taken over, not counted again
        String s;
        if (kind_ == Kind::String) {
            s.d_ = s_;
            kind_ = Kind::Null;
        }
        return s;
    }
    // The text of a String, read in place while this value lives; empty for any other kind.
    std::string_view stringView() const noexcept {
        return kind_ == Kind::String ? std::string_view(s_->s) : std::string_view();
    }
    Object* asObject() const noexcept { return isObject() ? o_ : nullptr; }
    Function* asFunction() const noexcept;
    // The object as T, or null when it is none or of another class.
    template <class T> T* as() const { return objectCast<T>(asObject()); }
    template <class T> bool is() const { return as<T>() != nullptr; }

    // The runtime's truth value: the Bool itself, or a number whose whole part is not 0.
    bool truthy() const noexcept;

    // Text form (Std.string): 1.0 prints "1", null prints "null".
    String toString() const;

    // Script equality: numbers by value across Int and Float, strings by content,
    // functions by what they call, objects by identity.
    friend bool operator==(const Dynamic& a, const Dynamic& b);

private:
    int32_t floatAsInt() const noexcept;
    // Inline: every copy of a string or object value passes here.
    void retain() const noexcept {
        if (kind_ == Kind::String) ++s_->refs;
        else o_->retain();
    }
    void release() noexcept {
        if (kind_ == Kind::String) {
            if (--s_->refs == 0) delete s_;
        } else {
            o_->release();
        }
        kind_ = Kind::Null;
    }

    Kind kind_;
    union {
        bool b_;
        int32_t i_;
        double f_;
        String::Data* s_;
        Object* o_;
        int64_t i64_;
    };
};

// Number-to-text: whole values without a point, else up to 15 significant digits.
std::string formatNumber(double v);

} // namespace hx
