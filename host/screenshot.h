// Screenshots of the machine's screen: the 4:3 picture the window shows
// (320*scale x 240*scale), or the adapter's raw pixels.
#pragma once

#include <string>

#include "platform/machine.h"

namespace host {

// phosphor: the monochrome monitor's colour (host/phosphor.h), 0 for colour.
bool save_screenshot(const pc::Machine& m, const std::string& path, bool native, int scale, std::string& error,
                     std::uint32_t phosphor = 0);

}  // namespace host
