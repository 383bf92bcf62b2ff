// What the start-up programs share: their data, picture files, the screen
// copy, DOS terminate and the memory helpers.
#include <cstring>

#include "core/pc_access.h"
#include "startup/program_data.h"
#include "startup/startup.h"
#include "startup/startup_state.h"

StartupData startup_data;

namespace startup {

void far_string_put(std::uint16_t seg, std::uint16_t off, const char* text) {
    for (std::size_t i = 0;; ++i) {
        machine().write8(seg, static_cast<std::uint16_t>(off + i), static_cast<std::uint8_t>(text[i]));
        if (text[i] == '\0') break;
    }
}

void far_zero(std::uint16_t seg, std::uint16_t off, std::uint32_t bytes) {
    for (std::uint32_t i = 0; i < bytes; ++i) machine().write8(seg, static_cast<std::uint16_t>(off + i), 0);
}

}  // namespace startup

void picture_file_load(pc::FarAddr name, pc::FarAddr buffer, std::uint16_t size, std::uint8_t open_mode,
                       std::uint16_t& handle) {
    pc::Regs r;
    r.ax = static_cast<std::uint16_t>(0x3D00 | open_mode);
    r.ds = name.seg;
    r.dx = name.off;
    machine().int86(0x21, r);
    if (r.carry) return;  // no file: the buffer keeps its zeros, the picture shows blank
    handle = r.ax;
    r = pc::Regs{};
    r.ax = 0x3F00;
    r.bx = handle;
    r.cx = size;
    r.ds = buffer.seg;
    r.dx = buffer.off;
    machine().int86(0x21, r);
    r = pc::Regs{};
    r.ax = 0x3E00;
    r.bx = handle;
    machine().int86(0x21, r);
}

void picture_buffer_show(pc::FarAddr buffer, std::uint16_t size) {
    std::uint8_t* ram = machine().ram();
    const std::uint32_t from = pc::linear(buffer.seg, buffer.off);
    const std::uint32_t to = pc::linear(0xB800, 0);
    for (std::uint32_t i = 0; i < size; ++i) ram[(to + i) & 0xFFFFF] = ram[(from + i) & 0xFFFFF];
}

void dos_terminate(std::uint8_t code) {
    pc::Regs r;
    r.ax = static_cast<std::uint16_t>(0x4C00 | code);
    machine().int86(0x21, r);
    throw pc::ProgramExit{code, false};  // DOS does not come back from terminate
}
