// The processor for the few programs on the disk that are real executables
// (the resident picture programs): it runs their machine code from memory,
// but knows only the handful of 8086 instructions such small installers are
// made of. At any other instruction the program is stopped and ended, as is
// a program that runs on for too long, so damaged code never hangs the PC.
#include "platform/machine_impl.h"

namespace pc {

namespace {

constexpr long kMaxSteps = 100000;

}  // namespace

void Machine::Impl::run_real_code(RealCpu& c) {
    auto fetch8 = [&] {
        std::uint8_t v = b(linear(c.cs, c.ip));
        c.ip = static_cast<std::uint16_t>(c.ip + 1);
        return v;
    };
    auto fetch16 = [&] {
        std::uint16_t lo = fetch8();
        return static_cast<std::uint16_t>(lo | (fetch8() << 8));
    };
    // Word registers in the processor's numbering: AX CX DX BX SP BP SI DI.
    auto reg = [&](int n) -> std::uint16_t& {
        std::uint16_t* regs[8] = {&c.ax, &c.cx, &c.dx, &c.bx, &c.sp, &c.bp, &c.si, &c.di};
        return *regs[n & 7];
    };
    // Segment registers: ES CS SS DS.
    auto sreg = [&](int n) -> std::uint16_t& {
        std::uint16_t* regs[4] = {&c.es, &c.cs, &c.ss, &c.ds};
        return *regs[n & 3];
    };
    auto push = [&](std::uint16_t v) {
        c.sp = static_cast<std::uint16_t>(c.sp - 2);
        setw(linear(c.ss, c.sp), v);
    };
    auto pop = [&] {
        std::uint16_t v = w(linear(c.ss, c.sp));
        c.sp = static_cast<std::uint16_t>(c.sp + 2);
        return v;
    };

    for (long step = 0; step < kMaxSteps; ++step) {
        const std::uint16_t at_cs = c.cs, at_ip = c.ip;
        const std::uint8_t op = fetch8();
        touch(cfg.port_cost_ns);
        bool known = true;
        if (op == 0x90) {
            // nop
        } else if (op >= 0xB8 && op <= 0xBF) {  // mov r16, imm16
            reg(op - 0xB8) = fetch16();
        } else if (op == 0x31 || op == 0x33) {  // xor between two registers
            const std::uint8_t modrm = fetch8();
            known = (modrm >> 6) == 3;
            if (known) {
                std::uint16_t& dst = op == 0x31 ? reg(modrm) : reg(modrm >> 3);
                dst = static_cast<std::uint16_t>(dst ^ (op == 0x31 ? reg(modrm >> 3) : reg(modrm)));
            }
        } else if (op == 0x8E) {  // mov sreg, r16
            const std::uint8_t modrm = fetch8();
            known = (modrm >> 6) == 3 && ((modrm >> 3) & 3) != 1;
            if (known) sreg(modrm >> 3) = reg(modrm);
        } else if (op == 0x8C) {  // mov r16 or [disp16], sreg
            const std::uint8_t modrm = fetch8();
            if ((modrm >> 6) == 3) {
                reg(modrm) = sreg(modrm >> 3);
            } else if ((modrm & 0xC7) == 0x06) {
                setw(linear(c.ds, fetch16()), sreg(modrm >> 3));
            } else {
                known = false;
            }
        } else if (op == 0xC7) {  // mov word [disp16], imm16
            const std::uint8_t modrm = fetch8();
            known = modrm == 0x06;
            if (known) {
                const std::uint16_t addr = fetch16();
                setw(linear(c.ds, addr), fetch16());
            }
        } else if (op == 0xE9) {  // jmp rel16
            const std::uint16_t rel = fetch16();
            c.ip = static_cast<std::uint16_t>(c.ip + rel);
        } else if (op == 0xEB) {  // jmp rel8
            const auto rel = static_cast<std::int8_t>(fetch8());
            c.ip = static_cast<std::uint16_t>(c.ip + rel);
        } else if (op == 0xFA || op == 0xFB) {
            if (op == 0xFA) m.cli();
            else m.sti();
        } else if (op == 0xCD) {  // int imm8: the service runs with the registers
            const std::uint8_t n = fetch8();
            push(0x0202);
            push(c.cs);
            push(c.ip);
            Regs r;
            r.ax = c.ax, r.bx = c.bx, r.cx = c.cx, r.dx = c.dx, r.si = c.si, r.di = c.di, r.bp = c.bp;
            r.ds = c.ds, r.es = c.es;
            m.int86(n, r);
            c.ax = r.ax, c.bx = r.bx, c.cx = r.cx, c.dx = r.dx, c.si = r.si, c.di = r.di, c.bp = r.bp;
            c.ds = r.ds, c.es = r.es;
            c.ip = pop();
            c.cs = pop();
            pop();
        } else {
            known = false;
        }
        if (!known) {
            std::fprintf(stderr, "%s: %s stopped at an instruction the machine does not run (%02Xh at %04X:%04X)\n",
                         cfg.message_name.c_str(), running_file.c_str(), op, at_cs, at_ip);
            note_stopped();
            return;
        }
    }
    std::fprintf(stderr, "%s: %s stopped: it ran for too long\n", cfg.message_name.c_str(), running_file.c_str());
    note_stopped();
}

void Machine::Impl::note_stopped() {
    if (stopped_program.empty()) stopped_program = running_file;
    ++stops;
}

}  // namespace pc
