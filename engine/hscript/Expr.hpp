#pragma once
// The syntax tree. The parser builds it; the resolver fills in where each name lives (slots
// and indices) so the evaluator never looks a variable up by name.
#include "hx/Class.hpp"

#include <memory>
#include <string>
#include <vector>

namespace hscript {

struct Expr;
struct Frame;
class Interp;
using ExprPtr = std::unique_ptr<Expr>;
// Evaluates one node; each node gets the handler of its kind once its names are resolved.
using Handler = hx::Dynamic (*)(Interp&, const Expr&, Frame&);

enum class ExprKind : uint8_t {
    Const,      // value
    Ident,      // name; resolved to `where`
    Field,      // a.name
    Index,      // a[b]
    Call,       // a(list)
    New,        // new name(list); `a` the class expression, null for a dotted path in name
    Unop,       // op a; postfix when `flag`
    Binop,      // a op b
    Assign,     // a op= b (op is Op::None for plain "=")
    And,        // a && b
    Or,         // a || b
    Coalesce,   // a ?? b
    If,         // if (a) b else c; also a ? b : c
    Block,      // { list }
    Var,        // var name = a; resolved to `where`
    Function,   // fn (a named one also declares name, resolved to `where`)
    Return,     // return a
    Break,
    Continue,
    While,      // while (a) b
    DoWhile,    // do b while (a)
    ForRange,   // for (name in a...b) c
    ForIn,      // for (name in a) c
    ForKeyValue, // for (name2 => name in a) c; `where2` the key
    Switch,     // switch (a) cases, default c
    Try,        // try a catches
    Throw,      // throw a
    ArrayLit,   // [list]
    MapLit,     // [list[0] => list[1], ...]
    ObjectLit,  // {names[i]: list[i]}
    Cast,       // cast(a, typeName) or cast a
    Import,     // import typeName as name
    This,
    Interval,   // a...b outside a for: never valid, reported when run
};

enum class Op : uint8_t {
    None, Add, Sub, Mul, Div, Mod, Shl, Shr, UShr, BitAnd, BitOr, BitXor,
    Eq, NotEq, Lt, LtEq, Gt, GtEq,
    Not, Neg, BitNot, Incr, Decr, And, Or, Coalesce,
};

// Where a resolved name lives.
enum class Where : uint8_t {
    Unresolved,
    Local,   // frame slot, plain value
    Boxed,   // frame slot holding a Cell: a variable that closures capture
    Capture, // the running closure's capture list
    Global,  // the script's global table
    Self,    // a named local function's own name, inside it
};

struct Slot {
    Where where = Where::Unresolved;
    int index = -1;
};

// How a captured variable reaches a new closure from the function that creates it.
struct CaptureSource {
    std::string name;
    bool fromCapture = false; // else from a boxed local slot of the creating frame
    bool fromSelf = false;    // the creating frame's own closure
    int index = -1;
};

struct Param {
    std::string name;
    ExprPtr defaultValue;
    bool optional = false;
    bool toFloat = false; // declared Float: an Int argument becomes a Float
    Slot slot;
};

struct FunctionInfo {
    std::string name; // empty for anonymous functions and the top level
    std::vector<Param> params;
    ExprPtr body;
    bool returnsFloat = false;
    bool arrow = false; // (a) -> body: the body's value is the result
    // Filled by the resolver.
    int slotCount = 0;
    std::vector<CaptureSource> captures;
    // Filled when linked: no parameter needs a default, a conversion or a box; and the
    // expression of a body that is one "return x" only.
    bool plainParams = false;
    const Expr* returned = nullptr;
    int line = 0;
    const std::string* file = nullptr; // the program's file name
};

struct SwitchCase {
    std::vector<ExprPtr> values;
    ExprPtr guard; // "case x if (cond)"
    ExprPtr body;
};

struct Catch {
    std::string name;
    std::string typeName; // empty or "Dynamic" catches everything
    ExprPtr body;
    Slot slot;
};

struct Expr {
    Expr(ExprKind kind, int line) : kind(kind), line(line) {}
    ~Expr();
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;

    ExprKind kind;
    Op op = Op::None;
    bool flag = false; // postfix for Unop; "final" for Var; "is a declaration at the top" for Function
    bool toFloat = false; // Var declared Float
    int line;
    hx::Dynamic value;
    std::string name;
    std::string name2;
    std::string typeName;
    ExprPtr a, b, c;
    std::vector<ExprPtr> list;
    std::vector<std::string> names;
    std::unique_ptr<FunctionInfo> fn;
    std::vector<SwitchCase> cases;
    std::vector<Catch> catches;
    Slot where;
    Slot where2;
    Handler run = nullptr;

    // The member last found on this site, for the receiver class it was found on.
    mutable const hx::Class* cacheClass = nullptr;
    mutable const hx::Member* cacheMember = nullptr;
    mutable bool cacheStatic = false; // cacheClass is the receiver itself (a static member)
    // Dotted path when this node is an identifier or field chain that may name a class.
    mutable hx::Class* cachePath = nullptr;
    // Where `name` sat in the last record this site read or wrote.
    mutable int32_t cacheEntry = -1;
};

// Calls f on every direct sub-expression of e, nested functions' defaults and bodies included.
// Slots a parser step moved a node out of are empty and skipped.
template <class E, class F> void forEachChild(E& e, F&& f) {
    auto visit = [&f](auto& child) {
        if (child) f(child);
    };
    visit(e.a);
    visit(e.b);
    visit(e.c);
    for (auto& x : e.list) visit(x);
    if (e.fn) {
        for (auto& p : e.fn->params) visit(p.defaultValue);
        visit(e.fn->body);
    }
    for (auto& c : e.cases) {
        for (auto& v : c.values) visit(v);
        visit(c.guard);
        visit(c.body);
    }
    for (auto& c : e.catches) visit(c.body);
}

// One parsed text: its tree and the file name every node of it belongs to.
struct Program {
    std::string file;
    std::unique_ptr<FunctionInfo> main;
};

} // namespace hscript
