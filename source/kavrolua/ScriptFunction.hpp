#pragma once
// A function for scripts from a typed C++ callable, with the binder's conversions: an Int
// parameter truncates toward zero, a String takes a number's text form (null stays null), a
// missing or nil argument takes the parameter's default (hx::arg("x") = 0) or its type's zero.
#include "hx/Bind.hpp"
#include "kavrolua/LuaFunctionTable.hpp"

#include <memory>

namespace kavrolua {

class ScriptFunction final : public hx::Function {
public:
    explicit ScriptFunction(std::unique_ptr<hx::Member> member) : member_(std::move(member)) {}
    hx::Dynamic call(hx::Args args) override { return member_->call(nullptr, args); }

private:
    std::unique_ptr<hx::Member> member_;
};

template <class F, class... A> hx::Dynamic scriptFunction(F fn, A&&... specs) {
    using Invoke = hx::detail::Invoke<hx::Object, F, true>;
    auto member = std::make_unique<hx::detail::MethodMember<hx::Object, F, true>>(
        "", std::move(fn), hx::detail::paramsOf<Invoke::arity>(std::forward<A>(specs)...));
    return hx::Dynamic(hx::make<ScriptFunction>(std::move(member)));
}

// Provides a core function that every script shares (it holds no script of its own).
template <class F, class... A> void provideFunction(std::string_view name, F fn, A&&... specs) {
    const hx::Dynamic made = scriptFunction(std::move(fn), std::forward<A>(specs)...);
    LuaFunctionTable::provide(name, [made](VandroLua&) { return made; });
}

// A list argument: a Lua table arrives as a list, an empty one as an empty record.
hx::Ref<hx::Array> listArgument(const hx::Dynamic& value);

} // namespace kavrolua
