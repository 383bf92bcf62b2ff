// The parts of a build description both host programs share.
#include "host/build_info.h"

#include <cstring>

namespace host {

void add_slot_lists(BuildInfo& build) {
    auto slot_list = [](const char* name) {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 5; ++i) {
            bytes.insert(bytes.end(), name, name + std::strlen(name));
            bytes.push_back(0);
        }
        return bytes;
    };
    build.files.emplace_back("SAVELIST.DAT", slot_list("GAME    .DAT"));
    build.files.emplace_back("DEMOLIST.DAT", slot_list("DEMO    .DAT"));
}

}  // namespace host
