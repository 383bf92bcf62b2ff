// The view's geometry in each build: its lines, its centre and the limits
// that the clippers, the outline step and the display list keep to. Screen
// offsets from the centre are in view pixels (0..319 across).
#pragma once

#include "core/build.h"
#include "display/view_area.h"

namespace view_geometry {

inline constexpr int kLines = va::kViewLines;           // 110 or 190
inline constexpr int kBankLines = va::kBankLines;       // 55 or 95
inline constexpr int kCentreX = 160;
inline constexpr int kCentreY = kHerculesBuild ? 80 : 50;

// Clip limits, as offsets from the centre: inside when y >= kClipTop and
// y <= kClipBottom (x likewise). The Hercules top limit lets two lines above
// the view through; the outline step folds them onto line 0.
inline constexpr int kClipLeft = -160;
inline constexpr int kClipRight = 159;
inline constexpr int kClipTop = kHerculesBuild ? -82 : -50;
inline constexpr int kClipBottom = kHerculesBuild ? 109 : 59;

// Sprite centres kept in the display list (view line and column).
inline constexpr int kSpriteMinY = kHerculesBuild ? 5 : 10;
inline constexpr int kSpriteMaxY = kHerculesBuild ? 189 : 109;
inline constexpr int kSpriteMinX = kHerculesBuild ? -160 : -140;
inline constexpr int kSpriteMaxX = kHerculesBuild ? 479 : 459;

}  // namespace view_geometry
