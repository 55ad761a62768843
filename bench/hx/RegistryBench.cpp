// Access by name through the class registry, as the interpreters and property paths do it.
// Targets: a field read on a class with 100 fields ≤ 50 ns, through an accessor ≤ 100 ns,
// a method call with three arguments ≤ 150 ns.
#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"

#include "AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <string>


namespace {


// Each field starts out as its own number: BENCH_FIELD(17) becomes double f17 = 17.
#define BENCH_FIELD(n) double f##n = n;
// Pastes a leading digit onto 0 to 9, so BENCH_FIELDS_10(4) declares f40 to f49. Used with 1 to 9,
// next to the ten single-digit fields, it brings the class to exactly 100.
#define BENCH_FIELDS_10(t)                                                                                             \
    BENCH_FIELD(t##0) BENCH_FIELD(t##1) BENCH_FIELD(t##2) BENCH_FIELD(t##3) BENCH_FIELD(t##4) BENCH_FIELD(t##5)        \
    BENCH_FIELD(t##6) BENCH_FIELD(t##7) BENCH_FIELD(t##8) BENCH_FIELD(t##9)

// The object that every benchmark here reaches by name. It offers three kinds of member: 100 plain
// fields, a value behind a getter and setter, and a method with mixed argument types.
class Wide : public hx::Object {
    HX_CLASS(Wide, Object)

    BENCH_FIELD(0) BENCH_FIELD(1) BENCH_FIELD(2) BENCH_FIELD(3) BENCH_FIELD(4)
    BENCH_FIELD(5) BENCH_FIELD(6) BENCH_FIELD(7) BENCH_FIELD(8) BENCH_FIELD(9)
    BENCH_FIELDS_10(1) BENCH_FIELDS_10(2) BENCH_FIELDS_10(3) BENCH_FIELDS_10(4) BENCH_FIELDS_10(5)
    BENCH_FIELDS_10(6) BENCH_FIELDS_10(7) BENCH_FIELDS_10(8) BENCH_FIELDS_10(9)

    double get_alpha() const { return alpha_; }
    // Returns the stored value, as a Haxe setter does.
    double set_alpha(double v) { return alpha_ = v; }
    // The string counts by its length, so all three converted arguments affect the result: 1.5, 2
    // and "abc" give 1.5 + 2 + 3 = 6.5.
    double add3(double a, int b, const hx::String& c) { return a + b + static_cast<double>(c.view().size()); }

private:
    double alpha_ = 0.5;
};

// The names looked up below exist only through this block. The macros mirror the ones that declare
// the fields, so BENCH_BIND(17) registers "f17" for &Wide::f17; a field added to the class needs
// its own binding here.
HX_REGISTER {
    auto b = hx::bind<Wide>("bench.Wide");
#define BENCH_BIND(n) b.var("f" #n, &Wide::f##n);
#define BENCH_BIND_10(t)                                                                                               \
    BENCH_BIND(t##0) BENCH_BIND(t##1) BENCH_BIND(t##2) BENCH_BIND(t##3) BENCH_BIND(t##4) BENCH_BIND(t##5)              \
    BENCH_BIND(t##6) BENCH_BIND(t##7) BENCH_BIND(t##8) BENCH_BIND(t##9)
    BENCH_BIND(0) BENCH_BIND(1) BENCH_BIND(2) BENCH_BIND(3) BENCH_BIND(4)
    BENCH_BIND(5) BENCH_BIND(6) BENCH_BIND(7) BENCH_BIND(8) BENCH_BIND(9)
    BENCH_BIND_10(1) BENCH_BIND_10(2) BENCH_BIND_10(3) BENCH_BIND_10(4) BENCH_BIND_10(5)
    BENCH_BIND_10(6) BENCH_BIND_10(7) BENCH_BIND_10(8) BENCH_BIND_10(9)
    b.prop("alpha", &Wide::get_alpha, &Wide::set_alpha)
        .method("add3", &Wide::add3, hx::arg("a"), hx::arg("b"), hx::arg("c") = "x");
}

// Names as a script holds them: strings made once, looked up on every access.
const std::vector<std::string>& fieldNames() {
    // Exactly eight names, since the callers pick one with i++ & 7: pass 9 takes names[1], "f17".
    // With fewer, the mask would index past the end; with more, the extra ones would never be
    // used. They are spread over the 100 fields so that the lookups don't keep hitting one entry.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i : {3, 17, 42, 58, 71, 86, 99, 0}) n.push_back(std::string(1, 'f').append(std::to_string(i)));
        return n;
    }();
    return names;
}

void FieldReadByName(benchmark::State& state) {
    hx::Dynamic o(hx::make<Wide>());
    const auto& names = fieldNames();
    size_t i = 0;
    // Taken after the object and the names exist, so that only allocations from here on are
    // counted. The other benchmarks keep the same order.
    size_t before = bench::allocations();
    for (auto _ : state) {
        hx::Dynamic v = hx::Reflect::field(o, names[i++ & 7]);
        benchmark::DoNotOptimize(v);
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(FieldReadByName);

void FieldWriteByName(benchmark::State& state) {
    hx::Dynamic o(hx::make<Wide>());
    const auto& names = fieldNames();
    hx::Dynamic value(1.5);
    size_t i = 0;
    size_t before = bench::allocations();
    for (auto _ : state) hx::Reflect::setField(o, names[i++ & 7], value);
    bench::reportAllocations(state, before);
    // Lets the compiler see the object as used, so that it can't drop the writes.
    benchmark::DoNotOptimize(o);
}
BENCHMARK(FieldWriteByName);

void AccessorReadByName(benchmark::State& state) {
    hx::Dynamic o(hx::make<Wide>());
    std::string name = "alpha";
    size_t before = bench::allocations();
    for (auto _ : state) {
        // "alpha" is registered as a property without a field behind it, so the value comes from
        // get_alpha().
        hx::Dynamic v = hx::Reflect::getProperty(o, name);
        benchmark::DoNotOptimize(v);
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(AccessorReadByName);

void AccessorWriteByName(benchmark::State& state) {
    hx::Dynamic o(hx::make<Wide>());
    std::string name = "alpha";
    hx::Dynamic value(0.25);
    size_t before = bench::allocations();
    // The same value is written on every pass; set_alpha() stores it without comparing, so later
    // passes do the same work as the first.
    for (auto _ : state) hx::Reflect::setProperty(o, name, value);
    bench::reportAllocations(state, before);
    benchmark::DoNotOptimize(o);
}
BENCHMARK(AccessorWriteByName);

// Three arguments converted to double, int (from a Float, as Lua passes it) and String.
void MethodCallByName3(benchmark::State& state) {
    hx::Dynamic o(hx::make<Wide>());
    std::string name = "add3";
    // Built once outside the loop, so a pass pays for converting the arguments but not for making
    // them.
    hx::Dynamic args[] = {1.5, 2.0, "abc"};
    size_t before = bench::allocations();
    for (auto _ : state) {
        hx::Dynamic v = hx::callMember(o, name, args);
        benchmark::DoNotOptimize(v);
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(MethodCallByName3);

// The same through a function value read once (a script that keeps `obj.add3` in a variable).
void BoundMethodCall3(benchmark::State& state) {
    hx::Dynamic o(hx::make<Wide>());
    // The lookup happens here, untimed. Set against MethodCallByName3, which finds "add3" by name
    // on each pass, the gap shows what the lookup costs. The call passes no object, so the
    // function value has to carry it.
    hx::Dynamic fn = hx::Reflect::field(o, "add3");
    hx::Dynamic args[] = {1.5, 2.0, "abc"};
    size_t before = bench::allocations();
    for (auto _ : state) {
        hx::Dynamic v = hx::call(fn, args);
        benchmark::DoNotOptimize(v);
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(BoundMethodCall3);

void UnknownFieldRead(benchmark::State& state) {
    hx::Dynamic o(hx::make<Wide>());
    // Matches nothing registered for the class, so every pass takes the path of a failed lookup.
    std::string name = "notAField";
    size_t before = bench::allocations();
    for (auto _ : state) {
        hx::Dynamic v = hx::Reflect::field(o, name);
        benchmark::DoNotOptimize(v);
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(UnknownFieldRead);

} // namespace
