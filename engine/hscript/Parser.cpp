/*
 * Builds the expression tree of a script by recursive descent over its tokens. Parser::parse
 * tokenizes the text, lets a Reader turn the tokens into a main function whose body is one block,
 * and then checks the depth of the finished tree. Inside the Reader, a statement is mostly an
 * expression, and expression descends through assignment, ternary, binary, unary, postfix and
 * primary, which calls back up for nested parts. The methods share a position that only moves
 * forward, a nesting level, and marks left by the last block and by split ">>" tokens. The first
 * error throws and ends the parse.
 */
#include "hscript/Parser.hpp"

#include "hscript/Error.hpp"
#include "hscript/Lexer.hpp"

#include <cctype>

namespace hscript {

namespace {

// One row of the operator tables. Rows are compared with the whole token text, so their order does
// not matter, unlike in the lexer's table.
struct BinaryOp {
    std::string_view text; // a view: comparing it to a token needs no strlen
    Op op;
    int level; // lower binds tighter
};

// Haxe's precedence: "%" above "*" and "/", all bitwise operators on one level above comparison.
constexpr BinaryOp binaryOps[] = {
    {"%", Op::Mod, 0},     {"*", Op::Mul, 1},     {"/", Op::Div, 1},       {"+", Op::Add, 2},   {"-", Op::Sub, 2},
    {"<<", Op::Shl, 3},    {">>", Op::Shr, 3},    {">>>", Op::UShr, 3},    {"|", Op::BitOr, 4}, {"&", Op::BitAnd, 4},
    {"^", Op::BitXor, 4},  {"==", Op::Eq, 5},     {"!=", Op::NotEq, 5},    {"<", Op::Lt, 5},    {"<=", Op::LtEq, 5},
    {">", Op::Gt, 5},      {">=", Op::GtEq, 5},   {"...", Op::None, 6},    {"&&", Op::And, 7},  {"||", Op::Or, 8},
    {"??", Op::Coalesce, 9},
};
// The loosest level in binaryOps, where an operator expression starts. A level added above it must
// raise this number too, or its operators would not be read.
constexpr int topLevel = 9;

std::string tooDeep() {
    return "Expression too deep or too long (more than " + std::to_string(Parser::maxDepth) + " levels)";
}

constexpr BinaryOp assignOps[] = {
    {"=", Op::None, 0},    {"+=", Op::Add, 0},     {"-=", Op::Sub, 0},   {"*=", Op::Mul, 0},
    {"/=", Op::Div, 0},    {"%=", Op::Mod, 0},     {"<<=", Op::Shl, 0},  {">>=", Op::Shr, 0},
    {">>>=", Op::UShr, 0}, {"&=", Op::BitAnd, 0},  {"|=", Op::BitOr, 0}, {"^=", Op::BitXor, 0},
    {"&&=", Op::And, 0},   {"||=", Op::Or, 0},     {"?\?=", Op::Coalesce, 0},
};

// Looks ahead with peek and consumes with next. The token list must not be empty and must end in
// an End token, as Lexer::tokenize returns it. The file name is held by reference and must outlive
// the Reader. An inner Reader, made for a ${...} part, starts at its parent's level so that
// nesting inside strings still counts.
class Reader {
public:
    Reader(std::vector<Token> tokens, const std::string& file, int level = 0)
        : t_(std::move(tokens)), file_(file), level_(level) {}

    std::unique_ptr<FunctionInfo> program() {
        auto main = std::make_unique<FunctionInfo>();
        main->arrow = true; // a script's value is its last statement's
        auto block = node(ExprKind::Block);
        while (peek().kind != TokenKind::End) block->list.push_back(statement());
        main->body = std::move(block);
        return main;
    }

    ExprPtr expression() { return assignment(); }

private:
    const Token& peek(size_t ahead = 0) const { return t_[std::min(pos_ + ahead, t_.size() - 1)]; }
    // Returns the current token and steps on, except at the last one, where it stays. The list
    // does not change after construction, so the reference remains valid.
    const Token& next() {
        const Token& t = t_[pos_];
        if (pos_ + 1 < t_.size()) ++pos_;
        return t;
    }
    int line() const { return peek().line; }
    // The node takes the line of the token now ahead, so a caller that wants the line of an
    // operator or keyword creates the node before next().
    ExprPtr node(ExprKind k) { return std::make_unique<Expr>(k, line()); }

