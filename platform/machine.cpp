// The machine's core: memory, port dispatch, interrupts, handlers and the
// host-side calls.
#include "platform/machine_impl.h"

#include <algorithm>

namespace pc {

// The body reads the member cfg, since the parameter c has been moved from. Folders and joystick
// state are copied out because set_drive_folder and set_joystick change them later without
// touching the configuration.
Machine::Impl::Impl(Machine& mach, Config c) : m(mach), cfg(std::move(c)), ram(kRamSize, 0) {
    drive_folder[0] = cfg.drive_a;
    drive_folder[1] = cfg.drive_b;
    drive_folder[2] = cfg.drive_c;
    joy_connected = cfg.joystick_connected;
}

Machine::Impl::~Impl() {
    // A machine switched off with files open: a file being created never
    // reaches its place.
    for (auto& f : files)
        if (f.f) close_file(f, false);
}

// One bit per port and direction, so a program polling an unknown port gets a single message
// instead of a flood.
void Machine::Impl::warn_port(bool out, std::uint16_t port) {
    auto& seen = out ? warned_port_out : warned_port_in;
    if (seen.test(port)) return;
    seen.set(port);
    std::fprintf(stderr, "%s: unknown port %s %03Xh ignored\n", cfg.message_name.c_str(), out ? "write" : "read", port);
}

void Machine::Impl::warn_service(std::uint8_t n, std::uint8_t ah) {
    // Interrupt number in the high byte, AH in the low: INT 16h with AH=05h is key 1605h, so each
    // function of a service is reported once.
    unsigned key = (static_cast<unsigned>(n) << 8) | ah;
    if (warned_service.test(key)) return;
    warned_service.set(key);
    std::fprintf(stderr, "%s: unknown service INT %02Xh AH=%02Xh ignored\n", cfg.message_name.c_str(), n, ah);
}

// Addresses wrap at 1 MB: the byte after FFFFFh goes to 00000h. The source must hold n bytes, as
// nothing here checks it.
void Machine::Impl::copy_in(std::uint32_t lin, const std::uint8_t* src, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) ram[(lin + i) & 0xFFFFF] = src[i];
}

void Machine::Impl::copy_out(std::uint32_t lin, std::uint8_t* dst, std::size_t n) const {
    for (std::size_t i = 0; i < n; ++i) dst[i] = ram[(lin + i) & 0xFFFFF];
}

// The offset wraps within its segment and does not carry into the next one. Without a terminating
// zero the string ends after max characters.
std::string Machine::Impl::read_asciiz(std::uint16_t seg, std::uint16_t off, std::size_t max) const {
    std::string s;
    for (std::size_t i = 0; i < max; ++i) {
        char c = static_cast<char>(ram[linear(seg, static_cast<std::uint16_t>(off + i))]);
        if (c == 0) break;
        s.push_back(c);
    }
    return s;
}

// --- handlers --------------------------------------------------------------

FarAddr Machine::Impl::add_slot(const std::string& name, Service s, Handler h) {
    std::size_t idx = handlers.size();
    if (idx >= kMaxHandlers) {
        std::fprintf(stderr, "%s: too many handlers; %s not registered\n", cfg.message_name.c_str(), name.c_str());
        return FarAddr{0, 0};
    }
    handlers.push_back(HandlerSlot{name, s, std::move(h)});
    // Slots lie 16 bytes apart, 4096 to a segment: index 5 gets offset 0050h in kHandlerSeg, index
    // 1002h gets offset 0020h one segment higher. call_far reverses this, so the two calculations
    // must change together.
    return FarAddr{static_cast<std::uint16_t>(kHandlerSeg + (idx >> 12)), static_cast<std::uint16_t>((idx & 0xFFF) << 4)};
}

bool Machine::Impl::call_far(FarAddr a, Regs& r) {
    // FFFF:0000 is the PC's reset entry. reset() throws, so control does not come back here.
    if (a.seg == 0xFFFF && a.off == 0) m.reset();
    // An address that is not the start of a slot yields false with r untouched, which lets the
    // callers report the service as unknown.
    if (a.seg < kHandlerSeg || (a.off & 15)) return false;
    std::size_t idx = (static_cast<std::size_t>(a.seg - kHandlerSeg) << 12) | (a.off >> 4);
    if (idx >= handlers.size()) return false;
    HandlerSlot& slot = handlers[idx];
    if (slot.service != Service::none) {
        run_service(slot.service, r);
    } else if (slot.fn) {
        slot.fn(m, r);
    }
    return true;
}

