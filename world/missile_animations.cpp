// The two cockpit missile animations drawn into the view: the player's
// launch (16 frames, then the missile's flight begins) and the incoming
// missile (16 frames, steered off the centre by the roll keys).
#include "core/build.h"
#include "core/core.h"
#include "core/game_state.h"
#include "display/display.h"
#include "world/combat_shapes.h"
#include "world/world.h"

namespace {

struct PathPoint {
    std::int16_t y, x;
};

// Both step counters run from 1 to kFrames and rest at 0 while nothing is playing.
constexpr int kFrames = 16;

// Indexed by kFrames minus the step, so the table is read from its end: step 1 takes entry 15 and
// step 16 takes entry 0.
constexpr std::int16_t kIncomingYCga[kFrames] = {15, 17, 20, 23, 27, 30, 30, 30, 30, 30, 30, 30, 27, 23, 20, 15};
constexpr std::int16_t kIncomingYHerc[kFrames] = {25, 29, 34, 39, 46, 51, 51, 51, 51, 51, 51, 51, 46, 39, 34, 25};

constexpr PathPoint kLaunch1Cga[kFrames] = {{65, 300}, {64, 286}, {63, 274}, {62, 262}, {61, 250}, {60, 240},
                                            {59, 230}, {58, 220}, {57, 210}, {56, 200}, {55, 192}, {54, 184},
                                            {53, 178}, {52, 172}, {51, 166}, {50, 162}};
// Used with the mirrored sprite. This path comes in from the left while the other comes from the
// right, and both close in on column 160.
constexpr PathPoint kLaunch2Cga[kFrames] = {{65, 0},   {64, 14},  {63, 26},  {62, 38},  {61, 48},  {60, 58},
                                            {59, 68},  {58, 78},  {57, 88},  {56, 98},  {55, 108}, {54, 116},
                                            {53, 122}, {52, 138}, {51, 144}, {50, 150}};
constexpr PathPoint kLaunch1Herc[kFrames] = {{112, 300}, {110, 286}, {108, 274}, {107, 262}, {105, 250}, {103, 240},
                                             {101, 230}, {100, 220}, {98, 210},  {96, 200},  {95, 192},  {93, 184},
                                             {91, 178},  {89, 172},  {88, 166},  {86, 162}};
constexpr PathPoint kLaunch2Herc[kFrames] = {{110, 14},  {108, 26}, {107, 38}, {105, 48}, {103, 58}, {101, 68},
                                             {100, 78},  {98, 88},  {96, 98},  {95, 108}, {93, 116}, {91, 122},
                                             {89, 138},  {88, 144}, {86, 150}, {86, 162}};

constexpr const std::int16_t* kIncomingY = kHerculesBuild ? kIncomingYHerc : kIncomingYCga;
constexpr const PathPoint* kLaunch1 = kHerculesBuild ? kLaunch1Herc : kLaunch1Cga;
constexpr const PathPoint* kLaunch2 = kHerculesBuild ? kLaunch2Herc : kLaunch2Cga;

constexpr std::uint16_t kNotDodged = 0xA0;

void launch_animation() {
    LockViewState& L = gs.view.lock_view_state;
    const std::uint16_t f = static_cast<std::uint16_t>(L.launch_animation_step - 1);
    // A step beyond the last frame (only a damaged saved game holds one)
    // draws nothing and ends the animation.
    if (f < kFrames) {
        const FarRef shape = combat_shape(kSetLaunch, f);
        // The missile count is read again at each frame: exactly 1 picks the right-hand path,
        // other counts the mirrored left-hand one. A count changed in mid-animation would move the
        // sprite to the other side.
        if (gs.flight.player_aircraft.missiles == 1) sprite_draw(kLaunch1[f].y, kLaunch1[f].x, shape);
        else sprite_draw_mirrored(kLaunch2[f].y, kLaunch2[f].x, shape);
    }
    L.launch_animation_step = static_cast<std::uint16_t>(L.launch_animation_step + 1);
    // Step 16 draws the last frame, becomes 17 and ends here. The life value 0xFF makes
    // player_missile_fly place object 14 by the jet before it starts counting down.
    if (L.launch_animation_step > kFrames) {
        L.player_missile_life = 0xFF;
        L.launch_animation_step = 0;
    }
}

void incoming_animation() {
    LockViewState& L = gs.view.lock_view_state;
    // A step above 16 wraps to a large unsigned frame (17 gives 65535), so nothing is drawn and
    // the test at the end clears the step.
    const std::uint16_t f = static_cast<std::uint16_t>(kFrames - L.incoming_missile_step);
    std::uint16_t x = L.incoming_missile_x;
    // Each key changes the local and the stored x alike, so this frame already shows the move and
    // the next one starts from it. Z and X held together cancel out.
    if (key_held(kKeyZ)) {
        x = static_cast<std::uint16_t>(x + 10);
        L.incoming_missile_x = static_cast<std::uint16_t>(L.incoming_missile_x + 10);
    }
    if (key_held(kKeyX)) {
        x = static_cast<std::uint16_t>(x - 10);
        L.incoming_missile_x = static_cast<std::uint16_t>(L.incoming_missile_x - 10);
    }
    if (f < kFrames)
        sprite_draw(kIncomingY[f], static_cast<std::int16_t>(x), combat_shape(kSetIncomingMissile, f));
    L.incoming_missile_step = static_cast<std::uint16_t>(L.incoming_missile_step + 1);
    if (L.incoming_missile_step > kFrames) {
        // Back to column 160, so the drift of this missile does not carry over into the next
        // animation.
        L.incoming_missile_x = kNotDodged;
        L.incoming_missile_step = 0;
    }
}

}  // namespace

void missile_animations_draw() {
    if (gs.view.lock_view_state.launch_animation_step != 0) launch_animation();
    if (gs.view.lock_view_state.incoming_missile_step != 0) incoming_animation();
}