    // One more level of nesting while it lives.
    struct Nested {
        Reader& r;
        // Bounds the parser's own recursion. It is needed where a method can call itself without
        // passing through assignment, as unary does for "!!!x" and type for nested type
        // parameters.
        explicit Nested(Reader& r) : r(r) {
            if (++r.level_ > Parser::maxNesting)
                r.fail("Too many nested levels (more than " + std::to_string(Parser::maxNesting) + ")");
        }
        ~Nested() { --r.level_; }
    };
    // A chain of operations one link longer: its tree is at least that deep.
    void lengthen(int& links) {
        // Operators read in a loop use no recursion, so Nested does not see them. "1 + 1 + 1" is
        // two links and puts its first operand under two Binop nodes.
        if (++links > Parser::maxDepth) fail(tooDeep());
    }

    [[noreturn]] void fail(const std::string& text, int at = -1) {
        Error::raise(hx::String(file_), at < 0 ? line() : at, hx::String(text));
    }
    [[noreturn]] void unexpected() {
        const Token& t = peek();
        if (t.kind == TokenKind::End) fail("Unexpected end of file");
        // Number tokens carry a value and no text, so the value is printed for them.
        std::string shown = t.kind == TokenKind::String || t.kind == TokenKind::Template ? "\"" + t.text + "\""
                            : t.kind == TokenKind::Int || t.kind == TokenKind::Float ? t.value.toString().str()
                                                                                    : t.text;
        fail("Unexpected " + shown);
    }
    bool acceptPunct(char c) {
        if (!peek().isPunct(c)) return false;
        next();
        return true;
    }
    bool acceptOp(std::string_view op) {
        if (!peek().isOp(op)) return false;
        next();
        return true;
    }
    bool acceptKeyword(std::string_view k) {
        if (!peek().isKeyword(k)) return false;
        next();
        return true;
    }
    void expectPunct(char c) {
        if (!acceptPunct(c)) {
            if (peek().kind == TokenKind::End) fail(std::string("Expected '") + c + "' before the end of file");
            unexpected();
        }
    }
    std::string identifier() {
        if (peek().kind != TokenKind::Ident) unexpected();
        return next().text;
    }
    // A dotted name: a.b.C
    std::string path() {
        std::string p = identifier();
        while (peek().isPunct('.') && peek(1).kind == TokenKind::Ident) {
            next();
            p += '.';
            p += next().text;
        }
        return p;
    }

    // Types are read and kept only by their name; the interpreter uses them where Haxe converts.
    std::string type() {
        Nested nested(*this);
        std::string name;
        if (acceptPunct('(')) {
            if (!peek().isPunct(')')) type();
            while (acceptPunct(',')) type();
            expectPunct(')');
        } else if (acceptPunct('{')) {
            // A structure type is skipped by counting braces: in "{a:{b:Int}}" depth goes 1, 2, 1,
            // 0. Its name stays empty.
            int depth = 1;
            while (depth > 0) {
                if (peek().kind == TokenKind::End) unexpected();
                if (peek().isPunct('{')) ++depth;
                if (peek().isPunct('}')) --depth;
                next();
            }
        } else {
            acceptOp("?");
            name = path();
            if (acceptOp("<")) {
                type();
                while (acceptPunct(',')) type();
                closeAngle();
            }
        }
        if (acceptOp("->")) type(); // a function type: its name does not convert anything
        return name;
    }
    // The ">" that closes type parameters; "Map<String, Array<Int>>" closes two with one ">>".
    void closeAngle() {
        // An angle left over from an earlier split is used first. For "Map<String, Array<Int>>",
        // Array meets ">>", closes with one half and sets the count to 1; Map then takes that one
        // without reading a token.
        if (pendingAngles_ > 0) {
            --pendingAngles_;
        } else if (acceptOp(">")) {
        } else if (acceptOp(">>")) {
            pendingAngles_ = 1;
        } else if (acceptOp(">>>")) {
            pendingAngles_ = 2;
        } else {
            unexpected();
        }
    }
    std::string optionalType() { return acceptPunct(':') ? type() : std::string(); }

    void skipMeta() {
        // Metadata is parsed to find where it ends and then dropped: "@:name(arg)" leaves nothing
        // in the tree.
        while (peek().isOp("@")) {
            next();
            acceptPunct(':');
            identifier();
            if (peek().isPunct('(')) parenthesised();
        }
    }