// --- Machine ------------------------------------------------------------------

double SpeakerEvent::frequency_hz() const {
    // The timer counts a divisor of 0 as 65536, its longest period; this also avoids dividing by
    // zero.
    return static_cast<double>(kPitHz) / (divisor == 0 ? 65536.0 : divisor);
}

Machine::Machine(Config cfg) : impl_(std::make_unique<Impl>(*this, std::move(cfg))) {
    // ram_ points into the storage Impl allocated, so that memory must not be resized while the
    // machine lives.
    ram_ = impl_->ram.data();
    impl_->power_on();
}
Machine::~Machine() = default;

const Machine::Config& Machine::config() const { return impl_->cfg; }



// Each vector takes four bytes at the bottom of memory, offset first and then segment: vector 9
// has its offset at 0000:0024h and its segment at 0000:0026h.
FarAddr Machine::vector(std::uint8_t n) const {
    return FarAddr{read16(0, static_cast<std::uint16_t>(n * 4 + 2)), read16(0, static_cast<std::uint16_t>(n * 4))};
}

void Machine::set_vector(std::uint8_t n, FarAddr a) {
    write16(0, static_cast<std::uint16_t>(n * 4), a.off);
    write16(0, static_cast<std::uint16_t>(n * 4 + 2), a.seg);
}

std::uint8_t Machine::in8(std::uint16_t port) {
    Impl& i = *impl_;
    i.touch(i.cfg.port_cost_ns);
    switch (port) {
        case 0x40: case 0x41: case 0x42:
            i.reset_idle();
            return i.pit_read(port - 0x40);
        case 0x43:
            i.reset_idle();
            return 0xFF;
        case 0x60:
            i.reset_idle();
            return i.kbd_data;
        case 0x61:
            i.reset_idle();
            return i.port61_read();
        case 0x20: case 0x21:
            i.reset_idle();
            return 0;
        case 0x201:
            i.reset_idle();
            return i.gameport_read();
        // The only ports read without reset_idle() here; status_read is left to deal with the idle
        // state.
        case 0x3DA: case 0x3BA:
            return i.status_read(port);
        case 0x3D8:
            i.reset_idle();
            return i.cfg.adapter == Adapter::hercules ? 0xFF : i.cga_mode;
        case 0x3B5: case 0x3D5:
            i.reset_idle();
            // The mask keeps the index within 0 to 31 whatever value was selected.
            return i.crtc[i.crtc_index & 31];
        default:
            i.reset_idle();
            i.warn_port(false, port);
            return 0xFF;
    }
}

void Machine::out8(std::uint16_t port, std::uint8_t v) {
    Impl& i = *impl_;
    i.touch(i.cfg.port_cost_ns);
    i.reset_idle();
    switch (port) {
        case 0x40: case 0x41: case 0x42:
            i.pit_write(port - 0x40, v);
            return;
        case 0x43:
            i.pit_control(v);
            return;
        case 0x61:
            i.port61_write(v);
            return;
        case 0x20: case 0x21:
            i.pic_write(port, v);
            return;
        // The written value does not matter; any write starts the one-shots.
        case 0x201:
            i.gameport_fire();
            return;
        case 0x3D4: case 0x3D5: case 0x3D8: case 0x3D9:
        case 0x3B4: case 0x3B5: case 0x3B8: case 0x3BF:
            i.video_out(port, v);
            return;
        default:
            i.warn_port(true, port);
            return;
    }
}

void Machine::cli() { impl_->iflag = false; impl_->recompute_next_event(); }

void Machine::sti() {
    Impl& i = *impl_;
    i.iflag = true;
    i.recompute_next_event();
    // An event that has already come due is handled before sti() returns instead of waiting for
    // the next step of the clock.
    if (i.now >= i.next_event) i.slow();
}

bool Machine::interrupts_enabled() const { return impl_->iflag; }

void Machine::int86(std::uint8_t n, Regs& r) {
    Impl& i = *impl_;
    i.touch(i.cfg.service_cost_ns);
    i.reset_idle();
    // The vector is looked up in memory on every call, so a handler installed with set_vector
    // takes effect at once.
    FarAddr a = vector(n);
    if (!i.call_far(a, r)) i.warn_service(n, r.ah());
}

// Only reserves a slot and returns its address; an interrupt reaches the handler once that address
// is put in a vector. 0000:0000 means the table was full.
FarAddr Machine::register_handler(const std::string& name, Handler h) {
    return impl_->add_slot(name, Service::none, std::move(h));
}

