// Screenshots of the machine's screen: the 4:3 picture the window shows
// (320*scale x 240*scale), or the adapter's raw pixels.
#pragma once

#include <string>

#include "platform/machine.h"

namespace host {

bool save_screenshot(const pc::Machine& m, const std::string& path, bool native, int scale, std::string& error);

}  // namespace host
