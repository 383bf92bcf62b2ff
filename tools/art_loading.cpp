// The CGA start-up programs' two loading pictures: the picture shown while
// the game loads and the one asking for the game disk, each drawn from its
// script and written as the raw screen that the picture files hold.
#include "art_tools.h"

namespace art {

void write_loading(const std::string& dir, std::ostream& os) {
    os << "// Generated from data/art by the art converter. Do not edit.\n"
          "#include \"data/loading_art.h\"\n\n";
    auto emit = [&](const char* decl, const char* script) {
        std::vector<std::uint8_t> bytes = screen_image_bytes(dir, script);
        if (bytes.size() != 16384) fail(script, "screen image is not 16384 bytes");
        emit_array(os, decl, bytes);
    };
    emit("const std::uint8_t cga_loading_picture[kCgaLoadingPictureBytes]", "loading.draw");
    emit("const std::uint8_t cga_disk_prompt_picture[kCgaLoadingPictureBytes]", "disk_prompt.draw");
}

}  // namespace art
