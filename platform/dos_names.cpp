/*
 * Turns a DOS path into a drive index and an upper-case 8.3 name, and looks such a name up in a
 * host folder. The lookup upper-cases each host name but takes the wanted name as given, so
 * callers have to pass it in the form parse_dos_path produces. Nothing is kept between calls;
 * refusals come back as a status or a filled field. The text for messages is built separately and
 * checks nothing, so a refused path can be shown too.
 */
#include "platform/dos_names.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace pc {

namespace {

// The characters DOS takes in a file name besides letters and digits. A
// blank is allowed inside a name; trailing blanks are the padding of the
// 8.3 fields and are dropped.
bool allowed_char(char c) {
    // The cast keeps negative char values away from isalnum, where they would be undefined
    // behaviour; the 80h limit then refuses letters a locale may add above ASCII.
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) return u < 0x80;
    switch (c) {
        case ' ': case '!': case '#': case '$': case '%': case '&': case '\'': case '(':
        case ')': case '-': case '@': case '^': case '_': case '`': case '{':
        case '}': case '~':
            return true;
        default:
            return false;
    }
}

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool is_device(const std::string& base) {
    static const char* const kDevices[] = {"CON", "NUL", "PRN", "AUX", "CLOCK$"};
    for (const char* d : kDevices)
        if (base == d) return true;
    // The digits 0 to 9 all count, so COM0 is a device, while COM10 has five characters and stays
    // an ordinary name.
    if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
        base[3] >= '0' && base[3] <= '9')
        return true;
    return false;
}

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

NameStatus parse_dos_path(std::string_view path, int floppy_drives, DosName& out) {
    out = DosName{};
    if (path.size() >= 2 && path[1] == ':') {
        char d = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        if (d < 'A' || d > 'Z') return NameStatus::bad_name;
        int idx = d - 'A';
        // C: is accepted whatever the floppy count. With floppy_drives at 1, A: passes and B: ends
        // in no_drive, as D: to Z: do.
        if (idx == 2) {
            out.drive = 2;
        } else if (idx < 2 && idx < floppy_drives) {
            out.drive = idx;
        } else {
            return NameStatus::no_drive;
        }
        path.remove_prefix(2);
        if (!path.empty() && (path[0] == '\\' || path[0] == '/')) path.remove_prefix(1);  // root
    }
    // The first dot splits the name, so a second one lands in the extension, where allowed_char
    // refuses it. The backslash of \GAME.DAT, given without a drive letter, stays in the base and
    // fails the same way.
    std::size_t dot = path.find('.');
    std::string_view base = path.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    base = trim_blanks(base);
    ext = trim_blanks(ext);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return NameStatus::bad_name;
    for (char c : base)
        if (!allowed_char(c)) return NameStatus::bad_name;
    for (char c : ext)
        if (!allowed_char(c)) return NameStatus::bad_name;
    std::string ub = upper(base);
    out.name = ub;
    if (!ext.empty()) out.name += "." + upper(ext);
    // The name is filled in for a device too, so callers must go by the status.
    return is_device(ub) ? NameStatus::device : NameStatus::ok;
}

HostEntry find_host_entry(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    HostEntry found;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    // An error in opening or stepping through the folder leaves ec set, which ends the loop and is
    // reported below, so an unreadable folder can be told from a missing name.
    for (; !ec && it != end; it.increment(ec)) {
        std::string fn = it->path().filename().string();
        if (upper(fn) != name) continue;
        // Only plain files of the folder itself; a link could lead outside it.
        const auto st = fs::symlink_status(it->path(), ec);
        if (ec) break;
        if (fs::is_regular_file(st)) {
            found.file = it->path().string();
        } else {
            found.taken = it->path().string();
            found.link_or_special = !fs::is_directory(st);
            found.taken_why = fs::is_directory(st) ? "a folder has that name"
                              : fs::is_symlink(st) ? "a link has that name"
                                                   : "a special file has that name";
        }
        return found;
    }
    if (ec) found.failure = ec.message();
    return found;
}

std::string dos_name_shown(std::string_view path) {
    const std::size_t dot = path.find('.');
    std::string_view base = path.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : trim_blanks(path.substr(dot));
    if (!trim_blanks(base).empty()) base = trim_blanks(base);
    std::string shown;
    for (char c : upper(base) + upper(ext)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            shown += c;
        } else {
            // Room for the backslash, the x, two digits and the terminating zero: byte 0Ah becomes
            // \x0A.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            shown += hex;
        }
    }
    return shown;
}

}  // namespace pc
