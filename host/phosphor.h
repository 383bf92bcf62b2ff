// A monochrome monitor's look: the adapter's grey levels shown in one
// phosphor colour on black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// Green phosphor of the monochrome monitors the Hercules card drove.
inline constexpr std::uint32_t kGreenPhosphor = 0x33FF66;

// Each 0xRRGGBB pixel becomes the phosphor colour at the pixel's brightness
// (its brightest channel): white gives the colour itself, black stays black.
// A colour of 0 leaves the pixels as they are (a colour monitor).
void phosphor_apply(std::vector<std::uint32_t>& rgb, std::uint32_t colour);
// The same for n pixels from `in` into `out` (which may be `in`).
void phosphor_apply(const std::uint32_t* in, std::uint32_t* out, std::size_t n, std::uint32_t colour);

}  // namespace host
