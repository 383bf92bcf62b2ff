// DOS services: vectors, files on drives mapped to host folders, memory
// blocks, program load and execute, terminate and keep resident.
#include "platform/dos_names.h"
#include "platform/machine_impl.h"
#include "platform/program_file.h"
#include "platform/temp_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace pc {

namespace {

// Serves INT 21h from host files and the machine's own tables. dos_service clears carry, then
// dispatches on AH; a failing call goes through fail, which sets carry and puts the error code in
// AX. Names pass through resolve, which turns a drive into a host folder and may call the
// program's critical-error handler. do_exec runs a program as a nested call, and terminate ends it
// by throwing ProgramExit for do_exec to catch. current_psp links a running program to its open
// files and memory block.
constexpr std::uint16_t kTopSeg = kMemoryTopSeg;
// Handles 0 to 4 are the standard devices and have no entry in use in the file table.
constexpr int kFirstHandle = 5;
// Ends the loop in resolve when a handler keeps answering Retry and the drive stays empty.
constexpr int kMaxRetries = 16;

constexpr auto& kTag = kProgramTag;  // program files: see program_file.h
constexpr std::size_t kTagAt = kProgramTagAt;
constexpr std::size_t kNameAt = kProgramNameAt;
constexpr std::size_t kMaxName = kMaxProgramName;

void fail(Regs& r, std::uint16_t code) {
    r.carry = true;
    r.ax = code;
}

// Opens the file a created file is written into until it is closed: beside
// its place, under a name that is no DOS name (so no program can open it
// meanwhile), holding this process's id and a random part, created
// exclusively: another process or machine writing the same file at the same
// moment has a file of its own, and a file another user put in the folder
// is never written. A file replaced keeps its permission bits.
std::FILE* temp_file_open(const std::string& final_path, const std::string& replaced, std::string& temp_path) {
    const std::filesystem::path p(final_path);
    return temp_file_create(p.parent_path().string(), "." + p.filename().string() + "." + std::to_string(getpid()) + ".",
                            ".vrk-new", replaced, temp_path);
}

// Whether the host's permission bits deny a file or folder's owner `what`.
// Decided by the bits alone, so that it holds for every user, the
// superuser too.
bool denied(const std::string& host_path, std::filesystem::perms what) {
    std::error_code ec;
    auto perms = std::filesystem::status(host_path, ec).permissions();
    return !ec && (perms & what) == std::filesystem::perms::none;
}

// A file or folder the host says may not be written, and one it says may
// not be read.
bool read_only(const std::string& host_path) { return denied(host_path, std::filesystem::perms::owner_write); }
bool unreadable(const std::string& host_path) { return denied(host_path, std::filesystem::perms::owner_read); }

std::string errno_text() { return std::strerror(errno); }

}  // namespace

void Machine::Impl::not_saved(const std::string& host_path, const std::string& why) const {
    std::fprintf(stderr, "%s: could not save %s (%s); any earlier file of that name is kept\n",
                 cfg.message_name.c_str(), host_path.c_str(), why.c_str());
}

// A DOS name as the host's lines show it: the host file, or where it would
// go; a name that is no file of a folder is shown inside the game folder.
std::string Machine::Impl::path_shown(const std::string& dos_name, const DosResolved& res) const {
    if (!res.new_path.empty()) return res.new_path;
    if (!res.taken_path.empty()) return res.taken_path;
    return (std::filesystem::path(drive_folder[2]) / dos_name_shown(dos_name)).string();
}

void Machine::report_not_saved(const std::string& dos_name, const std::string& why) {
    impl_->not_saved(impl_->path_shown(dos_name), why);
}

void Machine::report_saved_without(const std::string& saved_dos_name, const std::string& unsaved_dos_name,
                                   const std::string& unsaved_holds) {
    std::fprintf(stderr, "%s: saved %s, but not %s: %s\n", impl_->cfg.message_name.c_str(),
                 impl_->path_shown(saved_dos_name).c_str(), impl_->path_shown(unsaved_dos_name).c_str(),
                 unsaved_holds.c_str());
}

const std::string& Machine::last_open_refusal() const { return impl_->open_refusal; }

