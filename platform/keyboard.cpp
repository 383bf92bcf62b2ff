// Keyboard controller (port 60h, IRQ 1 through vector 9), the interrupt
// controller's end of interrupt, and the BIOS keyboard handler and service.
#include "platform/machine_impl.h"

namespace pc {

namespace {

// Set-1 make codes 00h-39h to ASCII, without and with shift.
constexpr char kPlain[] =
    "\0\x1b"
    "1234567890-=\b\t"
    "qwertyuiop[]\r\0"
    "asdfghjkl;'`\0\\"
    "zxcvbnm,./\0*\0 ";
constexpr char kShift[] =
    "\0\x1b"
    "!@#$%^&*()_+\b\t"
    "QWERTYUIOP{}\r\0"
    "ASDFGHJKL:\"~\0|"
    "ZXCVBNM<>?\0*\0 ";
static_assert(sizeof(kPlain) == 0x3B && sizeof(kShift) == 0x3B);

constexpr std::uint16_t kBufStart = 0x1E;
constexpr std::uint16_t kBufEnd = 0x3E;

// The keyboard's typematic defaults after power-on: repeats begin half a
// second after the press and come at 10.9 a second.
constexpr Nanos kTypematicDelay = 500 * kMilli;
constexpr Nanos kTypematicPeriod = 1000 * kMilli * 10 / 109;

}  // namespace

void Machine::Impl::key_enqueue(std::uint8_t scan, Nanos t) {
    if (key_count == kKeyQueue) return;
    keyq[(key_head + key_count) % kKeyQueue] = KeyEvent{t, scan};
    ++key_count;
}

void Machine::Impl::typematic_until(Nanos t) {
    while (typematic.active && typematic.next <= t && key_count + 2 <= kKeyQueue) {
        if (typematic.e0) key_enqueue(0xE0, typematic.next);
        key_enqueue(typematic.scan, typematic.next);
        typematic.next += kTypematicPeriod;
    }
}

// Follows the bytes the keyboard sends: a make code starts the repeat of its
// key (replacing any other), that key's break code ends it. The E0h fake
// shifts of the grey keys and the Pause sequence do not repeat.
void Machine::Impl::typematic_track(std::uint8_t scan, Nanos t) {
    if (kbd_pause_bytes > 0) {
        --kbd_pause_bytes;
        return;
    }
    if (scan == 0xE1) {
        typematic.active = false;
        kbd_pause_bytes = 2;
        return;
    }
    if (scan == 0xE0) {
        kbd_seen_e0 = true;
        return;
    }
    const bool e0 = kbd_seen_e0;
    kbd_seen_e0 = false;
    const std::uint8_t code = scan & 0x7F;
    if (e0 && (code == 0x2A || code == 0x36)) return;
    if (!(scan & 0x80)) {
        typematic = Typematic{true, code, e0, t + kTypematicDelay};
    } else if (typematic.active && typematic.scan == code && typematic.e0 == e0) {
        typematic.active = false;
    }
}

void Machine::Impl::deliver_key() {
    KeyEvent e = keyq[key_head];
    key_head = (key_head + 1) % kKeyQueue;
    --key_count;
    kbd_data = e.scan;
    irq1_in_service = true;
    bool saved_if = iflag;
    iflag = false;
    delivering = true;
    struct Restore {
        Impl& i;
        bool f;
        ~Restore() {
            i.iflag = f;  // the interrupt return restores the flags
            i.delivering = false;
        }
    } restore{*this, saved_if};
    Regs r;
    if (!call_far(m.vector(9), r)) {
        warn_service(9, 0);
        irq1_in_service = false;
    }
}

void Machine::Impl::pic_write(std::uint16_t port, std::uint8_t v) {
    if (port != 0x20) return;  // mask register: all lines stay enabled
    if (v == 0x20 || v == 0x61) {
        irq1_in_service = false;
        recompute_next_event();
    }
}

void Machine::Impl::bios_keyboard_irq(Regs&) {
    std::uint8_t scan = m.in8(0x60);
    std::uint8_t p = m.in8(0x61);
    m.out8(0x61, p | 0x80);
    m.out8(0x61, p);
    std::uint8_t& shift = b(linear(0x40, 0x17));
    if (scan == 0xE0) {
        bios_e0 = true;
    } else {
        bool brk = scan & 0x80;
        std::uint8_t code = scan & 0x7F;
        bool e0 = bios_e0;
        bios_e0 = false;
        std::uint8_t bit = 0;
        if (code == 0x2A && !e0) bit = 0x02;       // left shift
        else if (code == 0x36) bit = 0x01;         // right shift
        else if (code == 0x1D) bit = 0x04;         // ctrl
        else if (code == 0x38) bit = 0x08;         // alt
        if (bit) {
            shift = brk ? (shift & ~bit) : (shift | bit);
        } else if (!brk && !(code == 0x2A && e0)) {
            std::uint8_t ascii = 0;
            if (code < sizeof(kPlain) - 1 && !(e0 && code != 0x1C && code != 0x35)) {
                ascii = static_cast<std::uint8_t>((shift & 0x03) ? kShift[code] : kPlain[code]);
                if ((shift & 0x04) && ascii >= 0x40 && ascii < 0x80) ascii &= 0x1F;
                if (shift & 0x08) ascii = 0;
            }
            std::uint16_t word = static_cast<std::uint16_t>((code << 8) | ascii);
            std::uint16_t tail = w(linear(0x40, 0x1C));
            std::uint16_t head = w(linear(0x40, 0x1A));
            std::uint16_t next = static_cast<std::uint16_t>(tail + 2);
            if (next >= kBufEnd) next = kBufStart;
            if (next != head) {  // a full buffer drops the key
                setw(linear(0x40, tail), word);
                setw(linear(0x40, 0x1C), next);
            }
        }
    }
    m.out8(0x20, 0x20);
}

void Machine::Impl::bios_keyboard_service(Regs& r) {
    auto head_word = [&]() -> std::uint16_t { return w(linear(0x40, 0x1A)); };
    auto tail_word = [&]() -> std::uint16_t { return w(linear(0x40, 0x1C)); };
    switch (r.ah()) {
        case 0x00: case 0x10: {
            // Wait with interrupts enabled until the keyboard handler has
            // put a key into the buffer. Called from inside a host hook or
            // an interrupt no key can arrive: answer "no key" (0).
            if (in_slow && head_word() == tail_word()) {
                r.ax = 0;
                break;
            }
            bool saved_if = iflag;
            iflag = true;
            recompute_next_event();
            while (head_word() == tail_word()) {
                Nanos t = std::max(next_event, now + cfg.poll_cost_ns);
                advance_to(t);
            }
            iflag = saved_if;
            recompute_next_event();
            std::uint16_t head = head_word();
            r.ax = w(linear(0x40, head));
            head = static_cast<std::uint16_t>(head + 2);
            if (head >= kBufEnd) head = kBufStart;
            setw(linear(0x40, 0x1A), head);
            break;
        }
        case 0x01: case 0x11:
            if (head_word() == tail_word()) {
                r.zero = true;
            } else {
                r.zero = false;
                r.ax = w(linear(0x40, head_word()));
            }
            break;
        case 0x02: case 0x12:
            r.set_al(b(linear(0x40, 0x17)));
            break;
        default:
            warn_service(0x16, r.ah());
            break;
    }
}

}  // namespace pc
