/*
 * Carries SDL input into the simulated PC. handle sorts the events: keys become scan bytes and are
 * tracked in held_, while stick and device events lead to update_stick, which reads the device
 * afresh and passes its state on when it differs from the last one sent. One device is open at a
 * time. Its SDL handle is closed by the destructor, so an Input has to be destroyed before SDL
 * shuts down.
 */
#include "host/input.h"

#include "host/scancode_map.h"

namespace host {

// Shifts the range up to 0..65535 and keeps the high byte: -32768 gives 0, 0 gives 128, 32767
// gives 255. The clamps matter for values outside a stick's range.
std::uint8_t axis_to_port(int v) {
    int p = (v + 32768) >> 8;
    if (p < 0) p = 0;
    if (p > 255) p = 255;
    return static_cast<std::uint8_t>(p);
}

namespace {

void send(pc::Machine& m, PcKey k, bool down) {
    for (std::uint8_t b : scan_bytes(k, down)) m.key_byte(b);
}

}  // namespace

Input::~Input() { close_joystick(); }

void Input::close_joystick() {
    // With a game controller, joy_ is borrowed from pad_ and goes with it, so it must not be
    // closed separately.
    if (pad_) SDL_GameControllerClose(pad_);
    else if (joy_) SDL_JoystickClose(joy_);
    pad_ = nullptr;
    joy_ = nullptr;
    instance_ = -1;
}

// index is SDL's device index, which can shift as devices come and go; the instance ID kept here
// is what a removal event names.
void Input::open_device(int index) {
    if (joystick_connected()) return;
    if (SDL_IsGameController(index)) {
        pad_ = SDL_GameControllerOpen(index);
        if (pad_) joy_ = SDL_GameControllerGetJoystick(pad_);
    } else {
        joy_ = SDL_JoystickOpen(index);
    }
    if (joy_) instance_ = SDL_JoystickInstanceID(joy_);
}

void Input::open_joystick() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return;
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n && !joystick_connected(); ++i) open_device(i);
}

// Without a device, or with fewer than two axes, the stick reads centred at 128. Buttons fill bits
// 0 to 3, so A and X held together give 1 + 4 = 5. sent_ lets the first call through even when
// nothing differs from the defaults.
void Input::update_stick(pc::Machine& m, bool force) {
    bool connected = joystick_connected();
    std::uint8_t x = 128, y = 128, buttons = 0;
    if (pad_) {
        x = axis_to_port(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX));
        y = axis_to_port(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY));
        const SDL_GameControllerButton b[4] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                               SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
        for (int i = 0; i < 4; ++i)
            if (SDL_GameControllerGetButton(pad_, b[i])) buttons |= static_cast<std::uint8_t>(1 << i);
    } else if (joy_) {
        if (SDL_JoystickNumAxes(joy_) >= 2) {
            x = axis_to_port(SDL_JoystickGetAxis(joy_, 0));
            y = axis_to_port(SDL_JoystickGetAxis(joy_, 1));
        }
        int nb = SDL_JoystickNumButtons(joy_);
        for (int i = 0; i < 4 && i < nb; ++i)
            if (SDL_JoystickGetButton(joy_, i)) buttons |= static_cast<std::uint8_t>(1 << i);
    }
    if (!force && sent_ && connected == last_connected_ && x == last_x_ && y == last_y_ && buttons == last_buttons_)
        return;
    m.set_joystick(connected, x, y, buttons);
    sent_ = true;
    last_connected_ = connected;
    last_x_ = x;
    last_y_ = y;
    last_buttons_ = buttons;
}

// Once focus is lost, a key's release may not reach this window, and the key would stay down in
// the machine. The emptied set makes handle drop a release that arrives later.
void Input::release_all(pc::Machine& m) {
    for (int sc : held_) {
        if (auto k = pc_key_for(static_cast<SDL_Scancode>(sc))) send(m, *k, false);
    }
    held_.clear();
}

bool Input::handle(const SDL_Event& e, pc::Machine& m) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        SDL_Scancode sc = e.key.keysym.scancode;
        auto k = pc_key_for(sc);
        if (!k) return true;
        // The simulated keyboard repeats a held key itself, so the host's
        // own repeats are dropped; so is a release of a key we never saw
        // pressed (held before the window had focus).
        if (down && e.key.repeat != 0) return true;
        if (down) held_.insert(sc);
        else if (held_.erase(sc) == 0) return true;
        send(m, *k, down);
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            release_all(m);
            return true;
        }
        return false;
    case SDL_JOYDEVICEADDED:
        open_device(e.jdevice.which);
        update_stick(m);
        return true;
    case SDL_JOYDEVICEREMOVED:
        if (e.jdevice.which == instance_) {
            close_joystick();
            update_stick(m);
        }
        return true;
    // A game controller can raise both kinds of event for one movement; the second then finds
    // nothing changed and sends nothing.
    case SDL_JOYAXISMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        update_stick(m);
        return true;
    default:
        return false;
    }
}

}  // namespace host
