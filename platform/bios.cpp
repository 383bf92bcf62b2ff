// Power-on state, the BIOS data area and the BIOS services.
#include "platform/font8x8.h"
#include "platform/machine_impl.h"

#include <algorithm>

namespace pc {

void Machine::Impl::power_on() {
    std::fill(ram.begin(), ram.end(), 0);

    // Built-in services sit at synthetic far addresses like any handler.
    auto install = [&](std::uint8_t n, const char* name, Service s) { m.set_vector(n, add_slot(name, s, {})); };
    install(0x09, "BIOS keyboard", Service::bios_kbd_irq);
    install(0x10, "BIOS video", Service::bios_video);
    install(0x11, "BIOS equipment", Service::bios_equipment);
    install(0x12, "BIOS memory size", Service::bios_memory);
    install(0x16, "BIOS keyboard service", Service::bios_keyboard);
    install(0x1A, "BIOS time of day", Service::bios_time);
    install(0x20, "DOS terminate", Service::dos_terminate);
    install(0x21, "DOS", Service::dos);
    install(0x22, "DOS terminate address", Service::iret);
    install(0x23, "DOS break", Service::iret);
    install(0x24, "DOS critical error", Service::dos_criterr);
    install(0x27, "DOS keep resident", Service::dos_resident);

    // BIOS data area.
    std::uint16_t equip = 0x000C;  // RAM banks
    int floppies = std::clamp(cfg.floppy_drives, 0, 4);
    if (floppies > 0) equip |= static_cast<std::uint16_t>(0x0001 | ((floppies - 1) << 6));
    if (cfg.adapter == Adapter::hercules) equip |= 0x0030;       // monochrome 80x25
    else if (cfg.adapter == Adapter::cga) equip |= 0x0020;       // colour 80x25
    setw(linear(0x40, 0x10), equip);
    setw(linear(0x40, 0x13), 640);
    setw(linear(0x40, 0x1A), 0x1E);
    setw(linear(0x40, 0x1C), 0x1E);
    setw(linear(0x40, 0x80), 0x1E);
    setw(linear(0x40, 0x82), 0x3E);

    // The reset entry: a far jump into the BIOS.
    const std::uint8_t jmp[5] = {0xEA, 0x5B, 0xE0, 0x00, 0xF0};
    copy_in(linear(0xFFFF, 0), jmp, sizeof jmp);
    const auto& font = font8x8();
    copy_in(linear(kFontSeg, kFontOff), font.data(), font.size());

    // Timer as the BIOS leaves it: channel 0 square wave with the full count
    // (the tick), channel 2 square wave with the beep divisor.
    pit[0] = PitChannel{};
    pit[1] = PitChannel{};
    pit[1].mode = 2;
    pit[1].access = 1;
    pit[1].reload = 18;
    pit[2] = PitChannel{};
    pit[2].reload = 0x0533;
    speaker = SpeakerEvent{0, 0x0533, false, false};
    schedule_tick();

    bios_set_mode(cfg.adapter == Adapter::hercules ? 7 : 3);
    recompute_next_event();
}

void Machine::Impl::bios_time(Regs& r) {
    std::uint32_t lin = linear(0x40, 0x6C);
    switch (r.ah()) {
        case 0x00:
            r.dx = w(lin);
            r.cx = w(lin + 2);
            r.set_al(b(linear(0x40, 0x70)));
            b(linear(0x40, 0x70)) = 0;  // reading reports midnight once
            break;
        case 0x01:
            setw(lin, r.dx);
            setw(lin + 2, r.cx);
            b(linear(0x40, 0x70)) = 0;
            break;
        default:
            warn_service(0x1A, r.ah());
            break;
    }
}

void Machine::Impl::run_service(Service s, Regs& r) {
    switch (s) {
        case Service::bios_video: bios_video(r); break;
        case Service::bios_equipment: r.ax = w(linear(0x40, 0x10)); break;
        case Service::bios_memory: r.ax = w(linear(0x40, 0x13)); break;
        case Service::bios_keyboard: bios_keyboard_service(r); break;
        case Service::bios_time: bios_time(r); break;
        case Service::bios_kbd_irq: bios_keyboard_irq(r); break;
        case Service::bios_reset: m.reset();
        case Service::dos: dos_service(r); break;
        case Service::dos_terminate: terminate(0, false, 0);
        case Service::dos_resident: terminate(0, true, static_cast<std::uint16_t>((r.dx + 15u) >> 4));
        case Service::dos_criterr: r.set_al(3); break;  // fail the call
        case Service::iret:
        case Service::none: break;
    }
}

}  // namespace pc
