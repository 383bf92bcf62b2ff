// The sine and tangent tables, generated at compile time in double precision.
// The angle step is a quarter turn in 16384 steps with pi taken as 22/7.
#include "core/trig_tables.h"

namespace {

constexpr double kStep = (22.0 / 7.0) / 32768.0;
constexpr double kHalfPi = 1.57079632679489661923;

// Taylor series; |x| stays below about 1.58, where 30 terms are far more
// than double precision needs.
constexpr double series_sin(double x) {
    double term = x;
    double sum = x;
    const double x2 = x * x;
    for (int n = 1; n < 30; ++n) {
        term *= -x2 / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

// cos x taken as sin(pi/2 - x), which keeps its relative precision near the
// quarter turn where the tangent grows large.
constexpr double series_cos(double x) { return series_sin(kHalfPi - x); }

constexpr std::uint32_t floor_u32(double v) {
    if (v <= 0.0) return 0;
    return static_cast<std::uint32_t>(v);  // truncation is floor for v >= 0
}

constexpr std::array<std::uint16_t, kSineEntries> make_sine() {
    std::array<std::uint16_t, kSineEntries> t{};
    for (int i = 0; i < kSineEntries; ++i) {
        std::uint32_t v = floor_u32(65536.0 * series_sin(i * kStep));
        if (v > 65535) v = 65535;
        t[i] = static_cast<std::uint16_t>(v);
    }
    return t;
}

constexpr std::array<std::uint32_t, kTangentEntries> make_tangent() {
    std::array<std::uint32_t, kTangentEntries> t{};
    for (int j = 0; j < kTangentEntries; ++j) {
        const double x = j * kStep;
        t[j] = floor_u32(65536.0 * series_sin(x) / series_cos(x));
    }
    // The three entries nearest the quarter turn as the game carries them.
    t[16367] = 65649816;
    t[16372] = 126345642;
    t[16375] = 283746325;
    return t;
}

}  // namespace

constexpr std::array<std::uint16_t, kSineEntries> sine_table = make_sine();
constexpr std::array<std::uint32_t, kTangentEntries> tangent_table = make_tangent();

static_assert(sine_table[1] == 6 && sine_table[100] == 628 && sine_table[4096] == 25089);
static_assert(sine_table[8192] == 46355 && sine_table[12288] == 60559);
static_assert(sine_table[16000] == 65493 && sine_table[16383] == 65535);
static_assert(tangent_table[100] == 628 && tangent_table[4096] == 27158);
static_assert(tangent_table[8192] == 65577 && tangent_table[12288] == 158430);
static_assert(tangent_table[16000] == 1809690);
