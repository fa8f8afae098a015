// The device path: SDL's dummy driver (set by the test main) opens in its own
// format and pulls our mixer in real time from its thread.
#include "platform/audio/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"

namespace platform {
namespace {

struct EndFlag final : AudioVoiceCallback {
    std::atomic<bool> ended{false};
    void onBufferEnd() override { ended = true; }
};

TEST(SdlAudioDevice, PlaysABufferToItsEndOnTheDummyDriver) {
    ASSERT_STREQ(SDL_getenv("SDL_AUDIODRIVER"), "dummy");
    auto device = SdlAudioDevice::open();
    ASSERT_NE(device, nullptr) << SDL_GetError();
    EXPECT_GT(device->outputSampleRate(), 0u);
    EXPECT_EQ(device->outputChannels(), device->spec().channels);

    AudioFormat format;
    format.formatTag = kAudioFormatPcm;
    format.channels = 1;
    format.samplesPerSecond = 8000;
    format.bitsPerSample = 16;
    format.blockAlign = 2;
    format.bytesPerSecond = 16000;
    const std::vector<uint8_t> data(800, 0x10);  // 50 ms
    EndFlag flag;
    AudioVoice* voice = device->createSourceVoice(format, 2.0f, &flag);
    ASSERT_NE(voice, nullptr);
    voice->submitBuffer({.data = data});
    voice->start(kAudioCommitNow);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!flag.ended && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(flag.ended);
    device->destroyVoice(voice);
}

TEST(SdlAudioDevice, OpensThroughThePlatformEntry) {
    EXPECT_NE(openAudioDevice(), nullptr);
}

// The message is said once a process, and an earlier test (or an earlier
// repeat of this one) may have said it: a new process of this binary opens.
TEST(SdlAudioDevice, NoDeviceIsSaidOnceAndOnlyOnce) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_EXIT(
        {
            const bool none = SdlAudioDevice::open() == nullptr && SdlAudioDevice::open() == nullptr;
            std::_Exit(none ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^No sound device could be opened: the game plays silent\\. \\([^\n]*\\)\n$");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace platform
