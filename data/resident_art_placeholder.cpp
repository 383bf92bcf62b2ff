// Blank resident pictures for the Hercules build until their converter is in
// the tree, and an empty cockpit frame.
#include "data/resident_art.h"

const std::uint8_t resident_cockpit_picture[kResidentPictureBytes] = {};
const std::uint8_t resident_menu_picture[kResidentPictureBytes] = {};
const std::uint8_t resident_mission_complete_picture[kResidentPictureBytes] = {};
const std::uint8_t herc_loading_picture[kResidentPictureBytes] = {};
const std::uint8_t herc_disk_prompt_picture[kResidentPictureBytes] = {};
const CockpitFrameOp herc_cockpit_frame_list[1] = {{0, 0xFF, 0}};
const std::size_t herc_cockpit_frame_ops = 0;
