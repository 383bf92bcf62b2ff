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

// The host path of an existing regular file in `folder` whose name equals
// `name` ignoring case; empty when there is none. `taken` (when given) is set
// when an entry of that name exists but is no plain file (a folder or a
// link), so that nothing may be created under that name either, and
// `taken_path` (when given) to that entry's path.
std::string find_host_file(const std::string& folder, const std::string& name, bool* taken = nullptr,
                           std::string* taken_path = nullptr);

// A DOS name as a message shows it: upper case, the blanks padding the base
// and the extension dropped (unless the base is all blanks), each
// unprintable byte as \xHH.
std::string dos_name_shown(std::string_view path);

}  // namespace pc
