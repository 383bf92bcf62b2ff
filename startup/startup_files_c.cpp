// The loading pictures as the host puts them into the game folder.
#include "data/loading_art.h"
#include "startup/startup.h"

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> startup_c_files() {
    return {
        {"KLOAD_C.LOD", std::vector<std::uint8_t>(cga_loading_picture, cga_loading_picture + kCgaLoadingPictureBytes)},
        {"KLOAD2_C.LOD",
         std::vector<std::uint8_t>(cga_disk_prompt_picture, cga_disk_prompt_picture + kCgaLoadingPictureBytes)},
    };
}
