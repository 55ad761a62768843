/*
 * Walks a parsed tree once and writes into its name nodes the slot each will use at run time. One
 * Scope stands for each function being bound, linked to the enclosing one, and lookup climbs these
 * links when a name is not found locally. Climbing adds a capture entry to the functions crossed
 * and marks the owner's variable as boxed. Since a capture can turn up after earlier uses were
 * bound, local slots are collected by address and corrected when their function ends.
 */
#include "hscript/Resolver.hpp"

namespace hscript {

namespace {

struct Scope {
    FunctionInfo* fn;
    Scope* parent;
    // Innermost block last; an entry pairs a name with its slot number, or with -1 for the
    // function's own name.
    std::vector<std::vector<std::pair<std::string, int>>> blocks;
    // Indexed by slot number, so slotCount must be 0 when binding of the function starts, and both
    // must grow together as in declare.
    std::vector<bool> boxed;
    std::vector<Slot*> locals; // every slot that names a local of this function, fixed up at the end
    bool top;
};

class Binder {
public:
    Binder(GlobalTable& globals, const std::string& file) : globals_(globals), file_(file) {}

    void function(FunctionInfo& fn, Scope* parent, bool top) {
        fn.file = &file_;
        Scope s{&fn, parent, {{}}, {}, {}, top};
        if (!top && !fn.name.empty()) s.blocks.back().push_back({fn.name, -1}); // its own name
        // All parameters get slots before any default is bound, so a default can name a later
        // parameter. They are pushed after the function's own name and therefore hide it.
        for (Param& p : fn.params) declare(s, p.name, p.slot);
        for (Param& p : fn.params)
            if (p.defaultValue) expr(*p.defaultValue, s);
        if (top && fn.body->kind == ExprKind::Block) {
            for (ExprPtr& stmt : fn.body->list) topStatement(*stmt, s);
        } else {
            expr(*fn.body, s);
        }
        // Only now are all captures known: if x in slot 0 is read first and captured by a closure
        // later, the earlier read is switched to Boxed here too.
        for (Slot* slot : s.locals)
            if (slot->where == Where::Local && s.boxed[static_cast<size_t>(slot->index)]) slot->where = Where::Boxed;
    }

private:
    void topStatement(Expr& e, Scope& s) {
        if (e.kind == ExprKind::Var) {
            if (e.a) expr(*e.a, s);
            e.where = {Where::Global, globals_.indexOf(e.name)};
        } else if (e.kind == ExprKind::Block && e.flag) {
            for (ExprPtr& v : e.list) topStatement(*v, s);
        } else if (e.kind == ExprKind::Function && !e.name.empty()) {
            e.where = {Where::Global, globals_.indexOf(e.name)};
            e.flag = true;
            function(*e.fn, &s, false);
        } else {
            expr(e, s);
        }
    }

    // Slot numbers are not reused when a block closes: two sibling blocks with one variable each
    // take slots 0 and 1. That keeps a boxed mark tied to one declaration.
    void declare(Scope& s, const std::string& name, Slot& slot) {
        int index = s.fn->slotCount++;
        s.boxed.push_back(false);
        s.blocks.back().push_back({name, index});
        slot = {Where::Local, index};
        s.locals.push_back(&slot);
    }

    // Where `name` lives as seen from scope s; marks captured locals boxed on the way.
    Slot lookup(Scope& s, const std::string& name) {
        for (auto b = s.blocks.rbegin(); b != s.blocks.rend(); ++b)
            for (auto v = b->rbegin(); v != b->rend(); ++v)
                if (v->first == name) return v->second < 0 ? Slot{Where::Self, 0} : Slot{Where::Local, v->second};
        if (!s.parent) return {Where::Global, globals_.indexOf(name)};
        std::vector<CaptureSource>& caps = s.fn->captures;
        for (size_t i = 0; i < caps.size(); ++i)
            if (caps[i].name == name) return {Where::Capture, static_cast<int>(i)};
        // For x in slot 0 of an outer function, used two functions further in, the middle one
        // captures index 0 from a local and the inner one captures index 0 with fromCapture set. A
        // global passes through without an entry.
        Slot outer = lookup(*s.parent, name);
        if (outer.where == Where::Global) return outer;
        CaptureSource src;
        src.name = name;
        src.index = outer.index;
        if (outer.where == Where::Local) {
            s.parent->boxed[static_cast<size_t>(outer.index)] = true;
        } else if (outer.where == Where::Capture) {
            src.fromCapture = true;
        } else {
            src.fromSelf = true; // the enclosing named function itself
        }
        caps.push_back(src);
        return {Where::Capture, static_cast<int>(caps.size() - 1)};
    }

