// The simulated PC: one object that owns memory, clock and every device.
//
// Programs (the game and its small helpers) are C++ routines that run on the
// host thread and reach the hardware only through this class: ports, memory,
// software interrupts (BIOS and DOS services) and the interrupt vector table.
// The machine is deterministic: the same inputs at the same simulated times
// give the same memory, screens, sounds and files.
//
// Time passes only through what the program does with the machine (each port
// access, each service call, busy waits) plus the minimum duration of a timed
// section (see Config::min_timed_section_ns). Between two touches the program
// takes no simulated time at all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pc {

using Nanos = std::uint64_t;  // simulated nanoseconds since power-on

constexpr Nanos kMicro = 1000;
constexpr Nanos kMilli = 1000 * 1000;

// A real-mode far address, segment first. Interrupt vectors hold these by value.
struct FarAddr {
    std::uint16_t seg = 0;
    std::uint16_t off = 0;
    friend bool operator==(const FarAddr&, const FarAddr&) = default;
};

constexpr std::uint32_t linear(std::uint16_t seg, std::uint16_t off) {
    return ((static_cast<std::uint32_t>(seg) << 4) + off) & 0xFFFFFu;
}

// Registers passed to and from a software interrupt or a registered handler.
struct Regs {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0;
    std::uint16_t ds = 0, es = 0;
    bool carry = false;
    bool zero = false;  // zero flag (INT 16h AH=01h: set when no key waits)
    std::uint8_t ah() const { return ax >> 8; }
    std::uint8_t al() const { return ax & 0xFF; }
    std::uint8_t bh() const { return bx >> 8; }
    std::uint8_t bl() const { return bx & 0xFF; }
    void set_ah(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0x00FF) | (v << 8)); }
    void set_al(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0xFF00) | v); }
    void set_bh(std::uint8_t v) { bx = static_cast<std::uint16_t>((bx & 0x00FF) | (v << 8)); }
    void set_bl(std::uint8_t v) { bx = static_cast<std::uint16_t>((bx & 0xFF00) | v); }
};

class Machine;

// A handler written in C++ that sits at a synthetic far address (an interrupt
// handler installed in a vector, or a resident routine).
using Handler = std::function<void(Machine&, Regs&)>;

// A program on the machine's disk: the host build registers its built-in
// programs by name; the file on disk only names which one it is.
using ProgramEntry = std::function<void(Machine&)>;

enum class Adapter { cga, cga_ega, hercules };

// One change of the speaker's drive: channel 2's divisor and the two port 61h
// bits, stamped with the simulated time at which it happened.
struct SpeakerEvent {
    Nanos time = 0;
    std::uint16_t divisor = 0;  // channel 2 reload value (0 means 65536)
    bool gate = false;          // port 61h bit 0: channel 2 counts
    bool data = false;          // port 61h bit 1: speaker follows channel 2
    bool sounding() const { return gate && data; }
    double frequency_hz() const;  // PIT input clock / divisor
};

// The host side: called by the machine as simulated time passes, so a window
// can keep pace with real time and pump its events, and a headless run can
// stop. Any of these may throw (for example pc::RunStopped) to end the run.
class HostHooks {
public:
    virtual ~HostHooks() = default;
    // Called at least once per simulated millisecond of progress, after the
    // clock has moved.
    virtual void on_time(Machine&) {}
    // Called when a program restarts channel 0 of the PIT (the start of a
    // timed section: one frame of the game's loop). n counts from 1.
    virtual void on_timed_section(Machine&, std::uint64_t /*n*/) {}
    // Called at each Machine::compute, before its time passes: the program
    // has just finished a stretch of work of that cost (benchmarks time the
    // steps of a frame with it).
    virtual void on_compute(Machine&, Nanos /*cost*/) {}
};

// Thrown out of the machine when the program jumps to the BIOS reset entry.
struct MachineReset {};
// Thrown by host hooks to end a run (headless stop condition, window closed).
struct RunStopped {};
// Thrown out of a program by DOS terminate (INT 21h 4Ch, 31h, INT 20h/27h);
// Machine::exec catches it. Outside any exec it reaches the caller.
struct ProgramExit {
    int code = 0;
    bool resident = false;
};

// The memory a built-in program gets at the least when its file asks for
// none: its PSP and 256 bytes (paragraphs).
constexpr std::uint16_t kBuiltinMinParas = 0x20;

// The bytes of a program file: a small executable image whose header names
// the built-in program (registered with Machine::add_program) it stands for
// and asks for `memory_paras` paragraphs, PSP included: the memory the
// program uses. DOS refuses the load when that much is not free.
std::vector<std::uint8_t> program_file_bytes(const std::string& program_name,
                                             std::uint16_t memory_paras = kBuiltinMinParas);
