// The CGA build's view area: the span state and view_buffer in render_segment.
#include "display/view_area.h"

#include "display_cga/render_segment.h"

static_assert(va::kSpanPool == rs::kSpanPool && va::kSpanPoolBytes == rs::kSpanPoolBytes);
static_assert(va::kSpanPoolFree == rs::kSpanPoolFree && va::kEdgeTable == rs::kEdgeTable);
static_assert(va::kSpanHeads == rs::kSpanHeads && va::kSpanSentinel == rs::kSpanSentinel);
static_assert(va::kSpanState == rs::kSpanState);
static_assert(va::kBankLines == rs::kBankLines);

constinit std::uint8_t* const view_area_seg = render_segment.data();

// View lines are whole 80-byte lines of a bank, never across the wrap.
std::uint8_t* view_line_bytes(int line) {
    if (line < 0 || line >= va::kViewLines) line = 0;
    return render_segment.data() + rs::view_offset(line, 0);
}
