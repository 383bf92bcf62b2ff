// Briefing texts; leading and trailing blanks are part of each line.
#include "frontend/mission_texts.h"

// Entry order follows the case numbers in goal_met, so a text and its test must change together:
// entry 1 asks for two MIGs and case 1 needs aircraft >= 2. The numbers after each text are CGA
// line and column, then Hercules row and column. line_count bounds the usable lines, since
// two-line briefings end in a null text. In entry 6, the seven blanks after FLY must stay wide
// enough for the five-digit distance.
const MissionBriefing mission_briefings[7] = {
    {2, {{" TANK SQUADRON REPORTED TO THE", 25, 23, 40, 28},
         {"NORTH EAST FIND AND DESTROY THEM", 33, 23, 50, 28},
         {nullptr, 0, 0, 0, 0}}},
    {3, {{"THREE MIGS INVITE YOU TO A PARTY", 22, 23, 40, 28},
         {"    TAKE OUT TWO OF THEM        ", 30, 23, 50, 28},
         {"         DONT BE LATE           ", 38, 23, 60, 28}}},
    {2, {{"     DESTROY THE THREE SAMS     ", 25, 23, 40, 28},
         {"       TO THE SOUTH EAST        ", 33, 23, 50, 28},
         {nullptr, 0, 0, 0, 0}}},
    {3, {{"FLY NORTH EAST TO A LANDING SIGHT", 22, 23, 40, 28},
         {"BUT BEFORE YOU LAND DESTROY THE", 30, 23, 50, 28},
         {"THREATENING SAM SITE NEARBY      ", 38, 23, 60, 28}}},
    {3, {{"CLEAR THE ENTIRE FOFTRAK BLOCK OF", 22, 22, 40, 27},
         {"ENEMY FORCES BUT IF YOU GO OUTSIDE ", 30, 22, 50, 27},
         {"THEY WILL BE QUICK TO MOVE IN AGAIN", 38, 22, 60, 27}}},
    {3, {{" DESTROY THREE MIGS WITHOUT USING", 22, 23, 40, 28},
         {"   ANY MISSILES CHAFF OR FLARES  ", 30, 23, 50, 28},
         {"                                ", 38, 23, 60, 28}}},
    {3, {{"FLY       MILES NORTH EAST SEEK OUT", 22, 21, 40, 27},
         {"    AND DESTROY THE ENEMY BASE   ", 30, 23, 50, 28},
         {"BUT WATCH YOUR FUEL AND HOME BASE", 38, 23, 60, 28}}},
};
