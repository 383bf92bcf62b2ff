// The resident picture program, built once for each picture: executable
// header, a jump over the picture, the picture, the installation code and
// six filler bytes.
#include <algorithm>
#include <array>

#include "data/resident_art.h"
#include "resident/resident.h"

namespace {

void put16(std::vector<std::uint8_t>& f, std::size_t at, std::uint16_t v) {
    f[at] = static_cast<std::uint8_t>(v);
    f[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// picture_install: point DS at the vector table, store the code segment (the
// load segment) and 0003h in the slot, then stay resident with the PSP and
// the image up to the last byte of the picture. The stack is moved first to
// the top of the program's minimum memory (image and extra paragraphs), so
// that what INT 27h pushes lies in the program's own block.
std::array<std::uint8_t, kResidentInstallBytes> install_code(std::uint8_t slot) {
    const auto lo = static_cast<std::uint8_t>(4 * slot);
    const auto hi = static_cast<std::uint8_t>(4 * slot + 2);
    const auto keep_lo = static_cast<std::uint8_t>(kResidentKeepBytes & 0xFF);
    const auto keep_hi = static_cast<std::uint8_t>(kResidentKeepBytes >> 8);
    return {
        0xBC, 0xF0, 0x81,                  // mov sp, 81F0h
        0x31, 0xC0,                        // xor ax, ax
        0x8E, 0xD8,                        // mov ds, ax
        0x8C, 0x0E, lo, 0x00,              // mov [slot], cs
        0xC7, 0x06, hi, 0x00, 0x03, 0x00,  // mov word [slot + 2], 0003h
        0xBA, keep_lo, keep_hi,            // mov dx, 8103h
        0xCD, 0x27,                        // int 27h
        0xF4,                              // hlt (never reached)
    };
}

}  // namespace

std::vector<std::uint8_t> resident_program_file(const std::uint8_t* picture, std::uint8_t slot) {
    std::vector<std::uint8_t> f(kResidentFileBytes, 0);
    f[0] = 'M';
    f[1] = 'Z';
    put16(f, 0x02, 96);      // bytes in the last page
    put16(f, 0x04, 65);      // 512-byte pages
    put16(f, 0x06, 0);       // relocations
    put16(f, 0x08, 4);       // header paragraphs
    put16(f, 0x0A, 29);      // minimum extra paragraphs
    put16(f, 0x0C, 0xFFFF);  // maximum extra paragraphs
    put16(f, 0x0E, 0);       // SS
    put16(f, 0x10, 0);       // SP
    put16(f, 0x12, 0);       // checksum
    put16(f, 0x14, 0);       // IP
    put16(f, 0x16, 0);       // CS
    put16(f, 0x18, 0x40);    // relocation table
    put16(f, 0x1A, 0);       // overlay
    std::uint8_t* image = f.data() + kResidentHeaderBytes;
    image[0] = 0xE9;  // jmp 8003h
    image[1] = 0x00;
    image[2] = 0x80;
    std::copy(picture, picture + kResidentPictureBytes, image + kResidentPictureOff);
    const auto code = install_code(slot);
    std::copy(code.begin(), code.end(), image + kResidentInstallOff);
    std::fill(image + kResidentInstallOff + kResidentInstallBytes, f.data() + f.size(), 0x27);
    return f;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> resident_files() {
    return {
        {kResCockpitFile, resident_program_file(resident_cockpit_picture, kCockpitSlot)},
        {kResMenuFile, resident_program_file(resident_menu_picture, kMenuSlot)},
        {kResDoneFile, resident_program_file(resident_mission_complete_picture, kDoneSlot)},
    };
}
