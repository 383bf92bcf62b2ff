// Sine, cosine and tangent by table look-up; multiply, add and subtract of
// sign-magnitude 16.16 numbers.
#include "core/fixed_point.h"

#include "core/trig_tables.h"

SmFixed fx_sin(BinaryAngle a) {
    const unsigned q = a >> 14;
    const unsigned j = a & 0x3FFF;
    if (j == 0) {
        switch (q) {
            case 1: return sm_make(false, 1, 0);
            case 3: return sm_make(true, 1, 0);
            default: return 0;
        }
    }
    const unsigned i = (a & 0x4000) ? 0x4000 - j : j;
    return sm_make((a & 0x8000) != 0, 0, sine_table[i]);
}

SmFixed fx_cos(BinaryAngle a) { return fx_sin(static_cast<BinaryAngle>(a + 0x4000)); }

SmFixed fx_tan(BinaryAngle angle) {
    const unsigned a = angle & 0x7FFF;
    unsigned index;
    bool negative;
    if ((a & 0x4000) == 0) {
        index = a;
        negative = false;
    } else {
        index = 0x4000 - (a & 0x3FFF);
        negative = true;
    }
    // Within 8 steps of the quarter turn the table has no entry: saturate at
    // its largest value instead of reading past its end.
    if (index >= static_cast<unsigned>(kTangentEntries)) index = kTangentEntries - 1;
    const std::uint32_t v = tangent_table[index];
    return negative ? (v | kSmSign) : v;
}

namespace {

std::int32_t to_twos(SmFixed v) {
    const std::int32_t m = static_cast<std::int32_t>(v & 0x7FFFFFFFu);
    return (v & kSmSign) ? -m : m;
}

SmFixed from_twos(std::uint32_t r) {
    if (r & 0x80000000u) return (0u - r) | kSmSign;
    return r;
}

}  // namespace

SmFixed fx_add(SmFixed a, SmFixed b) {
    return from_twos(static_cast<std::uint32_t>(to_twos(a)) + static_cast<std::uint32_t>(to_twos(b)));
}

SmFixed fx_sub(SmFixed a, SmFixed b) {
    return from_twos(static_cast<std::uint32_t>(to_twos(a)) - static_cast<std::uint32_t>(to_twos(b)));
}
