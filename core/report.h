// The game's state as name/value lines for the headless runner's --report.
// Each subsystem adds the fields that tests need about it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using ReportLines = std::vector<std::pair<std::string, long long>>;

void game_report(ReportLines& out);  // all of the below, in this order

// The data segment's first 65535 bytes, as a saved game holds them (--dump).
std::vector<std::uint8_t> game_image();

void core_report(ReportLines& out);
void flight_report(ReportLines& out);
void world_report(ReportLines& out);
void view_report(ReportLines& out);
void instruments_report(ReportLines& out);
void frontend_report(ReportLines& out);
void display_report(ReportLines& out);