    ExprPtr statement() {
        skipMeta();
        while (peek().isKeyword("public") || peek().isKeyword("private") || peek().isKeyword("static") ||
               peek().isKeyword("override") || peek().isKeyword("inline") || peek().isKeyword("dynamic"))
            next();
        const Token& t = peek();
        ExprPtr e;
        if (t.kind == TokenKind::Keyword) {
            // Refused here by name; otherwise keyword() would report just an unexpected token.
            for (const char* k : {"class", "typedef", "enum", "abstract", "interface", "macro"})
                if (t.text == k) fail(std::string("The '") + k + "' declaration is not supported in scripts");
            if (t.text == "var" || t.text == "final") {
                e = variables();
            } else if (t.text == "import" || t.text == "using") {
                e = importDecl();
            } else if (t.text == "package") {
                next();
                if (peek().kind == TokenKind::Ident) path();
                // The package name is read and dropped. An empty block takes its place, since a
                // statement has to yield a node.
                e = node(ExprKind::Block);
            }
        }
        // What is not a declaration handled above is read as an expression, control flow included.
        // The semicolon after a statement is optional.
        if (!e) e = body();
        acceptPunct(';');
        return e;
    }

    // Where a statement stands, "{}" is an empty block rather than an empty record.
    ExprPtr body() {
        if (peek().isPunct('{') && peek(1).isPunct('}')) {
            auto e = node(ExprKind::Block);
            next();
            next();
            // Marks the token after the "}" so that postfix does not take a following "(" or "["
            // as part of what ended here: "function f() {} (x)" is two statements.
            blockEnd_ = pos_;
            return e;
        }
        return expression();
    }

    ExprPtr variables() {
        bool isFinal = next().text == "final";
        auto block = node(ExprKind::Block);
        do {
            auto v = node(ExprKind::Var);
            v->flag = isFinal;
            v->name = identifier();
            v->typeName = optionalType();
            v->toFloat = v->typeName == "Float";
            if (acceptOp("=")) v->a = expression();
            block->list.push_back(std::move(v));
        } while (acceptPunct(','));
        if (block->list.size() == 1) return std::move(block->list[0]);
        block->flag = true; // several declarations share the enclosing scope
        return block;
    }

    ExprPtr importDecl() {
        bool isUsing = next().text == "using";
        auto e = node(ExprKind::Import);
        e->typeName = identifier();
        while (acceptPunct('.')) {
            if (acceptOp("*")) fail("Wildcard imports are not supported");
            e->typeName += '.';
            e->typeName += identifier();
        }
        // The last part of the path is the local name: "a.b.C" gives "C". With no dot rfind
        // returns npos, and npos + 1 wraps to 0, which keeps the whole name.
        e->name = e->typeName.substr(e->typeName.rfind('.') + 1);
        bool renamed = acceptKeyword("in");
        if (!renamed && peek().kind == TokenKind::Ident && peek().text == "as") {
            next();
            renamed = true;
        }
        if (renamed) e->name = identifier();
        if (isUsing) return node(ExprKind::Block); // static extensions do not exist here
        return e;
    }

    // The right side calls assignment again, so "a = b = 1" groups as a = (b = 1). expression() is
    // this method, so the Nested here also counts a level for each part in parentheses or brackets
    // that is read through it.
    ExprPtr assignment() {
        Nested nested(*this);
        ExprPtr left = ternary();
        if (peek().kind == TokenKind::Op)
            for (const BinaryOp& a : assignOps)
                if (peek().text == a.text) {
                    int at = line();
                    next();
                    // Only names, fields and index expressions can be stored to. "1 = x" fails at
                    // the line of the operator, which was taken before next().
                    if (left->kind != ExprKind::Ident && left->kind != ExprKind::Field && left->kind != ExprKind::Index)
                        fail("Invalid assignment target", at);
                    auto e = std::make_unique<Expr>(ExprKind::Assign, at);
                    e->op = a.op;
                    e->a = std::move(left);
                    e->b = assignment();
                    return e;
                }
        return left;
    }

    // "a ? b : c" becomes the same If node as an if statement. Both arms go through assignment, so
    // "a ? b : c ? d : e" nests to the right.
    ExprPtr ternary() {
        ExprPtr cond = binary(topLevel);
        if (!peek().isOp("?")) return cond;
        auto e = node(ExprKind::If);
        next();
        e->a = std::move(cond);
        e->b = assignment();
        expectPunct(':');
        e->c = assignment();
        return e;
    }

