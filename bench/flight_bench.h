// Flights through the real menus: frames per host second, the cost of a
// frame's steps, memory.
#pragma once

#include <filesystem>

#include "host/build_info.h"

void bench_flights(const host::BuildInfo& build, const std::filesystem::path& tmp);
