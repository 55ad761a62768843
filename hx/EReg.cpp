/*
 * Runs script regular expressions on PCRE2. The constructor turns option letters into flags and
 * takes the compiled pattern from a process-wide cache, while the match data belongs to one EReg.
 * Matching goes through search(), which keeps the text and group offsets that the matched...()
 * methods read, so those throw unless the latest search succeeded. split() and map() walk the
 * matches with eachMatch(), and replace() is a map() that expands $ references; all three
 * overwrite the result of an earlier match().
 */
#include "hx/EReg.hpp"

#include "hx/Dynamic.hpp"
#include "hx/Exception.hpp"

// Must come before pcre2.h: it makes the plain pcre2_ names stand for the 8-bit library, whose
// match data type EReg.hpp declares.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <mutex>
#include <unordered_map>

namespace hx {

struct EReg::Code {
    pcre2_code* code = nullptr;
    uint32_t groups = 0; // capture groups, not counting the whole match
    ~Code() { pcre2_code_free(code); }
};

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw Exception(Dynamic(String(what)));
}

std::string pcreMessage(int error) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(error, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}

// Scripts build the same few patterns over and over (often every frame), so each
// pattern and option set is compiled once for the whole process.
std::shared_ptr<const EReg::Code> compile(std::string_view pattern, uint32_t flags) {
    static std::mutex lock;
    static std::unordered_map<std::string, std::shared_ptr<const EReg::Code>> cache;
    // The flags end at the first slash, so slashes in the pattern cannot make two keys collide.
    std::string key = std::to_string(flags);
    key.push_back('/');
    key.append(pattern);
    // Held while compiling too, so threads asking for the same new pattern compile it once. A bad
    // pattern throws before emplace and is compiled again on the next request.
    std::lock_guard guard(lock);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    int error = 0;
    PCRE2_SIZE offset = 0;
    auto code = std::make_shared<EReg::Code>();
    code->code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error, &offset, nullptr);
    if (!code->code) {
        std::string text = "EReg: ";
        text.append(pcreMessage(error)).append(" at offset ").append(std::to_string(offset)).append(" of /");
        text.append(pattern).append("/");
        fail(text);
    }
    // JIT compiling writes to the code, so it is done before the cache shares it with other
    // threads.
    pcre2_jit_compile(code->code, PCRE2_JIT_COMPLETE); // matching falls back to the interpreter without JIT
    pcre2_pattern_info(code->code, PCRE2_INFO_CAPTURECOUNT, &code->groups);
    cache.emplace(std::move(key), code);
    return code;
}

String requireText(const String& s) {
    if (s.isNull()) throwNullReference();
    return s;
}

// Code-point position of a byte offset.
int charIndex(const String& s, size_t byte) {
    return s.isAscii() ? static_cast<int>(byte) : String(s.view().substr(0, byte)).length();
}

// Byte offset of a code-point position.
size_t byteIndex(const String& s, int pos) {
    return s.isAscii() ? std::min<size_t>(pos, s.view().size()) : s.substring(0, pos).view().size();
}

// The byte just past the character at `i`.
size_t nextChar(std::string_view s, size_t i) {
    ++i;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. At the end of the text the result is
    // size + 1, which stops eachMatch() after an empty match there.
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

} // namespace

EReg::EReg(const String& pattern, const String& options) {
    requireText(pattern);
    // With PCRE2_MATCH_INVALID_UTF, malformed bytes in the text just fail to match; without it
    // pcre2_match would return an error and search() would throw.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    for (char c : options.view()) {
        switch (c) {
        case 'i':
            flags |= PCRE2_CASELESS;
            break;
        case 'm':
            flags |= PCRE2_MULTILINE;
            break;
        case 's':
            flags |= PCRE2_DOTALL;
            break;
        case 'g':
            // Not a PCRE2 flag, so a pattern with and without "g" shares one compiled code.
            global_ = true;
            break;
        default:
            break; // "u" is always on; letters other runtimes know are harmless here
        }
    }
    code_ = compile(pattern.view(), flags);
    matchData_ = pcre2_match_data_create_from_pattern(code_->code, nullptr);
}

EReg::~EReg() {
    pcre2_match_data_free(matchData_);
}

bool EReg::search(const String& s, size_t from, size_t end) {
    // Kept because the stored offsets index into this text. They count from its start even when
    // `from` is not 0.
    subject_ = s;
    int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(s.view().data()), end, from, 0, matchData_, nullptr);
    matched_ = rc >= 0;
    if (rc < 0 && rc != PCRE2_ERROR_NOMATCH) fail(std::string("EReg: ").append(pcreMessage(rc)));
    return matched_;
}