    const BinaryOp* binaryAt(int level) const {
        const Token& t = peek();
        if (t.kind != TokenKind::Op) return nullptr;
        for (const BinaryOp& b : binaryOps)
            if (b.level == level && t.text == b.text) return &b;
        return nullptr;
    }

    // Each level reads its operands from the next tighter one, and below level 0 comes unary. For
    // "1 + 2 * 3", level 2 reads 1, sees "+" and asks level 1 for the right side, which returns 2
    // * 3 whole. Operators of one level group to the left, so "8 - 3 - 2" is (8 - 3) - 2.
    ExprPtr binary(int level) {
        if (level < 0) return unary();
        ExprPtr left = binary(level - 1);
        int links = 0;
        while (const BinaryOp* b = binaryAt(level)) {
            lengthen(links);
            int at = line();
            next();
            ExprPtr right = binary(level - 1);
            // Operators::binary takes two finished values, so the operators that may skip their
            // right side get node kinds of their own instead of Binop.
            ExprKind k = b->op == Op::And        ? ExprKind::And
                         : b->op == Op::Or       ? ExprKind::Or
                         : b->op == Op::Coalesce ? ExprKind::Coalesce
                         : std::string_view(b->text) == "..." ? ExprKind::Interval
                                                               : ExprKind::Binop;
            auto e = std::make_unique<Expr>(k, at);
            e->op = b->op;
            e->a = std::move(left);
            e->b = std::move(right);
            left = std::move(e);
        }
        return left;
    }

    // A prefix operator applies to all that postfix reads after it, so "-a.b" negates the field
    // and not a.
    ExprPtr unary() {
        const Token& t = peek();
        if (t.kind == TokenKind::Op) {
            Op op = t.text == "!"    ? Op::Not
                    : t.text == "-"  ? Op::Neg
                    : t.text == "~"  ? Op::BitNot
                    : t.text == "++" ? Op::Incr
                    : t.text == "--" ? Op::Decr
                                     : Op::None;
            if (op != Op::None) {
                auto e = node(ExprKind::Unop);
                next();
                e->op = op;
                Nested nested(*this);
                e->a = unary();
                // A minus before a number is folded into the constant, so "-5" is one Const
                // without a Unop. The subtraction is unsigned because 0x80000000 is already
                // -2147483648, whose negation does not fit an Int; it wraps to the same value.
                if (op == Op::Neg && e->a->kind == ExprKind::Const && e->a->value.isNumber()) {
                    const hx::Dynamic& v = e->a->value;
                    e->a->value = v.isInt() ? hx::Dynamic(static_cast<int32_t>(0u - static_cast<uint32_t>(v.asInt())))
                                            : hx::Dynamic(-v.asFloat());
                    return std::move(e->a);
                }
                if ((op == Op::Incr || op == Op::Decr) && !assignable(*e->a)) fail("Invalid assignment target");
                return e;
            }
        }
        return postfix(primary());
    }

    static bool assignable(const Expr& e) {
        return e.kind == ExprKind::Ident || e.kind == ExprKind::Field || e.kind == ExprKind::Index;
    }

    // Wraps e in each suffix that follows: "a.b[0](x)" becomes a Call of an Index of a Field of a.
    // The loop's step counts one link after each wrap.
    ExprPtr postfix(ExprPtr e) {
        // Whatever ends with a block's "}" ends its statement: a "[" or "(" after it starts the next.
        if (pos_ == blockEnd_) return e;
        for (int links = 0;; lengthen(links)) {
            if (peek().isPunct('.')) {
                next();
                auto f = node(ExprKind::Field);
                // After a dot a keyword is a valid field name, as in "x.default".
                f->name = peek().kind == TokenKind::Keyword ? next().text : identifier();
                f->a = std::move(e);
                e = std::move(f);
            } else if (peek().isPunct('[')) {
                auto i = node(ExprKind::Index);
                next();
                i->a = std::move(e);
                i->b = expression();
                expectPunct(']');
                e = std::move(i);
            } else if (peek().isPunct('(')) {
                auto c = node(ExprKind::Call);
                c->a = std::move(e);
                c->list = arguments();
                e = std::move(c);
            } else if ((peek().isOp("++") || peek().isOp("--")) && assignable(*e)) {
                auto u = node(ExprKind::Unop);
                u->op = next().text == "++" ? Op::Incr : Op::Decr;
                // Tells "i++" from "++i", for which unary leaves the flag unset.
                u->flag = true;
                u->a = std::move(e);
                e = std::move(u);
            } else {
                return e;
            }
        }
    }