// The built-in program such a file names, or "" for any other file.
std::string program_file_program(const std::vector<std::uint8_t>& bytes);
// Whether `bytes` is a program file `whole` (program_file_bytes) cut short,
// as a write that died part way leaves it: shorter, empty included, and
// equal to it in every byte it has, save header fields before the tag that
// an earlier version left zero.
bool program_file_cut_short(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& whole);
// Writes a program file into a host folder. False when the file cannot be
// written.
bool write_program_file(const std::string& folder, const std::string& file_name,
                        const std::string& program_name, std::uint16_t memory_paras = kBuiltinMinParas);

class Machine {
public:
    struct Config {
        Adapter adapter = Adapter::cga;
        // Minimum duration of a timed section (channel-0 restart to the latch
        // that reads it): what a frame of work cost on the original machine.
        // 0 runs unthrottled.
        Nanos min_timed_section_ns = 55 * kMilli;
        Nanos port_cost_ns = 1 * kMicro;     // one IN or OUT
        Nanos service_cost_ns = 20 * kMicro; // one BIOS/DOS call
        Nanos poll_cost_ns = 10 * kMicro;    // one turn of a busy-poll loop
        // Whether the program's own computation (Machine::compute) takes
        // simulated time; off when running unthrottled.
        bool compute_costs = true;
        std::string drive_c;  // host folder of drive C: (the game folder)
        std::string drive_a;  // host folders of floppy drives; empty: no disk
        std::string drive_b;
        int floppy_drives = 2;
        // The start of every line the machine prints on stderr (the host
        // program's name).
        std::string message_name = "pc";
        bool joystick_connected = false;
        // Bytes that writes to files may still add before the disks count as
        // full: a write beyond it is short, as DOS's on a full disk. For tests.
        std::uint64_t disk_free_bytes = ~std::uint64_t{0};
    };

    explicit Machine(Config cfg);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const Config& config() const;

    // --- memory: the real-mode megabyte ----------------------------------
    std::uint8_t* ram() { return ram_; }  // 1 MB, linear addresses
    const std::uint8_t* ram() const { return ram_; }
    // Inline: the game reads its shapes and tables through these byte by byte.
    std::uint8_t read8(std::uint16_t seg, std::uint16_t off) const { return ram_[linear(seg, off)]; }
    std::uint16_t read16(std::uint16_t seg, std::uint16_t off) const {
        return static_cast<std::uint16_t>(ram_[linear(seg, off)] |
                                          (ram_[linear(seg, static_cast<std::uint16_t>(off + 1))] << 8));
    }
    void write8(std::uint16_t seg, std::uint16_t off, std::uint8_t v) { ram_[linear(seg, off)] = v; }
    void write16(std::uint16_t seg, std::uint16_t off, std::uint16_t v) {
        ram_[linear(seg, off)] = static_cast<std::uint8_t>(v);
        ram_[linear(seg, static_cast<std::uint16_t>(off + 1))] = static_cast<std::uint8_t>(v >> 8);
    }
    FarAddr vector(std::uint8_t n) const;  // interrupt vector table entry
    void set_vector(std::uint8_t n, FarAddr a);

    // --- ports: each access costs Config::port_cost_ns and is a touch ------
    // A loop that does nothing but read the same value from a display status
    // port (3DAh, 3BAh) has the clock moved on to the port's next change
    // after a few reads; the game port is counted read by read.
    std::uint8_t in8(std::uint16_t port);
    void out8(std::uint16_t port, std::uint8_t v);
    // Reads `port` until (value & mask) == want, at most max_reads times:
    // the same reads, times and deliveries as that many in8 calls, done
    // without a call per read for a display status port. Returns the number
    // of reads (max_reads when no read matched).
    long in8_until(std::uint16_t port, std::uint8_t mask, std::uint8_t want, long max_reads);

    // --- interrupts ---------------------------------------------------------
    void cli();
    void sti();
    bool interrupts_enabled() const;
    // Software interrupt INT n: calls whatever vector n points at (a BIOS or
    // DOS service, or a registered handler). A touch.
    void int86(std::uint8_t n, Regs& r);
    // Registers a C++ handler at a fresh synthetic far address and returns it.
    FarAddr register_handler(const std::string& name, Handler h);
    // Calls the routine at a far address (a registered handler). False when
    // nothing is there.
    bool far_call(FarAddr a, Regs& r);
    // Jump to FFFF:0000. Never returns: throws MachineReset.
    [[noreturn]] void reset();

    // --- time ----------------------------------------------------------------
    Nanos now() const;
    // A busy-poll turn: delivers pending interrupts, costs poll_cost_ns.
    void poll();
    // A fixed busy-wait loop of the given simulated length; interrupts are
    // delivered as it runs.
    void busy_wait(Nanos ns);
    // Processor time of the program's own computation between two touches
    // (what a stretch of work took on the original class of machine). A
    // touch; costs nothing when Config::compute_costs is off.
    void compute(Nanos ns);
    std::uint64_t timed_sections() const;  // channel-0 restarts so far