    void use(Expr& e, Scope& s) {
        e.where = lookup(s, e.name);
        if (e.where.where == Where::Local) s.locals.push_back(&e.where);
    }

    void block(std::vector<ExprPtr>& list, Scope& s) {
        s.blocks.emplace_back();
        for (ExprPtr& x : list) expr(*x, s);
        s.blocks.pop_back();
    }

    void scoped(Expr& body, Scope& s) {
        s.blocks.emplace_back();
        expr(body, s);
        s.blocks.pop_back();
    }

    void expr(Expr& e, Scope& s) {
        switch (e.kind) {
        case ExprKind::Ident: use(e, s); return;
        case ExprKind::Var:
            // The initializer is bound before the name exists, so `var x = x + 1` reads an outer
            // x.
            if (e.a) expr(*e.a, s);
            declare(s, e.name, e.where);
            return;
        case ExprKind::Block:
            if (e.flag) {
                for (ExprPtr& x : e.list) expr(*x, s);
            } else {
                block(e.list, s);
            }
            return;
        case ExprKind::Function:
            if (!e.name.empty()) declare(s, e.name, e.where);
            function(*e.fn, &s, false);
            return;
        case ExprKind::ForRange:
        case ExprKind::ForIn:
        case ExprKind::ForKeyValue:
            // Bounds or iterated value come before the loop variable is declared, so they cannot
            // see it.
            expr(*e.a, s);
            if (e.b) expr(*e.b, s);
            s.blocks.emplace_back();
            declare(s, e.name, e.where);
            if (e.kind == ExprKind::ForKeyValue) declare(s, e.name2, e.where2);
            expr(*e.c, s);
            s.blocks.pop_back();
            return;
        case ExprKind::Switch:
            expr(*e.a, s);
            for (SwitchCase& c : e.cases) {
                // Case values are bound as ordinary expressions; a bare name here reads a variable
                // and declares none.
                for (ExprPtr& v : c.values) expr(*v, s);
                if (c.guard) expr(*c.guard, s);
                scoped(*c.body, s);
            }
            if (e.c) scoped(*e.c, s);
            return;
        case ExprKind::Try:
            scoped(*e.a, s);
            for (Catch& c : e.catches) {
                s.blocks.emplace_back();
                declare(s, c.name, c.slot);
                expr(*c.body, s);
                s.blocks.pop_back();
            }
            return;
        case ExprKind::Import: e.where = {Where::Global, globals_.indexOf(e.name)}; return;
        case ExprKind::New:
        case ExprKind::Cast:
            // A short class name may be an import or a preset name: a global.
            if (!e.typeName.empty() && e.typeName.find('.') == std::string::npos)
                e.where = {Where::Global, globals_.indexOf(e.typeName)};
            break;
        case ExprKind::If:
        case ExprKind::While:
        case ExprKind::DoWhile:
            if (e.a) expr(*e.a, s);
            if (e.b) scoped(*e.b, s);
            if (e.c) scoped(*e.c, s);
            return;
        default: break;
        }
        if (e.a) expr(*e.a, s);
        if (e.b) expr(*e.b, s);
        if (e.c) expr(*e.c, s);
        for (ExprPtr& x : e.list) expr(*x, s);
    }

    GlobalTable& globals_;
    const std::string& file_;
};

} // namespace

void Resolver::resolve(Program& program, GlobalTable& globals) {
    Binder(globals, program.file).function(*program.main, nullptr, true);
}

} // namespace hscript
