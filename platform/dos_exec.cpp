// DOS load and execute, the loading part: reading a program file, finding
// memory for it and putting it there. A built-in program's file only names
// the program; a real executable's load image lands in the program's memory
// block, relocated, and its code runs from there.
#include <algorithm>
#include <cstdio>

#include "platform/machine_impl.h"
#include "platform/program_file.h"

namespace pc {

namespace {

constexpr std::uint16_t kNotFound = 0x02, kNoMemory = 0x08, kBadFormat = 0x0B;
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;  // more than memory holds

std::uint16_t word_at(const std::vector<std::uint8_t>& f, std::size_t at) {
    return static_cast<std::uint16_t>(f[at] | (f[at + 1] << 8));
}

std::uint32_t paras_of(std::size_t bytes) { return static_cast<std::uint32_t>((bytes + 15) / 16); }

// The fields of a real executable's header; false when they do not fit the file.
bool exe_header_read(const std::vector<std::uint8_t>& f, ProgramImage& img) {
    if (f.size() < 0x1C) return false;
    const std::uint16_t last = word_at(f, 0x02), pages = word_at(f, 0x04);
    const std::uint16_t relocs = word_at(f, 0x06), header = word_at(f, 0x08);
    if (pages == 0 || last > 511) return false;
    const std::size_t size = std::size_t{pages} * 512 - (last ? 512 - last : 0);
    const std::size_t header_bytes = std::size_t{header} * 16;
    if (size > f.size() || header_bytes > size) return false;
    const std::size_t table = word_at(f, 0x18);
    if (relocs && table + std::size_t{relocs} * 4 > f.size()) return false;
    for (std::size_t i = 0; i < relocs; ++i)
        img.relocations.push_back((std::uint32_t{word_at(f, table + 4 * i + 2)} << 16) | word_at(f, table + 4 * i));
    img.load.assign(f.begin() + static_cast<std::ptrdiff_t>(header_bytes), f.begin() + static_cast<std::ptrdiff_t>(size));
    const std::uint32_t base = 0x10 + paras_of(img.load.size());
    img.min_paras = static_cast<std::uint16_t>(std::min<std::uint32_t>(0xFFFF, base + word_at(f, 0x0A)));
    img.max_paras = static_cast<std::uint16_t>(std::min<std::uint32_t>(0xFFFF, base + word_at(f, 0x0C)));
    img.max_paras = std::max(img.max_paras, img.min_paras);
    img.ss = word_at(f, 0x0E);
    img.sp = word_at(f, 0x10);
    img.ip = word_at(f, 0x14);
    img.cs = word_at(f, 0x16);
    return true;
}

}  // namespace

std::uint16_t Machine::Impl::program_file_read(const std::string& path, ProgramImage& img) {
    DosResolved res = resolve(path);
    load_refusal = res.taken_path.empty() ? "" : res.refusal;  // a folder, a link, a folder not listed
    if (res.host_path.empty()) return res.error ? res.error : kNotFound;
    std::FILE* fp = std::fopen(res.host_path.c_str(), "rb");
    if (!fp) return kNotFound;
    std::vector<std::uint8_t> f(kMaxFileBytes + 1);
    f.resize(std::fread(f.data(), 1, f.size(), fp));
    std::fclose(fp);
    if (f.size() < 2 || f[0] != 'M' || f[1] != 'Z') return kBadFormat;
    img.builtin = program_file_program(f);
    if (!img.builtin.empty()) {
        // A built-in program's file: its header asks for the memory the
        // program uses. One of a program this machine has not got (the other
        // build's) is there, but no program it can run.
        if (!programs.count(img.builtin)) return kBadFormat;
        if (!exe_header_read(f, img) || !img.load.empty()) return kBadFormat;
        img.min_paras = std::max(img.min_paras, kBuiltinMinParas);
        img.max_paras = std::max(img.max_paras, img.min_paras);
        return 0;
    }
    if (f.size() > kMaxFileBytes || !exe_header_read(f, img)) return kBadFormat;
    return 0;
}

// The block after the last one in use, as large as the program asks for and
// memory allows; DOS's own error when not even its minimum is left.
std::uint16_t Machine::Impl::program_block_alloc(const ProgramImage& img, std::uint16_t& seg) {
    seg = kFirstProgramSeg;
    for (const MemBlock& bl : blocks) seg = std::max<std::uint16_t>(seg, static_cast<std::uint16_t>(bl.seg + bl.paras));
    const std::uint16_t avail = seg < kMemoryTopSeg ? static_cast<std::uint16_t>(kMemoryTopSeg - seg) : 0;
    if (avail < img.min_paras) return kNoMemory;
    blocks.push_back(MemBlock{seg, std::min(avail, img.max_paras), false});
    return 0;
}

ProgramEntry Machine::Impl::program_place(const ProgramImage& img, std::uint16_t seg) {
    const MemBlock& block = blocks.back();
    // Program segment prefix: INT 20h, the end of the block, empty command tail.
    const std::uint32_t p = linear(seg, 0);
    for (std::uint32_t k = 0; k < 0x100; ++k) b(p + k) = 0;
    b(p) = 0xCD;
    b(p + 1) = 0x20;
    setw(p + 2, static_cast<std::uint16_t>(block.seg + block.paras));
    b(p + 0x81) = 0x0D;
    if (!img.builtin.empty()) return programs.at(img.builtin);

    const auto load_seg = static_cast<std::uint16_t>(seg + 0x10);
    copy_in(linear(load_seg, 0), img.load.data(), img.load.size());
    for (std::uint32_t rel : img.relocations) {
        const std::uint32_t at = linear(static_cast<std::uint16_t>(load_seg + (rel >> 16)), rel & 0xFFFF);
        setw(at, static_cast<std::uint16_t>(w(at) + load_seg));
    }
    RealCpu c;
    c.cs = static_cast<std::uint16_t>(load_seg + img.cs);
    c.ip = img.ip;
    c.ss = static_cast<std::uint16_t>(load_seg + img.ss);
    c.sp = img.sp;
    c.ds = c.es = seg;
    return [this, c](Machine&) mutable {
        run_real_code(c);
        terminate(0, false, 0);  // code the machine cannot run ends the program
    };
}

}  // namespace pc
