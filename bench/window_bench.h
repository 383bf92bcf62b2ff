// The window's processor time and memory at the original pace.
#pragma once

#include <filesystem>

#include "host/build_info.h"

// What became of the window benchmark: measured, skipped for want of a
// display (its line says so), or a window that did not run.
enum class WindowBench { ran, no_display, failed };

WindowBench bench_window(const host::BuildInfo& build, const std::filesystem::path& tmp);
