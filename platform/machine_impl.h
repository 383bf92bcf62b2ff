// Inside of pc::Machine: the state of every device and the clock core.
// Private to platform/; each device's routines live in a file of their own.
#pragma once

#include "platform/machine.h"

#include <array>
#include <bitset>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pc {

constexpr Nanos kNever = ~Nanos{0};
constexpr std::uint32_t kPitHz = 1193182;
constexpr std::uint32_t kRamSize = 1u << 20;

// Where registered handlers sit: handler i at segment kHandlerSeg + i / 4096,
// offset 16 * (i % 4096).
constexpr std::uint16_t kHandlerSeg = 0xF800;
constexpr std::size_t kMaxHandlers = std::size_t{0x7FF} << 12;

// Built-in services of the BIOS and DOS, dispatched without std::function.
enum class Service : std::uint8_t {
    none,
    bios_video,     // INT 10h
    bios_equipment, // INT 11h
    bios_memory,    // INT 12h
    bios_keyboard,  // INT 16h
    bios_time,      // INT 1Ah
    bios_kbd_irq,   // INT 09h: the BIOS's own keyboard handler
    bios_reset,     // INT 19h and the reset entry
    dos,            // INT 21h
    dos_terminate,  // INT 20h
    dos_resident,   // INT 27h
    dos_criterr,    // INT 24h default: answer Fail
    iret,           // an empty handler
};

struct HandlerSlot {
    std::string name;
    Service service = Service::none;
    Handler fn;
};

// One channel of the 8253/8254 timer.
struct PitChannel {
    std::uint8_t mode = 3;
    std::uint8_t access = 3;      // 1 low, 2 high, 3 low then high
    std::uint32_t reload = 65536; // 1..65536
    std::uint16_t pending_low = 0;
    bool write_high_next = false;
    bool read_high_next = false;
    bool latched = false;
    std::uint16_t latch_value = 0;
    bool status_latched = false;
    std::uint8_t status = 0;
    Nanos load_time = 0;          // when counting started from reload
};

struct OpenFile {
    std::FILE* f = nullptr;
    bool can_read = false;
    bool can_write = false;
    std::uint16_t owner = 0;  // PSP of the program that opened it
    // A created file is written into temp_path and put in place at final_path
    // when it is closed, unless a write failed or fell short.
    std::string temp_path;
    std::string final_path;
    bool write_failed = false;
    std::string failure;  // why a write failed, for the host's line
    std::uint64_t bytes_written = 0;  // counted against Config::disk_free_bytes
};

struct MemBlock {
    std::uint16_t seg = 0;    // PSP segment
    std::uint16_t paras = 0;  // size in paragraphs
    bool resident = false;
};

struct DosResolved {
    std::string host_path;    // the existing file, if any
    std::string new_path;     // where a created file goes
    std::uint16_t error = 0;  // DOS error code when the name is refused
    std::string taken_path;   // a folder or link of that name, which nothing replaces; where the
                              // name would be in a folder that cannot be listed
    std::string refusal;      // why no file may be created there, for the host's line
    bool host_only = false;   // refused for what DOS has no word for (a link, a special file, a
                              // folder that cannot be listed): an open of it is told of too
};

// A program file as the loader read it: one of the host's built-in programs
// (named by the small image's tag) or a real executable whose load image
// goes into memory and whose code the machine runs.
struct ProgramImage {
    std::string builtin;             // name of the built-in program, else empty
    std::vector<std::uint8_t> load;  // the load image (real executables)
    std::vector<std::uint32_t> relocations;  // (segment << 16) | offset in the image
    std::uint16_t min_paras = 0;     // memory the program needs, PSP included
    std::uint16_t max_paras = 0;     // memory it asks for at most
    std::uint16_t cs = 0, ip = 0, ss = 0, sp = 0;  // relative to the load segment
};

// Registers of the processor that runs a real executable's code.
struct RealCpu {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, sp = 0, bp = 0, si = 0, di = 0;
    std::uint16_t cs = 0, ds = 0, es = 0, ss = 0, ip = 0;
};

struct KeyEvent {
    Nanos time = 0;
    std::uint8_t scan = 0;
};

struct Machine::Impl {
    Machine& m;
    Config cfg;
    HostHooks* host = nullptr;
    std::vector<std::uint8_t> ram;

    // --- clock ---
    Nanos now = 0;
    Nanos next_event = 0;    // earliest of: next tick, next hook, next key
    Nanos next_hook = kMilli;
    Nanos next_tick = kNever;
    bool in_slow = false;

