// The file a write goes into before it replaces a file of a host folder
// (renamed into place when complete): one the process creates for itself,
// under a name nobody else can guess or take.
#pragma once

#include <cstdio>
#include <string>

namespace pc {

// Creates `folder`/`start` + 16 random hex digits + `end` exclusively
// (never through a link, never over anything already there; another name
// is drawn when one is taken) and opens it for reading and writing. Its
// permission bits are those of `replaced` when that is a plain file (a file
// replaced keeps them), else 0666 less the umask, as a new file gets. On
// failure nullptr, with errno set and `temp_path` empty.
std::FILE* temp_file_create(const std::string& folder, const std::string& start, const std::string& end,
                            const std::string& replaced, std::string& temp_path);

}  // namespace pc
