// The DOS file calls of the slot files: open, create, read, write and close
// through file handles, with the bytes passing through a transfer area in
// the game program's memory.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/pc_access.h"
#include "core/program.h"
#include "frontend/slot_files.h"

static_assert(kFileBufferSeg >= kGameLowestSeg && kFileNameSeg >= kGameLowestSeg,
              "the file areas lie in the memory the game program asks for");

namespace {

// The name goes to DOS as it stands, blanks included.
void name_put(const char* name) {
    std::uint8_t* ram = machine().ram();
    const std::uint32_t at = pc::linear(kFileNameSeg, 0);
    std::size_t i = 0;
    for (; i < 127 && name[i] != 0; ++i) ram[at + i] = static_cast<std::uint8_t>(name[i]);
    ram[at + i] = 0;
}

bool open_or_create(std::uint16_t ax, const char* name) {
    name_put(name);
    pc::Regs r;
    r.ax = ax;
    r.cx = 0;  // normal attributes (create)
    r.ds = kFileNameSeg;
    r.dx = 0;
    machine().int86(0x21, r);
    if (r.carry) return false;
    gs.frontend.file_handle = r.ax;
    return true;
}

// The bytes moved; 0 and `failed` set when DOS reports an error (carry).
std::uint16_t transfer(std::uint8_t function, std::uint16_t count, bool* failed = nullptr) {
    pc::Regs r;
    r.ax = static_cast<std::uint16_t>(function << 8);
    r.bx = gs.frontend.file_handle;
    r.cx = count;
    r.ds = kFileBufferSeg;
    r.dx = 0;
    machine().int86(0x21, r);
    if (failed) *failed = r.carry;
    return r.carry ? 0 : r.ax;
}

}  // namespace

namespace {

// A character DOS takes in a file name: letters (either case), digits, a
// blank, and DOS's punctuation.
bool dos_name_char(std::uint8_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ') return true;
    for (const char* p = "!#$%&'()-@^_`{}~"; *p != 0; ++p)
        if (c == static_cast<std::uint8_t>(*p)) return true;
    return false;
}

}  // namespace

namespace {

// Why a slot name is no plain file name of the game folder: the reason for
// the machine's line, or "" when it is one.
std::string slot_name_fault(const std::uint8_t* name) {
    bool filled = false;
    for (int i = 0; i < 8; ++i) {
        if (!dos_name_char(name[i])) {
            char shown[40];
            if (name[i] >= 0x21 && name[i] < 0x7F)
                std::snprintf(shown, sizeof shown, "DOS takes no '%c' in a file name", name[i]);
            else
                std::snprintf(shown, sizeof shown, "DOS takes no byte %02Xh in a file name", name[i]);
            return shown;
        }
        if (name[i] != ' ') filled = true;
    }
    if (!filled) return "the name is all blanks";
    if (name[8] != '.' || name[12] != 0) return "not a slot file name";
    for (int i = 9; i < 12; ++i)
        if ((name[i] & ~0x20) != ".DAT"[i - 8]) return "not a slot file name";
    return "";
}

}  // namespace

bool slot_name_valid(const std::uint8_t* name) { return slot_name_fault(name).empty(); }

bool file_open(const char* name, std::uint8_t mode) {
    return open_or_create(static_cast<std::uint16_t>(0x3D00 | mode), name);
}

bool file_create(const char* name) { return open_or_create(0x3C00, name); }

bool slot_file_create(const std::uint8_t* name) {
    if (const std::string fault = slot_name_fault(name); !fault.empty()) {
        const std::uint8_t* end = std::find(name, name + 12, 0);
        machine().report_not_saved(std::string(name, end), fault);
        return false;
    }
    // DOS takes the name in either case.
    char upper[13];
    for (int i = 0; i < 13; ++i)
        upper[i] = static_cast<char>(name[i] >= 'a' && name[i] <= 'z' ? name[i] - 0x20 : name[i]);
    for (const char* list : {kSaveListFile, kDemoListFile}) {
        if (std::memcmp(upper, list, 13) == 0) {
            machine().report_not_saved(list, "that name is a slot list's own");
            return false;
        }
    }
    return file_create(reinterpret_cast<const char*>(name));
}

bool file_close(std::uint16_t handle) {
    pc::Regs r;
    r.ax = 0x3E00;
    r.bx = handle;
    machine().int86(0x21, r);
    return !r.carry;
}

std::uint16_t file_write_block(const void* from, std::uint16_t count) {
    std::memcpy(machine().ram() + pc::linear(kFileBufferSeg, 0), from, count);
    return transfer(0x40, count);
}

std::uint16_t file_read_block(void* to, std::uint16_t count, bool* failed) {
    const std::uint16_t n = transfer(0x3F, count, failed);
    std::memcpy(to, machine().ram() + pc::linear(kFileBufferSeg, 0), n);
    return n;
}
