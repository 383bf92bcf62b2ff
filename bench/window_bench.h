// The window's processor time and memory at the original pace.
#pragma once

#include <filesystem>

#include "host/build_info.h"

void bench_window(const host::BuildInfo& build, const std::filesystem::path& tmp);