bool Machine::far_call(FarAddr a, Regs& r) { return impl_->call_far(a, r); }

// Leaves by exception, so cleanup on the way out has to sit in destructors, as deliver_key does
// for the interrupt flag.
void Machine::reset() { throw MachineReset{}; }

Nanos Machine::now() const { return impl_->now; }

void Machine::poll() {
    Impl& i = *impl_;
    i.reset_idle();
    i.touch(i.cfg.poll_cost_ns);
}

void Machine::busy_wait(Nanos ns) {
    Impl& i = *impl_;
    i.reset_idle();
    i.advance_to(i.now + ns);
    if (ns == 0) i.touch(0);
}

// The host is told the full cost even when compute_costs is off and the wait itself is zero.
void Machine::compute(Nanos ns) {
    if (impl_->host) impl_->host->on_compute(*this, ns);
    busy_wait(impl_->cfg.compute_costs ? ns : 0);
}

std::uint64_t Machine::timed_sections() const { return impl_->sections; }

// Adding a name again replaces its entry. Programs have to be added before their files are loaded,
// since program_file_read refuses a name it does not find here.
void Machine::add_program(const std::string& name, ProgramEntry entry) { impl_->programs[name] = std::move(entry); }

bool Machine::exec(const std::string& file_name) { return impl_->do_exec(file_name); }

std::uint16_t Machine::psp() const { return impl_->current_psp; }
std::uint16_t Machine::last_exit_code() const { return impl_->exit_code; }
std::uint16_t Machine::last_load_error() const { return impl_->load_error; }
const std::string& Machine::last_load_refusal() const { return impl_->load_refusal; }
// Null when there is no refused load; otherwise the pointer refers to the machine's own record,
// not a copy.
const Machine::RefusedLoad* Machine::refused_load() const {
    return impl_->refused_load ? &*impl_->refused_load : nullptr;
}
const std::string& Machine::stopped_program() const { return impl_->stopped_program; }
std::uint64_t Machine::stopped_count() const { return impl_->stops; }

void Machine::set_drive_folder(char drive, const std::string& folder) {
    // Setting bit 5 folds upper case to lower: 'B' (42h) becomes 'b' and gives index 1. Anything
    // but A to C is ignored.
    int idx = (drive | 0x20) - 'a';
    if (idx >= 0 && idx < 3) impl_->drive_folder[idx] = folder;
}

void Machine::set_host(HostHooks* hooks) { impl_->host = hooks; }

void Machine::key_byte(std::uint8_t scan, Nanos at) {
    Impl& i = *impl_;
    if (i.key_count == Impl::kKeyQueue) return;  // host flooding: drop
    // A time in the past becomes the present: with the clock at 1000, a byte stamped 400 is queued
    // for 1000, or for 1500 if the last queued byte is due then.
    Nanos t = std::max(at, i.now);
    // Keep the queue in time order: a byte never overtakes an earlier one.
    if (i.key_count) {
        const KeyEvent& last = i.keyq[(i.key_head + i.key_count - 1) % Impl::kKeyQueue];
        t = std::max(t, last.time);
    }
    i.typematic_until(t);  // the repeats of a held key come before this byte
    i.key_enqueue(scan, t);
    // Has to follow typematic_until, because it replaces or ends the very repeat that call works
    // from.
    i.typematic_track(scan, t);
    i.recompute_next_event();
}

void Machine::set_joystick(bool connected, std::uint8_t x, std::uint8_t y, std::uint8_t buttons) {
    Impl& i = *impl_;
    i.joy_connected = connected;
    i.joy_x = x;
    i.joy_y = y;
    // Four buttons, which gameport_read shifts into bits 4 to 7. A new position counts from the
    // next gameport_fire, so one-shots already running keep their length.
    i.joy_buttons = buttons & 0x0F;
}

std::vector<SpeakerEvent> Machine::take_speaker_events() {
    std::vector<SpeakerEvent> out;
    if (impl_->speaker_events.empty()) return out;  // the common case: no change, no allocation
    // The swap hands over the whole batch and leaves the machine's list empty. Its new room
    // matches the batch just taken, but at least 256: after 300 events it is 300.
    out.swap(impl_->speaker_events);
    impl_->speaker_events.reserve(std::max<std::size_t>(out.size(), 256));
    return out;
}

SpeakerEvent Machine::speaker_state() const { return impl_->speaker; }

}  // namespace pc
