// The window's sound path: latency and underruns over a minute of play.
#pragma once

#include <filesystem>

#include "host/build_info.h"

void bench_audio(const host::BuildInfo& build, const std::filesystem::path& tmp);
