// Which build of the game logic this is. The logic is compiled once per
// display back-end; the few rules that differ between the builds test this.
#pragma once

#ifndef VRK_BUILD_CGA
#define VRK_BUILD_CGA 1
#endif
#ifndef VRK_BUILD_HERCULES
#define VRK_BUILD_HERCULES 0
#endif

inline constexpr bool kCgaBuild = VRK_BUILD_CGA != 0;
inline constexpr bool kHerculesBuild = VRK_BUILD_HERCULES != 0;
