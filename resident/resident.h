// The resident picture programs of the Hercules build: RES_COCK.EXE (the
// cockpit), RES_MENU.EXE (the start-menu screen) and RES_DONE.EXE (the
// mission-complete screen). One program built three times: a real DOS
// executable that holds its picture, writes the picture's address into its
// picture slot (interrupt vector 17h, 18h or 19h, used as data: segment
// first, then offset 0003h) and stays resident through INT 27h. They differ
// only in the picture and the slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline constexpr char kResCockpitFile[] = "RES_COCK.EXE";
inline constexpr char kResMenuFile[] = "RES_MENU.EXE";
inline constexpr char kResDoneFile[] = "RES_DONE.EXE";

inline constexpr std::uint8_t kCockpitSlot = 0x17;
inline constexpr std::uint8_t kMenuSlot = 0x18;
inline constexpr std::uint8_t kDoneSlot = 0x19;

inline constexpr std::size_t kResidentFileBytes = 32864;
inline constexpr std::size_t kResidentHeaderBytes = 64;
inline constexpr std::uint16_t kResidentPictureOff = 0x0003;   // in the load image
inline constexpr std::uint16_t kResidentInstallOff = 0x8003;  // picture_install
inline constexpr std::size_t kResidentInstallBytes = 23;
// What INT 27h keeps: the PSP and the image up to the picture's last byte.
inline constexpr std::uint16_t kResidentKeepBytes = 0x100 + kResidentInstallOff;

// The program file holding `picture` (32768 bytes) for picture slot `slot`.
std::vector<std::uint8_t> resident_program_file(const std::uint8_t* picture, std::uint8_t slot);

// The three program files as the host writes them into the game folder
// when they are absent: 8.3 name and bytes.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> resident_files();
