#pragma once
// Runs resolved programs of one script on hx::Dynamic values. It owns the script's globals,
// its value stack (frames are slices of it, so a call copies no environment) and the special
// object whose fields stand in for names the script never defined. Errors leave as
// hx::Exception; the script's position at that moment is kept for the error value.
#include "hscript/Closure.hpp"
#include "hscript/Error.hpp"
#include "hscript/GlobalTable.hpp"

#include <memory>
#include <vector>

namespace hscript {

// One running call: its slice of the value stack and the closure whose captures it sees.
struct Frame {
    hx::Dynamic* base;
    Closure* closure;
};

class Interp : public hx::Object {
public:
    // Script calls nested deeper than this on one thread, of any scripts, fail with "Stack overflow".
    static constexpr int maxDepth = 400;

    Interp();

    GlobalTable globals;

    // Resolves the program against the globals and runs its top level; gives its last value.
    hx::Dynamic run(std::unique_ptr<Program> program);
    // Calls a closure of this script with arguments from anywhere; its errors go through.
    hx::Dynamic callClosure(Closure& c, hx::Args args);
    // Runs body into `result`; what it throws comes back as an error value placed where this
    // script was, and `result` stays null.
    template <class Body> hx::Ref<Error> attempt(Body&& body, hx::Dynamic& result);

    // Fields of `object` read as globals the script did not define; methods only with
    // `includeFunctions`; `exclusions` are never read.
    void setSpecialObject(const hx::Dynamic& object, bool includeFunctions, std::vector<std::string> exclusions);
    const hx::Dynamic& specialObject() const noexcept { return special_; }

    // Drops the globals; calls fail from then on.
    void destroy();
    bool destroyed() const noexcept { return destroyed_; }

    // Where the statement running last (or the one that failed) is.
    hx::String file() const { return hx::String(file_ ? *file_ : std::string()); }
    int line() const noexcept { return line_; }
    // After an error escaped: no loop or return is pending any more.
    void clearControl() noexcept { ctl_ = Control::None; }

    // The by-name field access of every object, beside the evaluator's own below.
    using hx::Object::callField;
    using hx::Object::getField;
    using hx::Object::setField;

private:
    enum class Control : uint8_t { None, Break, Continue, Return };
    struct SpecialEntry {
        enum State : uint8_t { Unknown, Absent, Member, Field } state = Unknown;
        const hx::Member* member = nullptr;
    };
    friend struct StackMark;
    friend struct Handlers;

    hx::Dynamic enter(Closure& c, hx::Dynamic* base, size_t argc);
    hx::Dynamic eval(const Expr& e, Frame& f) { return e.run(*this, e, f); }
    hx::Dynamic block(const Expr& e, Frame& f);
    bool loopBody(const Expr& body, Frame& f);

    hx::Dynamic readName(const Expr& e, Frame& f);
    void writeName(const Expr& e, Frame& f, const hx::Dynamic& v);
    static void bind(const Slot& s, Frame& f, hx::Dynamic v);
    const SpecialEntry& special(int globalIndex);

    hx::Dynamic getField(const Expr& site, const hx::Dynamic& obj);
    void setField(const Expr& site, const hx::Dynamic& obj, const hx::Dynamic& v);
    hx::Dynamic callField(const Expr& site, const hx::Dynamic& obj, hx::Args args);
    static hx::Dynamic getIndex(const hx::Dynamic& obj, const hx::Dynamic& key);
    static void setIndex(const hx::Dynamic& obj, const hx::Dynamic& key, const hx::Dynamic& v);

    hx::Dynamic call(const Expr& e, Frame& f);
    // Evaluates a call's arguments onto the stack from `base` up; the caller's StackMark pops them.
    void pushArguments(const Expr& e, Frame& f, hx::Dynamic* base);
    hx::Dynamic callValue(const hx::Dynamic& fn, hx::Dynamic* base, size_t argc);
    hx::Dynamic construct(const Expr& e, Frame& f);
    hx::Dynamic assign(const Expr& e, Frame& f);
    hx::Dynamic unary(const Expr& e, Frame& f);
    template <class Fn> hx::Dynamic modify(const Expr& target, Frame& f, Fn&& change, bool giveOld);
    hx::Dynamic closure(const Expr& e, Frame& f);
    hx::Dynamic forRange(const Expr& e, Frame& f);
    hx::Dynamic forIn(const Expr& e, Frame& f);
    hx::Dynamic forKeyValue(const Expr& e, Frame& f);
    hx::Dynamic switchOn(const Expr& e, Frame& f);
    bool caseMatches(const Expr& value, const hx::Dynamic& subject, Frame& f);
    hx::Dynamic tryCatch(const Expr& e, Frame& f);
    hx::Dynamic castTo(const Expr& e, Frame& f);
    hx::Dynamic mapLiteral(const Expr& e, Frame& f);
    hx::Class* typeNamed(const std::string& name);

    std::vector<std::unique_ptr<Program>> programs_;
    std::vector<hx::Dynamic> stack_;
    hx::Dynamic* sp_;
    hx::Dynamic* end_;
    int thisIndex_;
    Control ctl_ = Control::None;
    hx::Dynamic ret_;
    const std::string* file_ = nullptr;
    int line_ = 0;
    bool destroyed_ = false;

    hx::Dynamic special_;
    bool specialFunctions_ = false;
    std::vector<std::string> specialExclusions_;
    std::vector<SpecialEntry> specialCache_;
};

template <class Body> hx::Ref<Error> Interp::attempt(Body&& body, hx::Dynamic& result) {
    hx::Ref<Error> error;
    try {
        result = body();
        return error;
    } catch (const hx::Exception& e) {
        error = Error::of(e, file(), line());
    } catch (const std::exception& e) {
        error = Error::of(hx::Exception(hx::Dynamic(hx::String(e.what()))), file(), line());
    }
    result = hx::Dynamic();
    clearControl();
    return error;
}

} // namespace hscript