    // --- interrupts ---
    bool iflag = true;
    bool irq0_pending = false;
    bool irq1_in_service = false;
    bool delivering = false;

    // --- handlers ---
    std::vector<HandlerSlot> handlers;

    // --- PIT and speaker ---
    std::array<PitChannel, 3> pit{};
    bool section_open = false;     // restarted, not latched yet
    bool restart_pending = false;  // control word 34h seen, count not loaded
    Nanos section_start = 0;
    std::uint64_t sections = 0;
    std::uint8_t port61 = 0;
    std::vector<SpeakerEvent> speaker_events;
    SpeakerEvent speaker{};

    // --- keyboard ---
    static constexpr std::size_t kKeyQueue = 4096;
    std::array<KeyEvent, kKeyQueue> keyq{};
    std::size_t key_head = 0, key_count = 0;
    std::uint8_t kbd_data = 0;
    bool bios_e0 = false;
    // Typematic: the last key pressed repeats its make code while held.
    struct Typematic {
        bool active = false;
        std::uint8_t scan = 0;  // make code without prefix
        bool e0 = false;        // sent with the E0h prefix (grey key)
        Nanos next = 0;         // time of its next repeat
    } typematic;
    bool kbd_seen_e0 = false;   // the last byte sent was E0h
    int kbd_pause_bytes = 0;    // bytes of a Pause sequence still to come

    // --- game port ---
    bool joy_connected = false;
    std::uint8_t joy_x = 128, joy_y = 128, joy_buttons = 0;
    std::uint32_t joy_left_x = 0, joy_left_y = 0;

    // --- video ---
    std::uint8_t cga_mode = 0x29;
    std::uint8_t cga_colour = 0x30;
    std::array<std::uint8_t, 17> ega_palette{};  // 16 registers + overscan
    std::uint8_t herc_mode = 0x28;
    std::uint8_t herc_config = 0;
    // What render() showed when screen_changed() last looked: the display
    // registers, then the adapter's memory.
    std::vector<std::uint8_t> screen_seen;
    std::uint8_t crtc_index = 0;
    std::array<std::uint8_t, 32> crtc{};
    // idle skip of status-port polling
    std::uint16_t idle_port = 0;
    std::uint8_t idle_value = 0;
    int idle_reads = 0;
    // The status port's value over [status_from, status_until): a poll loop
    // reads it without working out the beam position at every read.
    Nanos status_from = 1, status_until = 0;
    std::uint8_t status_value = 0;

    // --- DOS ---
    std::array<std::string, 3> drive_folder;  // A, B, C
    std::array<OpenFile, 20> files{};
    std::vector<MemBlock> blocks;
    std::uint16_t current_psp = 0;
    std::uint16_t exit_code = 0;
    int exec_depth = 0;  // programs running one inside another
    std::map<std::string, ProgramEntry> programs;

    // --- reporting ---
    std::bitset<65536> warned_port_in, warned_port_out;
    std::bitset<65536> warned_service;  // (int << 8) | ah

    Impl(Machine& mach, Config c);
    ~Impl();

    // clock core (machine.cpp)
    void touch(Nanos cost) {
        now += cost;
        if (now >= next_event) slow();
    }
    void slow();
    void advance_to(Nanos t);        // busy progress with deliveries
    void jump_to(Nanos t, bool ticks_count); // fast-forward, hooks called once
    void recompute_next_event();
    void deliver_pending();
    void process_ticks(bool force_enabled);
    void tick_once();
    void warn_port(bool out, std::uint16_t port);
    void warn_service(std::uint8_t n, std::uint8_t ah);
    void reset_idle() { idle_reads = 0; idle_port = 0; }

    // memory helpers
    std::uint8_t& b(std::uint32_t lin) { return ram[lin & 0xFFFFF]; }
    std::uint16_t w(std::uint32_t lin) const {
        return static_cast<std::uint16_t>(ram[lin & 0xFFFFF] | (ram[(lin + 1) & 0xFFFFF] << 8));
    }
    void setw(std::uint32_t lin, std::uint16_t v) {
        ram[lin & 0xFFFFF] = v & 0xFF;
        ram[(lin + 1) & 0xFFFFF] = v >> 8;
    }
    void copy_in(std::uint32_t lin, const std::uint8_t* src, std::size_t n);
    void copy_out(std::uint32_t lin, std::uint8_t* dst, std::size_t n) const;
    std::string read_asciiz(std::uint16_t seg, std::uint16_t off, std::size_t max) const;

    // power-on (bios.cpp)
    void power_on();
    void bios_set_mode(std::uint8_t mode);

