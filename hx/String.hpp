#pragma once
// The script runtime's string: immutable UTF-8, shared by reference, and nullable.
// Positions and lengths count code points, as scripts see them; pure-ASCII text
// (nearly all of it) indexes bytes directly.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

class Dynamic;

class String {
public:
    String() = default; // null
    String(std::nullptr_t) {}
    String(const char* s);
    String(std::string_view s);
    String(const std::string& s) : String(std::string_view(s)) {}
    String(std::string&& s);
    String(const String& o) : d_(o.d_) {
        if (d_) ++d_->refs;
    }
    String(String&& o) noexcept : d_(o.d_) { o.d_ = nullptr; }
    String& operator=(String o) noexcept {
        std::swap(d_, o.d_);
        return *this;
    }
    ~String() { drop(); }

    // An equal text, reusing one made recently: the short names and paths scripts pass over
    // and over then cost no allocation. Main thread only, as script code is.
    static String recent(std::string_view s);

    bool isNull() const { return d_ == nullptr; }
    // The bytes; a null string reads as empty here (callers that care test isNull).
    const std::string& str() const;
    std::string_view view() const { return d_ ? std::string_view(d_->s) : std::string_view(); }
    const char* c_str() const { return str().c_str(); }
    bool isAscii() const { return !d_ || d_->ascii; }
    bool empty() const { return !d_ || d_->s.empty(); }

    // Script-visible members.
    int length() const;
    String charAt(int index) const;
    Dynamic charCodeAt(int index) const; // null outside the text
    int indexOf(const String& sub, int startIndex = 0) const;
    int lastIndexOf(const String& sub, int startIndex = -1) const;
    std::vector<String> split(const String& delimiter) const;
    String substr(int pos, int len = INT32_MIN) const;
    String substring(int startIndex, int endIndex = INT32_MIN) const;
    String toLowerCase() const;
    String toUpperCase() const;
    static String fromCharCode(int code);

    // Code points, decoded once for non-ASCII text.
    std::vector<uint32_t> codePoints() const;
    static void appendUtf8(std::string& out, uint32_t cp);

    friend bool operator==(const String& a, const String& b) {
        return a.d_ == b.d_ || (a.d_ && b.d_ && a.d_->s == b.d_->s);
    }
    friend bool operator==(const String& a, std::string_view b) { return a.d_ && a.d_->s == b; }
    friend bool operator==(const String& a, const char* b) { return a == std::string_view(b); }
    friend std::strong_ordering operator<=>(const String& a, const String& b) { return a.view() <=> b.view(); }

    // Concatenation with the runtime's rule: a null side reads "null".
    friend String operator+(const String& a, const String& b);

private:
    struct Data {
        int32_t refs;
        bool ascii;
        std::string s;
    };
    void drop() {
        if (d_ && --d_->refs == 0) delete d_;
    }
    static Data* create(std::string&& s);
    // Byte offset of code point `cp` (clamped to the end).
    size_t byteOffset(int cp) const;
    Data* d_ = nullptr;
    friend class Dynamic;
};

} // namespace hx

template <> struct std::hash<hx::String> {
    size_t operator()(const hx::String& s) const noexcept { return std::hash<std::string_view>()(s.view()); }
};