    // --- programs and disk -----------------------------------------------------
    void add_program(const std::string& name, ProgramEntry entry);
    // Runs a program by its 8.3 file name on drive C: as DOS load and execute
    // would: the file must exist and either name a registered program or be
    // a real executable, whose load image is placed in the program's memory
    // block and whose code runs on the machine's small processor (it knows
    // only the few instructions of the resident picture programs). A drive
    // path such as "A:\\VRK_C.EXE" or "b:vrk_c.exe" names another drive.
    // Returns false when the load fails (no such file, a damaged header, not
    // enough free memory); true once the program has ended (returned,
    // terminated or stayed resident).
    bool exec(const std::string& file_name);
    // The running program's PSP segment (its memory block starts there; it
    // owns everything from PSP:0100 to the end of the block). 0 outside exec.
    std::uint16_t psp() const;
    // The DOS error code of the last load that failed (2 file not found,
    // 8 not enough memory, 0Bh not a valid executable, 15h drive not ready).
    std::uint16_t last_load_error() const;
    // Why that load found no file to load when something else has its name
    // (in the words of the save lines: "a folder has that name", "a link has
    // that name") or its folder could not be listed; "" otherwise.
    const std::string& last_load_refusal() const;
    // A load that a running program asked DOS for (load and execute) and
    // DOS refused: the program is told by the carry flag alone and may end
    // quietly, so the host reports it.
    struct RefusedLoad {
        std::string by;      // the program file that asked
        std::string file;    // the file it named
        std::string folder;  // the host folder of that file's drive ("A:" when the drive is empty)
        std::uint16_t error = 0;
        char drive = 'C';    // that drive's letter
        std::string why;     // as last_load_refusal()
    };
    // The first such load of this machine's life; nullptr when none failed.
    const RefusedLoad* refused_load() const;
    // The program file of the first program that the machine stopped (an
    // instruction the small processor does not run, too long a run, loads
    // nested too deep); "" for none.
    const std::string& stopped_program() const;
    // How many programs the machine has stopped so far.
    std::uint64_t stopped_count() const;
    // Prints the machine's line for a save that did not happen, for a
    // program that refuses a file name itself: the file (a DOS name on drive
    // C:, shown as its host path) and the reason.
    void report_not_saved(const std::string& dos_name, const std::string& why);
    // Prints the machine's line for a save that wrote its file but not a
    // second file that goes with it, after that file's own line: both DOS
    // names on drive C:, shown as host paths, and what the second file (its
    // earlier one, which is kept) still says.
    void report_saved_without(const std::string& saved_dos_name, const std::string& unsaved_dos_name,
                              const std::string& unsaved_holds);
    // Why DOS refused the last open of a file (INT 21h 3Dh), in the words
    // of that line ("a folder has that name", "the file is not readable");
    // "" when the last open succeeded.
    const std::string& last_open_refusal() const;
    // Return code of the last program that ended (INT 21h 4Dh form: AH = 0
    // normal end, 3 stayed resident; AL = the code).
    std::uint16_t last_exit_code() const;
    // Puts a disk (host folder) into a floppy drive, or takes it out ("").
    void set_drive_folder(char drive, const std::string& folder);

    // --- host side ---------------------------------------------------------------
    void set_host(HostHooks* hooks);
    // Queues a scan-code byte; it is delivered through IRQ 1 at the first
    // touch at or after `at` (default: now) while interrupts are enabled.
    void key_byte(std::uint8_t scan, Nanos at = 0);
    // Game-port stick: axes 0..255 (128 centred), buttons bit 0..3 pressed.
    void set_joystick(bool connected, std::uint8_t x, std::uint8_t y, std::uint8_t buttons);
    // Speaker changes since the last call (oldest first), and the present state.
    std::vector<SpeakerEvent> take_speaker_events();
    SpeakerEvent speaker_state() const;
    // Renders the screen as the monitor shows it now: width*height 0xRRGGBB.
    // CGA: 320x200 (80-column text and 640-pixel graphics: 640x200);
    // Hercules: 720x348.
    void render(std::vector<std::uint32_t>& rgb, int& width, int& height) const;
    // The same for the picture rows [first_row, end_row) only, where rgb
    // holds this machine's last picture and screen_changed() named those rows;
    // the rows may be more (all of them in some modes).
    void render(std::vector<std::uint32_t>& rgb, int& width, int& height, int first_row, int end_row) const;
    // Whether render() would show anything else than when this was last
    // asked (true the first time): the display memory and registers are
    // compared, which costs far less than rendering. A window renders only then.
    bool screen_changed();
    // The same, and the picture rows [first_row, end_row) that can differ
    // (on Hercules graphics the lines whose memory changed, otherwise all
    // rows: end_row is then kMaxRows).
    bool screen_changed(int& first_row, int& end_row);
    static constexpr int kMaxRows = 1 << 16;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint8_t* ram_ = nullptr;  // the Impl's memory, which never moves
};

}  // namespace pc
