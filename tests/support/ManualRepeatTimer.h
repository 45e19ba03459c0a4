#pragma once

// A repeat clock for the viewer's navigator that only moves when the test
// advances it.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/TDBNavigator.h"

class TManualRepeatTimer : public TRepeatTimer {
public:
    void Start(int milliseconds) override {
        v_active = true;
        v_remaining = milliseconds;
        v_lastStart = milliseconds;
    }
    void Stop() override { v_active = false; }
    bool IsActive() const override { return v_active; }
    int LastStart() const { return v_lastStart; }

    // Lets `milliseconds` pass, firing every timeout that falls due.
    void Advance(int milliseconds) {
        while (v_active && milliseconds >= v_remaining) {
            milliseconds -= v_remaining;
            v_active = false;
            Fire();
        }
        if (v_active)
            v_remaining -= milliseconds;
    }

private:
    bool v_active = false;
    int v_remaining = 0;
    int v_lastStart = 0;
};
