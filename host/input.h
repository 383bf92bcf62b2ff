// Keyboard and joystick of the window: SDL events to the PC's keyboard
// (set-1 scan codes through IRQ 1) and game port (stick and buttons).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <set>

#include "platform/machine.h"

namespace host {

class Input {
public:
    Input() = default;
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Opens the first joystick or game controller, if any.
    void open_joystick();
    bool joystick_connected() const { return pad_ != nullptr || joy_ != nullptr; }
    // Handles keyboard, focus and joystick events; false for other events.
    bool handle(const SDL_Event& e, pc::Machine& m);
    // Sends break codes for every held key (focus lost).
    void release_all(pc::Machine& m);
    // Tells the machine the present stick state if it changed.
    void update_stick(pc::Machine& m, bool force = false);

private:
    void close_joystick();
    void open_device(int index);

    std::set<int> held_;  // SDL scancodes held down
    SDL_GameController* pad_ = nullptr;
    SDL_Joystick* joy_ = nullptr;
    SDL_JoystickID instance_ = -1;
    bool sent_ = false;
    bool last_connected_ = false;
    std::uint8_t last_x_ = 128, last_y_ = 128, last_buttons_ = 0;
};

// A stick axis (-32768..32767) as a game-port position (0..255, 128 centred).
std::uint8_t axis_to_port(int v);

}  // namespace host
