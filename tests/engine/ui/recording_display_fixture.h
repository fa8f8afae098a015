#pragma once
// A display over the recording device (1920 x 1080, safe rectangle the
// whole screen) and the looper it hooks into, made afresh for each test
// unless the binary keeps one looper for all its tests
// (looper_environment.h): a second looper would take the first one's place
// and leave none behind it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/win_app_settings.h"
#include "engine/render/display.h"
#include "engine/task/looper.h"
#include "tests/engine/render/fake_device_factory.h"

class RecordingDisplayTest : public testing::Test {
protected:
    void SetUp() override {
        MWinAppSettings& s = winAppSettings();
        s = MWinAppSettings{};
        s.windowWidth = s.clientWidth = s.screenWidth = 1920;
        s.windowHeight = s.clientHeight = s.screenHeight = 1080;
        s.d3dPureDevice = true;
        if (MLooper::getInstance() == nullptr) ownLooper = std::make_unique<MLooper>();
        looper = MLooper::getInstance();
        display = std::make_unique<MDisplay>(factory, nullptr);
        device = factory.last;
        display->setSafeScreenRatio(1.0f, 1.0f);
        display->onPreLoop();
    }
    void TearDown() override {
        display.reset();
        ownLooper.reset();
    }

    FakeDeviceFactory factory;
    std::unique_ptr<MLooper> ownLooper;
    MLooper* looper = nullptr;
    std::unique_ptr<MDisplay> display;
    platform::RecordingDevice* device = nullptr;
};