    std::vector<ExprPtr> arguments() {
        expectPunct('(');
        std::vector<ExprPtr> args;
        // Testing for ")" at the top of each turn allows a trailing comma: "f(a, )" has one
        // argument.
        while (!acceptPunct(')')) {
            args.push_back(expression());
            if (!peek().isPunct(')')) expectPunct(',');
        }
        return args;
    }

    ExprPtr parenthesised() {
        expectPunct('(');
        ExprPtr e = expression();
        expectPunct(')');
        return e;
    }

    // Whether the "(" here opens the parameter list of an arrow function.
    bool arrowAhead() const {
        // Scans to the matching ")" without consuming anything. "(a, b) -> a" has an arrow after
        // it, "(a + b) * c" does not. Inner parentheses, as in a default value, just move the
        // depth.
        int depth = 0;
        for (size_t i = pos_; i < t_.size(); ++i) {
            const Token& t = t_[i];
            if (t.isPunct('(')) ++depth;
            if (t.isPunct(')') && --depth == 0) return i + 1 < t_.size() && t_[i + 1].isOp("->");
            if (t.kind == TokenKind::End) return false;
        }
        return false;
    }

    ExprPtr primary() {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::Int:
        case TokenKind::Float:
        case TokenKind::String: {
            auto e = node(ExprKind::Const);
            e->value = t.kind == TokenKind::String ? hx::Dynamic(hx::String(t.text)) : t.value;
            next();
            return e;
        }
        case TokenKind::Template: return interpolation();
        case TokenKind::Ident: {
            if (peek(1).isOp("->")) return arrow();
            auto e = node(ExprKind::Ident);
            e->name = next().text;
            return e;
        }
        case TokenKind::Punct:
            if (t.isPunct('(')) {
                if (arrowAhead()) return arrow();
                next();
                // Parentheses leave no node of their own, so "(0...5)" still reaches forLoop as an
                // Interval.
                ExprPtr e = expression();
                if (acceptPunct(':')) type(); // (e : T) only checks a type at compile time
                expectPunct(')');
                return e;
            }
            if (t.isPunct('[')) return arrayOrMap();
            if (t.isPunct('{')) return blockOrObject();
            break;
        case TokenKind::Keyword: return keyword();
        default: break;
        }
        unexpected();
    }

    ExprPtr keyword() {
        const std::string& k = peek().text;
        if (k == "true" || k == "false" || k == "null") {
            auto e = node(ExprKind::Const);
            if (k != "null") e->value = hx::Dynamic(k == "true");
            next();
            return e;
        }
        if (k == "this") {
            next();
            return node(ExprKind::This);
        }
        if (k == "function") return function();
        if (k == "if") {
            // An else-if chain is read in a loop: a long one is no deeper nesting for the parser.
            auto first = node(ExprKind::If);
            // e moves down to the newest If, whose "else" part fills its c, while first keeps hold
            // of the whole chain.
            for (Expr* e = first.get();; e = e->c.get()) {
                next();
                e->a = parenthesised();
                e->b = branch();
                // A semicolon is skipped here only when "else" follows; otherwise it stays for
                // statement() to take.
                if (peek().isPunct(';') && peek(1).isKeyword("else")) next();
                if (!acceptKeyword("else")) break;
                if (!peek().isKeyword("if")) {
                    e->c = branch();
                    break;
                }
                e->c = node(ExprKind::If);
            }
            return first;
        }
        if (k == "while") {
            auto e = node(ExprKind::While);
            next();
            e->a = parenthesised();
            e->b = branch();
            return e;
        }
        if (k == "do") {
            auto e = node(ExprKind::DoWhile);
            next();
            e->b = branch();
            acceptPunct(';');
            if (!acceptKeyword("while")) unexpected();
            e->a = parenthesised();
            return e;
        }
        if (k == "for") return forLoop();
        if (k == "switch") return switchExpr();
        if (k == "try") return tryExpr();
        if (k == "return") {
            auto e = node(ExprKind::Return);
            next();
            if (!endsExpression()) e->a = expression();
            return e;
        }
        if (k == "break" || k == "continue") {
            auto e = node(k == "break" ? ExprKind::Break : ExprKind::Continue);
            next();
            return e;
        }
        if (k == "throw") {
            auto e = node(ExprKind::Throw);
            next();
            e->a = expression();
            return e;
        }
        if (k == "new") {
            auto e = node(ExprKind::New);
            next();
            e->typeName = path();
            if (acceptOp("<")) {
                e->name2 = type(); // the key type picks the kind of a Map
                while (acceptPunct(',')) type();
                closeAngle();
            }
            e->list = arguments();
            return e;
        }
        if (k == "cast") {
            auto e = node(ExprKind::Cast);
            next();
            // "cast(x, T)" records the type, "cast x" leaves it empty. The second form reads just
            // a unary, so "cast a + b" casts a alone.
            if (acceptPunct('(')) {
                e->a = expression();
                if (acceptPunct(',')) e->typeName = type();
                expectPunct(')');
            } else {
                Nested nested(*this);
                e->a = unary();
            }
            return e;
        }
        if (k == "untyped") {
            next();
            Nested nested(*this);
            return unary();
        }
        if (k == "var" || k == "final") return variables();
        unexpected();
    }

