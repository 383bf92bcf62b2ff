// A fresh simulated PC with the game's data segment zeroed, for tests that
// call the core's routines directly.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/core.h"
#include "core/pc_access.h"
#include "platform/machine.h"

class CoreMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::Machine::Config cfg;
        cfg.min_timed_section_ns = 0;
        cfg.drive_c = ::testing::TempDir();
        cfg.joystick_connected = joystick_connected_;
        m_ = std::make_unique<pc::Machine>(cfg);
        machine_attach(m_.get());
        std::memset(&data_segment, 0, sizeof data_segment);
        core_handlers_register();
    }
    void TearDown() override { machine_attach(nullptr); }

    pc::Machine& m() { return *m_; }
    void hold(std::uint8_t key) { key_store(key, kKeyHeld); }
    void release(std::uint8_t key) { key_store(key, 0); }

    bool joystick_connected_ = false;
    std::unique_ptr<pc::Machine> m_;
};
