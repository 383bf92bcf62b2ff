// The Hercules loading pictures as the host puts them into the game folder.
#include "data/resident_art.h"
#include "startup/startup.h"

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> startup_h_files() {
    return {
        {"KLOAD_H.LOD", std::vector<std::uint8_t>(herc_loading_picture, herc_loading_picture + kResidentPictureBytes)},
        {"KLOAD2_H.LOD",
         std::vector<std::uint8_t>(herc_disk_prompt_picture, herc_disk_prompt_picture + kResidentPictureBytes)},
    };
}