bool EReg::match(const String& s) {
    return search(requireText(s), 0, s.view().size());
}

bool EReg::matchSub(const String& s, int pos, int len) {
    requireText(s);
    size_t from = byteIndex(s, pos);
    size_t end = len < 0 ? s.view().size() : byteIndex(s, pos + len);
    // PCRE2 refuses a start beyond the end, so an end that falls before `from` is raised to it. In
    // "hello", pos 1 and len 3 search bytes 1 up to 4, "ell".
    return search(s, from, std::max(from, end));
}

const size_t* EReg::lastMatch() const {
    if (!matched_) fail("EReg: no string matched");
    return pcre2_get_ovector_pointer(matchData_);
}

String EReg::matched(int n) const {
    const size_t* ov = lastMatch();
    if (n < 0 || static_cast<uint32_t>(n) > code_->groups)
        fail(std::string("EReg: no group ").append(std::to_string(n)));
    if (ov[2 * n] == PCRE2_UNSET) return String();
    return String(subject_.view().substr(ov[2 * n], ov[2 * n + 1] - ov[2 * n]));
}

String EReg::matchedLeft() const {
    return String(subject_.view().substr(0, lastMatch()[0]));
}
String EReg::matchedRight() const {
    return String(subject_.view().substr(lastMatch()[1]));
}

EReg::Position EReg::matchedPos() const {
    const size_t* ov = lastMatch();
    int start = charIndex(subject_, ov[0]);
    return {start, charIndex(subject_, ov[1]) - start};
}

void EReg::eachMatch(const String& s, const std::function<void(size_t, size_t)>& onMatch) {
    std::string_view v = requireText(s).view();
    for (size_t from = 0; from <= v.size() && search(s, from, v.size());) {
        const size_t* ov = pcre2_get_ovector_pointer(matchData_);
        // Copied out because map() hands its callback this EReg, and a search made there would
        // overwrite the offsets.
        size_t start = ov[0], end = ov[1];
        onMatch(start, end);
        if (!global_) break;
        // An empty match moves on by one character, or the walk would stand still.
        from = end > start ? end : nextChar(v, end);
    }
}

std::vector<String> EReg::split(const String& s) {
    std::vector<String> pieces;
    std::string_view v = requireText(s).view();
    size_t rest = 0;
    eachMatch(s, [&](size_t start, size_t end) {
        // With "g", an empty pattern splits "abc" into "a", "b" and "c", as the matches at 0 and 3
        // are skipped. A match that has length still leaves an empty piece: "," splits ",a" into
        // "" and "a".
        if (start == end && (start == 0 || start == v.size())) return; // no empty piece at either end
        pieces.emplace_back(v.substr(rest, start - rest));
        rest = end;
    });
    pieces.emplace_back(v.substr(rest));
    return pieces;
}

String EReg::replace(const String& s, const String& by) {
    std::string_view with = requireText(by).view();
    return map(s, [&](EReg& r) {
        std::string out;
        for (size_t i = 0; i < with.size(); ++i) {
            char next = i + 1 < with.size() ? with[i + 1] : '\0';
            // Just one digit is read, so "$12" is group 1 followed by "2". "$0" is the whole
            // match, and a "$" naming no existing group stays as written.
            if (with[i] == '$' && next == '$') {
                out.push_back('$');
                ++i;
            } else if (with[i] == '$' && next >= '0' && next <= '9' &&
                       static_cast<uint32_t>(next - '0') <= r.code_->groups) {
                out.append(r.matched(next - '0').view());
                ++i;
            } else {
                out.push_back(with[i]);
            }
        }
        return String(std::move(out));
    });
}

String EReg::map(const String& s, const std::function<String(EReg&)>& f) {
    std::string_view v = requireText(s).view();
    std::string out;
    size_t rest = 0;
    eachMatch(s, [&](size_t start, size_t end) {
        // `rest` is where the previous match ended, so text between matches is copied unchanged:
        // a* with "g", replaced by "-", turns "aab" into "--b-".
        out.append(v.substr(rest, start - rest));
        String piece = f(*this);
        out.append(piece.isNull() ? std::string_view("null") : piece.view());
        rest = end;
    });
    out.append(v.substr(rest));
    return String(std::move(out));
}

String EReg::escape(const String& s) {
    std::string out;
    for (char c : requireText(s).view()) {
        if (std::string_view("\\^$.|?*+()[]{}/-").find(c) != std::string_view::npos) out.push_back('\\');
        out.push_back(c);
    }
    return String(std::move(out));
}

} // namespace hx