// Create: the file goes to a temporary file beside its place; the old file
// of that name (if any) stays untouched until the close puts the new one in.
// Every refusal is a save that did not happen, and says so.
void Machine::Impl::create_file(Regs& r, const std::string& dos_name, const DosResolved& res, OpenFile& of) {
    if (res.error || res.new_path.empty()) {  // a name DOS refuses, or a folder or link has it
        not_saved(path_shown(dos_name, res), res.refusal);
        return fail(r, res.error ? res.error : 5);
    }
    const std::string folder = std::filesystem::path(res.new_path).parent_path().string();
    if (!res.host_path.empty() && read_only(res.host_path)) {
        not_saved(res.host_path, "the file is read-only");
        return fail(r, 5);
    }
    if (read_only(folder)) {
        not_saved(res.new_path, "the folder is read-only");
        return fail(r, 5);
    }
    of.final_path = res.new_path;
    of.f = temp_file_open(res.new_path, res.host_path, of.temp_path);
    if (!of.f) {
        not_saved(of.final_path, errno_text());
        return fail(r, 5);
    }
    of.can_read = of.can_write = true;
}

// Open: a file the host may not write is a file on a write-protected disk.
// The open succeeds and reads work; each write through the handle fails
// with access denied. One it may not read does not open. Each refusal
// keeps its reason, for a program that tells the user of it; one for what
// DOS has no word for (a link, a special file, a folder that cannot be
// listed), which a program would take for a missing file, is also told in
// a line, once for each path.
void Machine::Impl::open_file(Regs& r, const DosResolved& res, OpenFile& of) {
    const int mode = r.al() & 7;
    auto refuse = [&](std::uint16_t code, const std::string& why) {
        open_refusal = why;
        fail(r, code);
    };
    open_refusal.clear();
    if (res.host_only && told_opens.insert(res.taken_path).second)
        std::fprintf(stderr, "%s: cannot open %s (%s)\n", cfg.message_name.c_str(), res.taken_path.c_str(),
                     res.refusal.c_str());
    if (res.error) return refuse(res.error, res.refusal);
    if (mode > 2) return refuse(0x0C, "not an access mode DOS takes");
    if (res.host_path.empty()) return refuse(2, res.taken_path.empty() ? "the file is missing" : res.refusal);
    if (unreadable(res.host_path)) return refuse(5, "the file is not readable");
    bool writable = mode != 0 && !read_only(res.host_path);
    if (writable) {
        of.f = std::fopen(res.host_path.c_str(), "r+b");
        writable = of.f != nullptr;
    }
    if (!of.f) of.f = std::fopen(res.host_path.c_str(), "rb");
    if (!of.f) return refuse(5, errno_text());
    of.can_read = mode != 1;
    of.can_write = writable;
}

// A write of n bytes at the file position; the count written. A short
// count (full disk, host error) marks a created file as failed.
std::size_t Machine::Impl::write_file(OpenFile& of, const std::uint8_t* data, std::size_t n) {
    const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(n, cfg.disk_free_bytes));
    errno = 0;
    std::size_t done = std::fwrite(data, 1, room, of.f);
    if (std::fflush(of.f) != 0) done = 0;
    if (cfg.disk_free_bytes != ~std::uint64_t{0}) {
        cfg.disk_free_bytes -= done;
        of.bytes_written += done;
    }
    if (done < n && !of.write_failed) {
        of.write_failed = true;
        of.failure = done == room && room < n ? "the disk is full" : errno ? errno_text() : "a write failed";
    }
    return done;
}

// Closes a handle's file. A created file is put in place when `commit` and
// every write succeeded; otherwise it is discarded and the old file stays.
bool Machine::Impl::close_file(OpenFile& of, bool commit) {
    errno = 0;
    bool ok = std::fclose(of.f) == 0;
    if (!ok && of.failure.empty()) of.failure = errno ? errno_text() : "the close failed";
    bool kept = true;
    if (!of.temp_path.empty()) {
        std::error_code ec;
        if (commit && ok && !of.write_failed) {
            std::filesystem::rename(of.temp_path, of.final_path, ec);
            if (ec) {
                kept = false;
                of.failure = ec.message();
            }
        } else {
            kept = false;
        }
        if (!kept) {
            std::filesystem::remove(of.temp_path, ec);
            if (cfg.disk_free_bytes != ~std::uint64_t{0}) cfg.disk_free_bytes += of.bytes_written;
            if (commit) not_saved(of.final_path, of.failure.empty() ? "not written whole" : of.failure);
        }
    }
    of = OpenFile{};
    return ok && kept;
}