    // handlers (machine.cpp)
    FarAddr add_slot(const std::string& name, Service s, Handler h);
    bool call_far(FarAddr a, Regs& r);
    void run_service(Service s, Regs& r);

    // PIT (pit.cpp)
    std::uint64_t pit_counts(Nanos from, Nanos to) const;
    Nanos pit_time_after(Nanos from, std::uint64_t counts) const;
    std::uint16_t pit_count_now(int ch) const;
    std::uint8_t pit_read(int ch);
    void pit_write(int ch, std::uint8_t v);
    void pit_control(std::uint8_t v);
    void pit_loaded(int ch);
    void schedule_tick();

    // speaker (speaker.cpp)
    void speaker_update();
    std::uint8_t port61_read() const;
    void port61_write(std::uint8_t v);

    // keyboard and PIC (keyboard.cpp)
    bool key_due() const { return key_count && keyq[key_head].time <= now; }
    void key_enqueue(std::uint8_t scan, Nanos t);
    void typematic_until(Nanos t);  // queues the repeats due up to t
    void typematic_track(std::uint8_t scan, Nanos t);
    void deliver_key();
    void bios_keyboard_irq(Regs& r);
    void bios_keyboard_service(Regs& r);
    void pic_write(std::uint16_t port, std::uint8_t v);

    // game port (gameport.cpp)
    std::uint8_t gameport_read();
    void gameport_fire();

    // video (video.cpp)
    // The status port's value at time t and the time it next changes.
    void cga_status_at(Nanos t, std::uint8_t& v, Nanos& until) const;
    void herc_status_at(Nanos t, std::uint8_t& v, Nanos& until) const;
    std::uint8_t status_read(std::uint16_t port);
    void video_out(std::uint16_t port, std::uint8_t v);
    void bios_video(Regs& r);

    // BIOS services (bios.cpp)
    void bios_time(Regs& r);

    // DOS (dos.cpp)
    void dos_service(Regs& r);
    bool critical_error(int drive);  // true: retry
    DosResolved resolve(const std::string& dos_path);
    // The record of a load of `dos_path` that DOS refused the running program.
    Machine::RefusedLoad refused(const std::string& dos_path) const;
    [[noreturn]] void terminate(int code, bool resident, std::uint16_t keep_paras);
    void create_file(Regs& r, const std::string& dos_name, const DosResolved& res, OpenFile& of);
    void open_file(Regs& r, const DosResolved& res, OpenFile& of);
    std::string path_shown(const std::string& dos_name, const DosResolved& res) const;
    std::string path_shown(const std::string& dos_name) { return path_shown(dos_name, resolve(dos_name)); }
    std::size_t write_file(OpenFile& of, const std::uint8_t* data, std::size_t n);
    bool close_file(OpenFile& of, bool commit);  // false: a created file was discarded
    // Loads and runs a program inside the running one. Each program nested so
    // holds the host's own stack (built-in programs are C++ routines), so
    // the nesting is bounded: real programs nest two deep (a launcher and
    // its game); a load with kMaxNestedPrograms already running stops the
    // program that asked for it and every program it runs inside.
    bool do_exec(const std::string& path);
    static constexpr int kMaxNestedPrograms = 16;
    // program loading (dos_exec.cpp): 0 or the DOS error code of the load
    std::uint16_t program_file_read(const std::string& path, ProgramImage& img);
    std::uint16_t program_block_alloc(const ProgramImage& img, std::uint16_t& seg);
    ProgramEntry program_place(const ProgramImage& img, std::uint16_t seg);
    std::uint16_t load_error = 0;  // of the last failed load
    std::string running_file;      // the program file of the innermost exec, for messages
    std::optional<Machine::RefusedLoad> refused_load;  // the first load a program asked for that failed
    std::string stopped_program;   // the first program the machine stopped
    std::uint64_t stops = 0;       // programs stopped so far (the small processor, the nesting bound)
    // A stopped program's record; its line has been printed.
    void note_stopped();
    std::string open_refusal;      // why the last open (3Dh) failed; "" after one that succeeded
    std::set<std::string> told_opens;  // the paths whose refused open a line has told of
    std::string load_refusal;      // why the file of the last failed load is no file to load, when
                                   // something else has its name; "" otherwise
    void not_saved(const std::string& host_path, const std::string& why) const;
    // real executables (real_code.cpp)
    void run_real_code(RealCpu& c);
};

// CGA / EGA colour helpers (render.cpp)
std::uint32_t cga_rgb(int irgb);          // 16-colour CGA index to 0xRRGGBB
std::uint32_t ega_rgb_200(std::uint8_t code);  // palette code on a 200-line display

}  // namespace pc
