// A fresh simulated PC with the game's data segment zeroed, for tests that
// call the core's routines directly.
#pragma once

#include <gtest/gtest.h>

#include "core/core.h"
#include "platform/machine.h"
#include "support/game_machine.h"

class CoreMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        vrk_test::GameMachineOptions o;
        o.drive_c = ::testing::TempDir();
        o.joystick_connected = joystick_connected_;
        m_.start(o);
        core_handlers_register();
    }
    void TearDown() override { m_.stop(); }

    pc::Machine& m() { return *m_; }
    void hold(std::uint8_t key) { key_store(key, kKeyHeld); }
    void release(std::uint8_t key) { key_store(key, 0); }

    bool joystick_connected_ = false;
    vrk_test::GameMachine m_;
};