std::vector<std::uint8_t> program_file_bytes(const std::string& program_name, std::uint16_t memory_paras) {
    std::vector<std::uint8_t> img(kProgramFileBytes, 0);
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        img[at] = static_cast<std::uint8_t>(v & 0xFF);
        img[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    img[0] = 'M';
    img[1] = 'Z';
    put16(0x02, kProgramFileBytes % 512);  // bytes in the last page
    put16(0x04, 1);                        // pages
    put16(0x08, kProgramFileBytes / 16);   // header paragraphs: the whole file
    put16(0x0A, static_cast<std::uint16_t>(std::max<std::uint16_t>(memory_paras, 0x10) - 0x10));  // past the PSP
    put16(0x0C, 0xFFFF);
    put16(0x18, 0x1C);  // no relocations
    std::copy(kTag, kTag + sizeof kTag, img.begin() + kTagAt);
    std::copy(program_name.begin(), program_name.begin() + static_cast<std::ptrdiff_t>(std::min(program_name.size(), kMaxName)),
              img.begin() + kNameAt);
    return img;
}

std::string program_file_program(const std::vector<std::uint8_t>& f) {
    if (f.size() <= kNameAt || f[0] != 'M' || f[1] != 'Z' ||
        !std::equal(kTag, kTag + sizeof kTag, f.begin() + kTagAt))
        return "";
    const auto name_end = std::find(f.begin() + kNameAt, f.end(), 0);
    if (name_end == f.end()) return "";
    return std::string(f.begin() + kNameAt, name_end);
}

bool program_file_cut_short(const std::vector<std::uint8_t>& f, const std::vector<std::uint8_t>& whole) {
    if (f.size() >= whole.size()) return false;
    for (std::size_t i = 0; i < f.size(); ++i)
        if (f[i] != whole[i] && !(i >= 2 && i < kTagAt && f[i] == 0)) return false;
    return true;
}

bool write_program_file(const std::string& folder, const std::string& file_name, const std::string& program_name,
                        std::uint16_t memory_paras) {
    DosName n;
    if (parse_dos_path(file_name, 0, n) != NameStatus::ok || n.drive != 2) return false;
    if (program_name.empty() || program_name.size() > kMaxName) return false;
    const std::vector<std::uint8_t> img = program_file_bytes(program_name, memory_paras);
    const HostEntry e = find_host_entry(folder, n.name);
    if (!e.taken.empty() || !e.failure.empty()) return false;
    const std::string path = e.file.empty() ? (std::filesystem::path(folder) / n.name).string() : e.file;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(img.data(), 1, img.size(), f) == img.size();
    return std::fclose(f) == 0 && ok;
}

// Asks the critical-error handler at vector 24h about a drive that is not
// ready. True when it answered Retry; Abort ends the running program.
bool Machine::Impl::critical_error(int drive) {
    Regs r;
    r.ax = static_cast<std::uint16_t>(drive & 0xFF);  // AH 0: disk read error, AL the drive
    r.di = 0x0002;                                     // drive not ready
    FarAddr h = m.vector(0x24);
    if (!call_far(h, r)) return false;
    switch (r.al()) {
        case 1: return true;
        case 2:
            // terminate throws, so the return below is reached only when no program is running.
            if (exec_depth > 0) terminate(0, false, 0);
            return false;
        default: return false;  // Ignore and Fail: the call fails
    }
}

DosResolved Machine::Impl::resolve(const std::string& dos_path) {
    Impl& i = *this;
    DosResolved res;
    DosName n;
    int floppies = std::clamp(i.cfg.floppy_drives, 0, 2);
    const NameStatus status = parse_dos_path(dos_path, floppies, n);
    if (status != NameStatus::ok) {
        res.error = 2;  // a name that could leave the folder does not exist
        res.refusal = status == NameStatus::device ? n.name.substr(0, n.name.find('.')) + " is a DOS device"
                      : status == NameStatus::no_drive ? "the machine has no such drive"
                                                       : "not a file name DOS takes";
        return res;
    }
    for (int tries = 0; i.drive_folder[n.drive].empty(); ++tries) {
        if (n.drive == 2) {
            res.error = 2;
            res.refusal = "the drive has no folder";
            return res;
        }
        if (tries >= kMaxRetries || !i.critical_error(n.drive)) {
            res.error = 0x15;  // drive not ready
            res.refusal = "the drive is not ready";
            return res;
        }
    }
    const std::string& folder = i.drive_folder[n.drive];
    const HostEntry e = find_host_entry(folder, n.name);
    if (!e.failure.empty()) {  // nothing is known of the name: no file to open, none to create
        res.error = 5;
        res.taken_path = (std::filesystem::path(folder) / n.name).string();
        res.refusal = "the folder cannot be listed: " + e.failure;
        res.host_only = true;
    } else if (!e.taken.empty()) {
        res.taken_path = e.taken;
        res.refusal = e.taken_why;
        res.host_only = e.link_or_special;
    } else {
        res.host_path = e.file;
        res.new_path = e.file.empty() ? (std::filesystem::path(folder) / n.name).string() : e.file;
    }
    return res;
}

Machine::RefusedLoad Machine::Impl::refused(const std::string& dos_path) const {
    Machine::RefusedLoad r{running_file, dos_path, drive_folder[2], load_error, 'C', load_refusal};
    DosName n;
    if (parse_dos_path(dos_path, std::clamp(cfg.floppy_drives, 0, 2), n) == NameStatus::ok) {
        r.file = n.name;
        r.folder = drive_folder[n.drive];
        r.drive = static_cast<char>('A' + n.drive);
        if (r.folder.empty()) r.folder = std::string(1, static_cast<char>('A' + n.drive)) + ":";
    }
    return r;
}

namespace {

// Thrown out of a load nested too deep; each program of the nesting ends.
struct NestedTooDeep {};

}  // namespace

bool Machine::Impl::do_exec(const std::string& path) {
    if (exec_depth >= kMaxNestedPrograms) {
        std::fprintf(stderr, "%s: %s stopped: loads nested too deep (%d programs running one inside another)\n",
                     cfg.message_name.c_str(), running_file.c_str(), exec_depth);
        note_stopped();
        throw NestedTooDeep{};
    }
    ProgramImage img;
    std::uint16_t seg = 0;
    load_error = program_file_read(path, img);
    if (load_error == 0) load_error = program_block_alloc(img, seg);
    if (load_error != 0) return false;
    ProgramEntry program = program_place(img, seg);

    std::string parent_file = running_file;
    running_file = path;
    FarAddr saved22 = m.vector(0x22), saved23 = m.vector(0x23), saved24 = m.vector(0x24);
    std::uint16_t parent = current_psp;
    current_psp = seg;
    ++exec_depth;
    ProgramExit end;
    struct Depth {
        Impl& i;
        std::uint16_t parent;
        std::string parent_file;
        ~Depth() {
            --i.exec_depth;
            i.current_psp = parent;
            i.running_file = parent_file;
        }
    } depth{*this, parent, parent_file};
    bool nested_too_deep = false;
    try {
        program(m);
    } catch (const ProgramExit& e) {
        end = e;
    } catch (const NestedTooDeep&) {
        nested_too_deep = true;
    }
    if (!end.resident) {
        for (OpenFile& of : files)
            if (of.f && of.owner == seg) close_file(of, true);  // DOS closes what a program left open
        blocks.erase(std::remove_if(blocks.begin(), blocks.end(), [&](const MemBlock& bl) { return bl.seg == seg; }),
                     blocks.end());
    }
    m.set_vector(0x22, saved22);
    m.set_vector(0x23, saved23);
    m.set_vector(0x24, saved24);
    exit_code = static_cast<std::uint16_t>((end.resident ? 0x300 : 0) | (end.code & 0xFF));
    if (nested_too_deep && exec_depth > 1) throw NestedTooDeep{};  // the program that loaded this one ends too
    return true;
}

// Does not return, so callers need no break after it. A resident block can only shrink, and not
// below the 10h paragraphs of the program segment prefix: from a block of 100h, a request for 4
// keeps 10h and one for 200h keeps 100h.
void Machine::Impl::terminate(int code, bool resident, std::uint16_t keep_paras) {
    if (resident) {
        for (MemBlock& bl : blocks)
            if (bl.seg == current_psp) {
                bl.paras = std::clamp<std::uint16_t>(keep_paras, 0x10, bl.paras);
                bl.resident = true;
            }
    }
    throw ProgramExit{code & 0xFF, resident};
}

void Machine::Impl::dos_service(Regs& r) {
    r.carry = false;
    switch (r.ah()) {
        case 0x19:  // current drive: C:
            r.set_al(2);
            break;
        case 0x25:
            m.set_vector(r.al(), FarAddr{r.ds, r.dx});
            break;
        case 0x30:
            r.ax = 0x1403;  // version 3.20
            r.bx = 0;
            r.cx = 0;
            break;
        case 0x31:
            terminate(r.al(), true, r.dx);
        case 0x35: {
            FarAddr a = m.vector(r.al());
            r.es = a.seg;
            r.bx = a.off;
            break;
        }
        case 0x3C: case 0x3D: {
            std::string name = read_asciiz(r.ds, r.dx, 128);
            int h = kFirstHandle;
            while (h < static_cast<int>(files.size()) && files[h].f) ++h;
            if (h == static_cast<int>(files.size())) {
                if (r.ah() == 0x3D) open_refusal = "too many files are open";
                return fail(r, 4);
            }
            DosResolved res = resolve(name);
            OpenFile of;
            of.owner = current_psp;
            if (r.ah() == 0x3C)
                create_file(r, name, res, of);
            else
                open_file(r, res, of);
            if (r.carry) return;
            files[h] = of;
            r.ax = static_cast<std::uint16_t>(h);
            break;
        }
        case 0x3E:
            if (r.bx < kFirstHandle || r.bx >= files.size() || !files[r.bx].f) {
                if (r.bx < kFirstHandle) break;
                return fail(r, 6);
            }
            if (!close_file(files[r.bx], true)) return fail(r, 5);
            break;
        case 0x3F: case 0x40: {
            bool write = r.ah() == 0x40;
            if (r.bx < kFirstHandle) {  // standard devices: nothing to read, output dropped
                r.ax = write ? r.cx : 0;
                break;
            }
            if (r.bx >= files.size() || !files[r.bx].f) return fail(r, 6);
            OpenFile& of = files[r.bx];
            if (write ? !of.can_write : !of.can_read) return fail(r, 5);
            std::vector<std::uint8_t> buf(r.cx);
            std::uint32_t lin = linear(r.ds, r.dx);
            std::size_t n;
            std::fseek(of.f, 0, SEEK_CUR);  // switching between reading and writing
            if (write) {
                copy_out(lin, buf.data(), buf.size());
                n = write_file(of, buf.data(), buf.size());
            } else {
                n = std::fread(buf.data(), 1, buf.size(), of.f);
                copy_in(lin, buf.data(), n);
            }
            r.ax = static_cast<std::uint16_t>(n);
            break;
        }
        case 0x42: {
            if (r.bx < kFirstHandle || r.bx >= files.size() || !files[r.bx].f) return fail(r, 6);
            int whence = r.al() == 0 ? SEEK_SET : r.al() == 1 ? SEEK_CUR : r.al() == 2 ? SEEK_END : -1;
            if (whence < 0) return fail(r, 1);
            long off = static_cast<long>((static_cast<std::uint32_t>(r.cx) << 16) | r.dx);
            if (whence != SEEK_SET) off = static_cast<std::int32_t>(off);
            if (std::fseek(files[r.bx].f, off, whence) != 0) return fail(r, 0x19);
            long pos = std::ftell(files[r.bx].f);
            r.ax = static_cast<std::uint16_t>(pos & 0xFFFF);
            r.dx = static_cast<std::uint16_t>((pos >> 16) & 0xFFFF);
            break;
        }
        case 0x4A: {
            auto it = std::find_if(blocks.begin(), blocks.end(), [&](const MemBlock& bl) { return bl.seg == r.es; });
            if (it == blocks.end()) return fail(r, 9);
            std::uint16_t limit = kTopSeg;
            for (const MemBlock& bl : blocks)
                if (bl.seg > it->seg) limit = std::min(limit, bl.seg);
            std::uint16_t avail = static_cast<std::uint16_t>(limit - it->seg);
            if (r.bx > avail) {
                r.bx = avail;
                return fail(r, 8);
            }
            it->paras = r.bx;
            break;
        }
        case 0x4B: {
            if (r.al() != 0) return fail(r, 1);
            std::string name = read_asciiz(r.ds, r.dx, 128);
            if (!do_exec(name)) {
                if (!refused_load) refused_load = refused(name);
                return fail(r, load_error);
            }
            break;
        }
        case 0x4C:
            terminate(r.al(), false, 0);
        case 0x4D:
            r.ax = exit_code;
            break;
        default:
            warn_service(0x21, r.ah());
            break;
    }
}

}  // namespace pc
