// DOS file names: a path names a file on one of the machine's drives, as an
// 8.3 name inside that drive's folder and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace pc {

struct DosName {
    int drive = 2;     // 0 A:, 1 B:, 2 C:
    std::string name;  // upper case "BASE.EXT" (or "BASE")
};

enum class NameStatus { ok, bad_name, device, no_drive };

// Parses "NAME.EXT", "X:NAME.EXT" or "X:\NAME.EXT". Letters are upper-cased;
// digits, blanks inside a part and DOS's punctuation are kept. Blanks padding
// the base or the extension are dropped ("GAME    .DAT" is GAME.DAT, "G ME
// .DAT" is "G ME.DAT"). Separators elsewhere, "." and "..", wildcards, an
// empty base and over-long parts are bad names, a device's name (CON, NUL,
// COM1, ...) with any extension is a device; a drive letter the machine has
// not got is no_drive.
NameStatus parse_dos_path(std::string_view path, int floppy_drives, DosName& out);

// What a host folder has under a DOS name (its entries compared ignoring
// case): a plain file, or an entry that is none (a folder, a link, a device
// or a FIFO), which nothing may be created over either, or nothing. A
// folder that cannot be listed leaves all of that unknown.
struct HostEntry {
    std::string file;     // the plain file's path
    std::string taken;    // the path of an entry of that name that is no plain file
    std::string taken_why;  // what that entry is: "a folder has that name", "a link has that name", ...
    bool link_or_special = false;  // the entry is no folder: a link, a device or a FIFO
    std::string failure;  // when the folder could not be listed, the system's reason
};
HostEntry find_host_entry(const std::string& folder, const std::string& name);

// A DOS name as a message shows it: upper case, the blanks padding the base
// and the extension dropped (unless the base is all blanks), each
// unprintable byte as \xHH.
std::string dos_name_shown(std::string_view path);

}  // namespace pc
