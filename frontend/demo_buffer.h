// The demo recorder's buffer: the key states as last seen, the record area
// (the content of a demo file) and the record pointer. It lies outside the
// data segment, so a saved game does not hold it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/build.h"
#include "core/report.h"

inline constexpr int kDemoKeyCount = 83;          // key indices 0..82
inline constexpr int kDemoRecordBytes = 5;        // frame u16, key u16, state u8
inline constexpr int kDemoAreaBytes = 3000;       // 600 records
inline constexpr int kDemoStopMarkBytes = 2904;   // 581 records: room left for the rest
inline constexpr std::uint16_t kDemoLastFrame = 1920;
inline constexpr std::uint8_t kDemoEndKey = 0x2C;
inline constexpr std::uint8_t kDemoUnrecordedKey = 37;  // L: a load is not replayed

struct DemoBuffer {
#if VRK_BUILD_CGA
    std::uint8_t spare[2];
#endif
    std::uint8_t previous_key_states[kDemoKeyCount];
    std::uint8_t records[kDemoAreaBytes];
    std::uint16_t record_pointer;  // buffer offset of the next record
};

inline constexpr std::uint16_t kDemoAreaStart = static_cast<std::uint16_t>(offsetof(DemoBuffer, records));
inline constexpr std::uint16_t kDemoAreaEnd = kDemoAreaStart + kDemoAreaBytes;

extern DemoBuffer demo_buffer;

// The byte of the buffer at a buffer offset (record pointer arithmetic).
inline std::uint8_t* demo_buffer_at(std::uint16_t offset) {
    return reinterpret_cast<std::uint8_t*>(&demo_buffer) + offset;
}

// Report lines: the demo flags and how many records the area holds up to the pointer.
void demo_report(ReportLines& out);