    // Tells whether "return" stands without a value, as in "{ return }" or before the next case.
    // Line breaks are not tokens and so do not end it.
    bool endsExpression() const {
        const Token& t = peek();
        return t.kind == TokenKind::End || t.isPunct(';') || t.isPunct('}') || t.isPunct(')') || t.isPunct(',') ||
               t.isKeyword("case") || t.isKeyword("default");
    }

    // The body of if, while, for: a statement.
    ExprPtr branch() { return peek().isKeyword("var") || peek().isKeyword("final") ? variables() : body(); }

    // `?name : Type = default`, as functions and arrows both take them.
    Param parameter() {
        Param p;
        p.optional = acceptOp("?");
        p.name = identifier();
        p.toFloat = optionalType() == "Float";
        if (acceptOp("=")) {
            p.defaultValue = expression();
            p.optional = true;
        }
        return p;
    }

    // Reads named and unnamed functions; a name goes on the node as well as into the FunctionInfo.
    // The body is read by body(), so "function() {}" gets an empty block and not an empty record.
    ExprPtr function() {
        auto e = node(ExprKind::Function);
        next();
        auto fn = std::make_unique<FunctionInfo>();
        fn->line = e->line;
        if (peek().kind == TokenKind::Ident) fn->name = next().text;
        expectPunct('(');
        while (!acceptPunct(')')) {
            fn->params.push_back(parameter());
            if (!peek().isPunct(')')) expectPunct(',');
        }
        fn->returnsFloat = optionalType() == "Float";
        fn->body = body();
        e->name = fn->name;
        e->fn = std::move(fn);
        return e;
    }

    // Called once an arrow is known to follow, either from arrowAhead or from a "->" right after a
    // single name. The arrow flag is the one program() sets for a whole script, whose value is
    // that of its last statement.
    ExprPtr arrow() {
        auto e = node(ExprKind::Function);
        auto fn = std::make_unique<FunctionInfo>();
        fn->line = e->line;
        auto param = [&] { fn->params.push_back(parameter()); };
        if (acceptPunct('(')) {
            while (!acceptPunct(')')) {
                param();
                if (!peek().isPunct(')')) expectPunct(',');
            }
        } else {
            param();
        }
        if (!acceptOp("->")) unexpected();
        fn->arrow = true;
        fn->body = body();
        e->fn = std::move(fn);
        return e;
    }

    ExprPtr forLoop() {
        int at = line();
        next();
        expectPunct('(');
        std::string first = identifier();
        std::string key;
        // A "=>" shows that the name just read was the key, so it moves to key and the next name
        // becomes the value: "for (k => v in m)" gives name2 k and name v.
        if (acceptOp("=>")) {
            key = first;
            first = identifier();
        }
        if (!acceptKeyword("in")) unexpected();
        ExprPtr iter = expression();
        expectPunct(')');
        ExprPtr body = branch();
        ExprPtr e;
        if (!key.empty()) {
            e = std::make_unique<Expr>(ExprKind::ForKeyValue, at);
            e->name2 = key;
            e->a = std::move(iter);
        } else if (iter->kind == ExprKind::Interval) {
            // The interval is taken apart and its node dropped: "for (i in 0...5)" keeps 0 in a
            // and 5 in b.
            e = std::make_unique<Expr>(ExprKind::ForRange, at);
            e->a = std::move(iter->a);
            e->b = std::move(iter->b);
        } else {
            e = std::make_unique<Expr>(ExprKind::ForIn, at);
            e->a = std::move(iter);
        }
        e->name = first;
        e->c = std::move(body);
        return e;
    }

