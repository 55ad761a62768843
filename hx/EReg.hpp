#pragma once
// The script regular expression over PCRE2, in UTF mode. Positions count code points.
#include "hx/Class.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <functional>
#include <memory>

struct pcre2_real_match_data_8;

namespace hx {

class EReg : public Object {
    HX_CLASS(EReg, Object)

    // Options: "i" ignores case, "g" makes replace, split and map take every match,
    // "m" lets ^ and $ match at line ends, "s" lets . match a line feed, "u" is always on.
    // A bad pattern throws hx::Exception with PCRE2's message.
    EReg(const String& pattern, const String& options);
    ~EReg() override;

    bool match(const String& s);
    // Matches inside s from code point `pos`, `len` characters long (-1: to the end);
    // the positions reported stay those of the whole text.
    bool matchSub(const String& s, int pos, int len = -1);
    // Group n of the last match; null when the group took no part in it.
    String matched(int n) const;
    String matchedLeft() const;
    String matchedRight() const;
    struct Position {
        int pos;
        int len;
    };
    Position matchedPos() const;

    std::vector<String> split(const String& s);
    // `by` may name groups as $1..$9; "$$" writes one "$".
    String replace(const String& s, const String& by);
    // Each match is replaced by what `f` answers, with this EReg holding that match.
    String map(const String& s, const std::function<String(EReg&)>& f);

    // The text with every character that is special in a pattern escaped.
    static String escape(const String& s);

    struct Code; // a compiled pattern, shared by every EReg of the same pattern and options

private:
    // Searches from byte `from`, stopping the subject at byte `end`.
    bool search(const String& s, size_t from, size_t end);
    const size_t* lastMatch() const; // the group offsets; throws when nothing matched
    // Walks the matches of s (every one with "g", else the first) as byte ranges.
    void eachMatch(const String& s, const std::function<void(size_t start, size_t end)>& onMatch);

    std::shared_ptr<const Code> code_;
    bool global_ = false;
    pcre2_real_match_data_8* matchData_ = nullptr;
    String subject_;
    bool matched_ = false;
};

} // namespace hx
