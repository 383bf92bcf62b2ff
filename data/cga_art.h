// The art of the CGA build: pictures, sprite sets, icons, glyphs and masks,
// converted at build time from the text-art sources in data/ by tools/.
//
// Every array is constant and laid out byte for byte in the form the CGA
// display back-end uses (its operations copy it into video memory, into the
// data segment or into the machine's memory blocks as they need).
//
// Pixel bytes everywhere: 2 bits a pixel, 4 pixels a byte, leftmost pixel in
// bits 7-6, rightmost in bits 1-0. Colours: 0 black, 1 cyan, 2 red (brown
// with the EGA flight palette), 3 light grey.
#pragma once

#include <cstddef>
#include <cstdint>

// --- full-screen pictures (CgaPicture) ---------------------------------------
// 16000 bytes each: two banks of 8000 bytes (100 lines of 80 bytes, bank line
// k at offset 80 * k). Bank order as each picture is shown:
//   cga_menu_picture              odd lines first, then even lines
//   cga_mission_complete_picture  odd lines first, then even lines
//   cga_cockpit_picture           even lines first, then odd lines
//   cga_mission_select_picture    odd lines first, then even lines
// Menu picture: title box lines 14..45, byte columns 22..57 (black); nine
// buttons in three rows of three. Cockpit picture: screen lines 0..109 hold the
// canopy frame (zero wherever overlay_mask is 0xFF), lines 110..199 the panel;
// map window lines 121..185, byte columns 24..55 all black.
inline constexpr std::size_t kCgaPictureBytes = 16000;
inline constexpr std::size_t kCgaPictureBankBytes = 8000;
extern const std::uint8_t cga_menu_picture[kCgaPictureBytes];
extern const std::uint8_t cga_mission_complete_picture[kCgaPictureBytes];
extern const std::uint8_t cga_cockpit_picture[kCgaPictureBytes];
extern const std::uint8_t cga_mission_select_picture[kCgaPictureBytes];

// --- canopy overlay ------------------------------------------------------------
// overlay_mask: 8800 bytes, two banks of 55 lines x 80 bytes: first the even
// view lines 0, 2 .. 108, then the odd view lines 1, 3 .. 109. One AND mask
// byte per view byte: 0xFF where the view shows through, 0x00 under the
// canopy frame / head-up frame, per-pixel 00/11 bit pairs at the edges.
// Invariant: (picture byte AND mask byte) == 0 for the first 55 bank lines of
// each bank of cga_cockpit_picture, and pixels whose mask bits are 11 are 0
// in the picture.
inline constexpr std::size_t kOverlayBankBytes = 55 * 80;
inline constexpr std::size_t kOverlayMaskBytes = 2 * kOverlayBankBytes;
extern const std::uint8_t cga_overlay_mask[kOverlayMaskBytes];

// --- sprite sets -----------------------------------------------------------------
// All 60 sprite sets (indices as sprite_set_pointers entries 0..59) lie in one
// blob, each set a block of its own starting on a 16-byte boundary, so a block
// can be placed at a segment of its own: block offset / 16 = paragraph.
// A block (all u16 little-endian, offsets relative to the block start):
//   SpriteSet: 16 u16 offsets of SpriteHeaders (the lock box set 58 has 4),
//   then for each shape: its pass-1 rows (rows 0, 2, 4 ..., w bytes each),
//   its pass-2 rows (rows 1, 3, 5 ...), then its SpriteHeader of five u16:
//   {pass-1 offset, pass-2 offset, width w in bytes, rows per pass h, key k}.
// Sets 8 and 9 are unused by the game; they hold small blank shapes so that
// their pointers are valid.
inline constexpr std::size_t kSpriteSetCount = 60;
inline constexpr std::size_t kLockBoxSet = 58;
extern const std::uint8_t cga_sprite_blob[];
extern const std::size_t cga_sprite_blob_bytes;
// Byte offset of each set's block in cga_sprite_blob (multiple of 16) and the
// block's size in bytes.
extern const std::uint32_t cga_sprite_set_offsets[kSpriteSetCount];
extern const std::uint32_t cga_sprite_set_sizes[kSpriteSetCount];
// Number of shapes in set i: 16, except 4 for the lock box set.
inline constexpr std::size_t cga_sprite_set_shape_count(std::size_t set) {
    return set == kLockBoxSet ? 4 : 16;
}

// --- panel icons and map symbols ---------------------------------------------------
// icon_table: 572 bytes of icon pictures, row by row, each row icon_width bytes
// of screen pixels, rows in screen-line order; an icon is named by its offset.
// Offsets from 0x1B8 are map symbols. The named offsets, widths and heights of
// each icon are in cga_icons below.
inline constexpr std::size_t kIconTableBytes = 572;
extern const std::uint8_t cga_icon_table[kIconTableBytes];

// hud_marker_masks: 80 bytes; two AND masks of 2 bytes x 6 lines (bytes in
// line order) at offset 0x00 (arrow pointing left) and 0x0C (arrow pointing
// right). 1-bits keep the view pixel, 0-bits make it colour 0. Bytes 24..79
// are 0xFF and never read.
inline constexpr std::size_t kHudMarkerMaskBytes = 80;
extern const std::uint8_t cga_hud_marker_masks[kHudMarkerMaskBytes];

// --- fonts --------------------------------------------------------------------------
// panel_font: 51 glyphs (GlyphCode 0..50) of 1 byte x 6 lines = 306 bytes:
// bytes 0..152 the even glyph lines (0, 2, 4; glyph g at 3g..3g+2), bytes
// 153..305 the odd glyph lines (1, 3, 5; glyph g at 153 + 3g ..).
inline constexpr std::size_t kGlyphCount = 51;
inline constexpr std::size_t kPanelFontBytes = kGlyphCount * 6;
extern const std::uint8_t cga_panel_font[kPanelFontBytes];

// pointer_glyphs: 11 lamp glyphs of 1 byte x 8 lines = 88 bytes: bytes 0..43
// the even lines (0, 2, 4, 6; glyph g at 4g..4g+3), bytes 44..87 the odd lines
// (1, 3, 5, 7; glyph g at 44 + 4g ..). 0..5 nozzle pointer shapes, 6/7 left and
// right half of a lamp that is off, 8/9 the same lamp on, 10 blank.
inline constexpr std::size_t kPointerGlyphCount = 11;
inline constexpr std::size_t kPointerGlyphBytes = kPointerGlyphCount * 8;
extern const std::uint8_t cga_pointer_glyphs[kPointerGlyphBytes];