    // Statements up to the next case, default or the closing brace.
    ExprPtr caseBody() {
        auto block = node(ExprKind::Block);
        while (!peek().isKeyword("case") && !peek().isKeyword("default") && !peek().isPunct('}')) {
            // expectPunct is bound to fail at the end of the file; it is called for its message
            // about the missing "}".
            if (peek().kind == TokenKind::End) expectPunct('}');
            block->list.push_back(statement());
        }
        return block;
    }

    // The body of "default:" or of an unguarded "case _:" goes to c and not into cases. The other
    // cases keep the order in which they were written.
    ExprPtr switchExpr() {
        auto e = node(ExprKind::Switch);
        next();
        e->a = peek().isPunct('(') ? parenthesised() : expression();
        expectPunct('{');
        while (!acceptPunct('}')) {
            if (acceptKeyword("default")) {
                expectPunct(':');
                e->c = caseBody();
                continue;
            }
            if (!acceptKeyword("case")) unexpected();
            SwitchCase c;
            bool wildcard = false;
            do {
                // "_" alone is the wildcard, while "_.x" is an ordinary expression on a variable
                // of that name.
                if (peek().kind == TokenKind::Ident && peek().text == "_" && !peek(1).isPunct('.')) {
                    next();
                    wildcard = true;
                } else {
                    c.values.push_back(expression());
                }
            } while (acceptPunct(',') || acceptOp("|"));
            if (peek().kind == TokenKind::Keyword && peek().text == "if") {
                next();
                c.guard = parenthesised();
            }
            expectPunct(':');
            c.body = caseBody();
            if (wildcard && !c.guard) {
                e->c = std::move(c.body);
                continue;
            }
            // A guarded wildcard stays in cases with no values, which leaves the guard as its only
            // condition.
            if (wildcard) c.values.clear();
            e->cases.push_back(std::move(c));
        }
        e->flag = e->c != nullptr;
        return e;
    }

    ExprPtr tryExpr() {
        auto e = node(ExprKind::Try);
        next();
        e->a = branch();
        while (acceptKeyword("catch")) {
            Catch c;
            expectPunct('(');
            c.name = identifier();
            c.typeName = optionalType();
            expectPunct(')');
            c.body = branch();
            e->catches.push_back(std::move(c));
        }
        if (e->catches.empty()) fail("Expected 'catch' after 'try'");
        return e;
    }

    // The first entry settles the kind. A map's list alternates keys and values, so ["a" => 1, "b"
    // => 2] is stored as "a", 1, "b", 2.
    ExprPtr arrayOrMap() {
        auto e = node(ExprKind::ArrayLit);
        next();
        while (!acceptPunct(']')) {
            e->list.push_back(expression());
            if (acceptOp("=>")) {
                // A size of 1 means that this is the first key. In "[1, 2 => 3]" the list already
                // holds 1 and 2 when the arrow comes, so it fails.
                if (e->list.size() != 1 && e->kind != ExprKind::MapLit) fail("Mixed list and map literal");
                e->kind = ExprKind::MapLit;
                e->list.push_back(expression());
            } else if (e->kind == ExprKind::MapLit) {
                fail("Expected '=>' in a map literal");
            }
            if (!peek().isPunct(']')) expectPunct(',');
        }
        return e;
    }

    // Two tokens of lookahead decide: a name or string followed by ":" starts a record, and so
    // does an immediate "}". In statement position body() has already caught "{}". A record does
    // not set blockEnd_, so "{a: 1}.a" reads a field.
    ExprPtr blockOrObject() {
        const Token& a = peek(1);
        const Token& b = peek(2);
        bool object = (a.kind == TokenKind::Ident || a.kind == TokenKind::String) && b.isPunct(':');
        if (a.isPunct('}')) object = true;
        if (object) {
            auto e = node(ExprKind::ObjectLit);
            next();
            while (!acceptPunct('}')) {
                if (peek().kind != TokenKind::Ident && peek().kind != TokenKind::String) unexpected();
                e->names.push_back(next().text);
                expectPunct(':');
                e->list.push_back(expression());
                if (!peek().isPunct('}')) expectPunct(',');
            }
            return e;
        }
        auto e = node(ExprKind::Block);
        next();
        while (!acceptPunct('}')) {
            // The error names the line of the opening brace, not the end of the file.
            if (peek().kind == TokenKind::End) fail("Unclosed '{'", e->line);
            e->list.push_back(statement());
        }
        blockEnd_ = pos_;
        return e;
    }

