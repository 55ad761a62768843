#pragma once
// The five countdown ticks handed to code stages and HScript scripts; "Countdown.GO" as text.
namespace backend {

enum class Countdown { THREE, TWO, ONE, GO, START };

} // namespace backend
