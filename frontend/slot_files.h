// Slot files and their screens: the DOS file helpers, the two slot lists and
// the four slot screens with the name editor.
#pragma once

#include <cstdint>

#include "core/game_state.h"

// --- DOS file work (frontend/slot_dos.cpp) -----------------------------------
// The transfer area in the game program's own memory through which every
// DOS read and write passes, and the place of the name handed to DOS.
inline constexpr std::uint16_t kFileBufferSeg = 0x4000;  // 64 KB
inline constexpr std::uint16_t kFileNameSeg = 0x5000;

// A slot file name DOS takes as a plain file of the game folder: an
// 8-character stem of the characters DOS accepts in a name (letters of
// either case, digits, blanks, DOS's punctuation; not all blank), ".DAT" in
// either case and the terminating 0. Any other name (a damaged list file) is
// never handed to DOS.
bool slot_name_valid(const std::uint8_t* name);

inline constexpr std::uint8_t kOpenMode = kCgaBuild ? 2 : 0;  // read and write / read only
// Open or create a file; on success file_handle holds its handle.
bool file_open(const char* name, std::uint8_t mode);
bool file_create(const char* name);
// The create of a game or demo slot file: a name slot_name_valid refuses,
// and a slot that names one of the two slot lists (its file would overwrite
// the list), are refused like a failed create, with the machine's line.
bool slot_file_create(const std::uint8_t* name);
// False when DOS reports an error: a created file was then not put in place.
bool file_close(std::uint16_t handle);
// One DOS write or read of `count` bytes with file_handle; the bytes moved.
// A read sets *failed (when given) to whether DOS reported an error.
std::uint16_t file_write_block(const void* from, std::uint16_t count);
std::uint16_t file_read_block(void* to, std::uint16_t count, bool* failed = nullptr);

// --- slot lists (frontend/slot_lists.cpp) --------------------------------------
inline constexpr char kSaveListFile[] = "SAVELIST.DAT";
inline constexpr char kDemoListFile[] = "DEMOLIST.DAT";
static_assert(sizeof kSaveListFile == 13 && sizeof kDemoListFile == 13);
bool save_list_read();
bool demo_list_read();
// True when the whole list was written and put in place; otherwise DOS
// keeps the earlier list file and has said why.
bool save_list_write();
bool demo_list_write();
// The machine's line for a save that cannot start because its list did not
// read (kSaveListFile or kDemoListFile): the list's file and DOS's reason.
void list_unread_report(const char* file);
// The machine's line for a save whose slot file was written but whose list
// (`file`) was not: the list on the disk still names the slots as before,
// `earlier` the entry it keeps for `slot` (0..4) where the save renamed it
// to `saved`.
void list_unwritten_report(const char* file, const std::uint8_t* saved, const std::uint8_t* earlier, int slot);

// --- slot screens (frontend/slot_screens.cpp, frontend/slot_name_edit.cpp) -------
inline constexpr int kSlotCancelled = -1;
// Places (CGA: screen line, byte column and half-pixel x; Hercules: pixel
// row and byte column, the cursor x a byte column too).
inline constexpr std::uint16_t kSlotFirstLine = kHerculesBuild ? 160 : 80;
inline constexpr std::uint16_t kSlotNumberColumn = kHerculesBuild ? 37 : 32;
inline constexpr std::uint16_t kSlotNameColumn = kHerculesBuild ? 40 : 35;
// A cursor x of a byte column, and the step from one letter to the next.
inline constexpr std::uint16_t kSlotXPerColumn = kHerculesBuild ? 1 : 8;
inline constexpr std::uint16_t kSlotFirstLetterX = kHerculesBuild ? 41 : 288;  // byte column 41 / 36
inline constexpr std::uint16_t kSlotLastLetterX = kSlotFirstLetterX + 7 * kSlotXPerColumn;  // 48 / 43
inline constexpr std::uint16_t kSlotCursorLines = kHerculesBuild ? 7 : 6;

// Each returns the chosen slot (0..4) or kSlotCancelled.
int game_save_menu();
int demo_save_menu();
int game_load_menu();
int demo_load_menu();
void game_slots_draw();
void demo_slots_draw();
int game_slot_choose();
int demo_slot_choose();
bool slot_name_edit(SlotList& list, int slot);  // true: confirmed with Enter
void slot_cursor_toggle(std::uint16_t x, std::uint16_t line);
void slot_letter_redraw(std::uint8_t letter);
void prompt_save_draw();
void prompt_load_draw();
void prompt_edit_draw();
