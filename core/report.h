// The game's state as name/value lines for the headless runner's --report.
// Each subsystem adds the fields that tests need about it.
#pragma once

#include <string>
#include <utility>
#include <vector>

using ReportLines = std::vector<std::pair<std::string, long long>>;

void game_report(ReportLines& out);  // all of the below, in this order

void core_report(ReportLines& out);
void flight_report(ReportLines& out);
void world_report(ReportLines& out);
void view_report(ReportLines& out);
void instruments_report(ReportLines& out);
void frontend_report(ReportLines& out);
void display_report(ReportLines& out);
