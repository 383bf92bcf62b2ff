// The start menus' choice as key script events, for the tests' runs and the
// benchmarks: the kind of flight and the skill, pressed at the first
// simulated milliseconds (see test_support.h for the menu texts).
#pragma once

#include <string>

namespace vrk_test {

// The key script events that make the menu choice `menu`, or false with a
// reason when the text names no choice.
bool menu_prelude(const std::string& menu, std::string& script, std::string& error);
// Simulated milliseconds by which the prelude of `menu` has started the flight.
long long menu_prelude_end_ms(const std::string& menu);
inline constexpr long long kMenuPreludeEndMs = 1000;

}  // namespace vrk_test