    // Turns a single-quoted string into a chain of Add nodes. Plain text collects in literal until
    // a $ part comes; flush has to run before that part is joined, or the text would land after
    // it. "hi $name!" gives the parts "hi ", name and "!".
    ExprPtr interpolation() {
        const Token& t = next();
        int at = t.line;
        const std::string& s = t.text;
        // Built as "" + part + part..., so every part joins through its text form.
        auto concat = std::make_unique<Expr>(ExprKind::Const, at);
        concat->value = hx::Dynamic(hx::String(""));
        int links = 0;
        auto join = [&](ExprPtr part) {
            lengthen(links);
            auto e = std::make_unique<Expr>(ExprKind::Binop, at);
            e->op = Op::Add;
            e->a = std::move(concat);
            e->b = std::move(part);
            concat = std::move(e);
        };
        std::string literal;
        auto flush = [&] {
            if (literal.empty()) return;
            auto c = std::make_unique<Expr>(ExprKind::Const, at);
            c->value = hx::Dynamic(hx::String(literal));
            join(std::move(c));
            literal.clear();
        };
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '$' || i + 1 >= s.size()) {
                literal += s[i];
                continue;
            }
            char c = s[i + 1];
            if (c == '$') {
                literal += '$';
                ++i;
            } else if (c == '{') {
                int depth = 0;
                // For "a${b}c", i is 1 and j stops at 4, so the text passed on is the one
                // character at index 3. Counting braces lets the expression hold blocks and
                // records of its own.
                size_t j = i + 1;
                for (; j < s.size(); ++j) {
                    if (s[j] == '{') ++depth;
                    if (s[j] == '}' && --depth == 0) break;
                }
                if (j >= s.size()) fail("Unclosed ${ in string", at);
                flush();
                // A separate Reader parses the part, with lines numbered from where the string
                // starts. It has to use up the whole part: "${a b}" fails on b.
                Reader inner(Lexer::tokenize(std::string_view(s).substr(i + 2, j - i - 2), file_, at), file_, level_);
                ExprPtr part = inner.expression();
                if (inner.peek().kind != TokenKind::End) inner.unexpected();
                join(std::move(part));
                i = j;
            } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
                size_t j = i + 1;
                while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
                flush();
                auto id = std::make_unique<Expr>(ExprKind::Ident, at);
                id->name = s.substr(i + 1, j - i - 1);
                join(std::move(id));
                // The loop's ++i then lands on the first character after the name, so "$a.b"
                // inserts a and leaves ".b" as text.
                i = j - 1;
            } else {
                // Before any other character the $ is plain text: in "$5" it is kept, and the 5
                // follows on the next turn.
                literal += '$';
            }
        }
        flush();
        return concat;
    }

    std::vector<Token> t_;
    const std::string& file_;
    int level_;
    size_t pos_ = 0;
    size_t blockEnd_ = SIZE_MAX; // the token after the last block's closing "}"
    // Closing angles still owed by a ">>" or ">>>" that closeAngle has used in part.
    int pendingAngles_ = 0;
};

// Walked with a list rather than by recursion, since the tree may be far too deep for that.
void checkDepth(const Program& program) {
    // The Reader limits its recursion and each single chain, but chains inside nested parts can
    // add up to a deeper tree. This measures the sum, counting the main block as level 1.
    std::vector<std::pair<const Expr*, int>> todo{{program.main->body.get(), 1}};
    while (!todo.empty()) {
        // Copied out and not bound by reference, since pop_back destroys the entry.
        auto [e, depth] = todo.back();
        todo.pop_back();
        if (depth > Parser::maxDepth) Error::raise(hx::String(program.file), e->line, hx::String(tooDeep()));
        forEachChild(*e, [&todo, depth](const ExprPtr& child) { todo.emplace_back(child.get(), depth + 1); });
    }
}

} // namespace

// The Reader refers to program->file, so the name is set first. A script with an error yields no
// Program: the exception passes through and the unique_ptr frees what was built.
std::unique_ptr<Program> Parser::parse(std::string_view text, const std::string& file) {
    auto program = std::make_unique<Program>();
    program->file = file;
    Reader reader(Lexer::tokenize(text, file), program->file);
    program->main = reader.program();
    checkDepth(*program);
    return program;
}

} // namespace hscript
