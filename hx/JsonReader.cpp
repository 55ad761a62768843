#include "hx/Anon.hpp"
#include "hx/Array.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <iterator>

namespace hx::Json {

namespace {

using rapidjson::SizeType;

// Reads a number's text as the nearest double, as from_chars rounds correctly.
double exactDouble(const char* s, const char* end) {
    double d = 0;
    if (std::from_chars(s, end, d).ec == std::errc::result_out_of_range) {
        // Past the double range: the wider type tells overflow (infinity) from underflow (zero).
        long double wide = 0;
        std::from_chars(s, end, wide);
        d = static_cast<double>(wide);
    }
    return d;
}

bool inNumber(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; }

// Builds the tree bottom-up: finished values wait on one stack and a container takes its
// members in one move when it closes, so each list is allocated once at its final size.
class TreeBuilder {
public:
    explicit TreeBuilder(const rapidjson::MemoryStream& in) : in_(in) {
        values_.reserve(64);
        keys_.reserve(32);
    }

    bool Null() { return push(); }
    bool Bool(bool b) { return push(b); }
    bool String(const char* s, SizeType n, bool) { return push(hx::String(std::string_view(s, n))); }
    bool Key(const char* s, SizeType n, bool) {
        keys_.emplace_back(s, n);
        return true;
    }
    bool Int(int i) { return push(int32_t(i)); }
    bool Uint(unsigned u) { return push(u <= INT32_MAX ? Dynamic(int32_t(u)) : Dynamic(double(u))); }
    bool Int64(int64_t i) { return push(double(i)); }
    bool Uint64(uint64_t u) { return push(double(u)); }
    // The reader's own conversion may miss by a unit in the last place, and its exact mode
    // misreads some texts ("9e308", "0e75"), so the text is read again here. The reader has
    // just passed it: it ends at the stream's position and starts after the last character
    // that cannot belong to a number.
    bool Double(double) {
        const char* start = in_.src_;
        while (start > in_.begin_ && inNumber(start[-1])) --start;
        return push(exactDouble(start, in_.src_));
    }
    bool RawNumber(const char*, SizeType, bool) { return false; } // numbers are never handed over as text

    bool StartObject() { return enter(); }
    bool StartArray() { return enter(); }

    bool EndObject(SizeType n) {
        auto record = make<Anon>();
        auto value = values_.end() - n;
        for (auto key = keys_.end() - n; key != keys_.end(); ++key, ++value)
            record->fields.set(*key, std::move(*value)); // a repeated key: last value, first place
        keys_.resize(keys_.size() - n);
        return leave(n, Dynamic(record));
    }

    bool EndArray(SizeType n) {
        auto list = make<Array>(std::vector<Dynamic>(std::make_move_iterator(values_.end() - n),
                                                     std::make_move_iterator(values_.end())));
        return leave(n, Dynamic(list));
    }

    bool tooDeep() const { return depth_ > maxDepth; }
    Dynamic result() { return std::move(values_.front()); }

private:
    // The value is made in its slot: a temporary left behind would be one more to destroy.
    template <class... A> bool push(A&&... value) {
        values_.emplace_back(std::forward<A>(value)...);
        return true;
    }
    bool enter() { return ++depth_ <= maxDepth; }
    bool leave(SizeType members, Dynamic container) {
        values_.resize(values_.size() - members);
        --depth_;
        return push(std::move(container));
    }

    const rapidjson::MemoryStream& in_;
    std::vector<Dynamic> values_;
    std::vector<std::string> keys_;
    int depth_ = 0;
};

[[noreturn]] void fail(std::string_view text, size_t offset, std::string_view what) {
    int line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    throw Exception(Dynamic("JSON error at line " + std::to_string(line) + ", column " + std::to_string(column) +
                            ": " + std::string(what)));
}

constexpr unsigned strictFlags = rapidjson::kParseNoFlags;
constexpr unsigned lenientFlags = strictFlags | rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;

} // namespace

Dynamic parse(std::string_view text, bool lenient) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    rapidjson::MemoryStream in(text.data(), text.size());
    TreeBuilder builder(in);
    rapidjson::Reader reader;
    rapidjson::ParseResult r = lenient ? reader.Parse<lenientFlags>(in, builder) : reader.Parse<strictFlags>(in, builder);
    if (r.IsError()) {
        // The refusal comes just after the bracket that went one level too deep.
        if (builder.tooDeep())
            fail(text, r.Offset() - 1, "nested deeper than " + std::to_string(maxDepth) + " levels");
        fail(text, r.Offset(), rapidjson::GetParseError_En(r.Code()));
    }
    // The stream reads a NUL byte as the end, so a text can look finished before it is.
    if (in.Tell() != text.size()) fail(text, in.Tell(), "Unexpected NUL character.");
    return builder.result();
}

} // namespace hx::Json
