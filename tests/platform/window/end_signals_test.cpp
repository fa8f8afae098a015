// The end signals while a window exists: each becomes one End message of the
// pump, first in the queue; the signal then takes back what it did before,
// so a second one is not caught; one the process ignored stays ignored; the
// window's destruction gives every signal back.
#include "platform/window/end_signals.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <vector>

#include "platform/window/message_pump.h"
#include "platform/window/window.h"

namespace {

using platform::WindowMessageKind;

std::vector<WindowMessageKind> pumpedKinds() {
    std::vector<WindowMessageKind> kinds;
    platform::pumpWindowMessages([&kinds](const platform::WindowMessage& m) { kinds.push_back(m.kind); });
    return kinds;
}

void (*handlerOf(int signal))(int) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// Counts signals through a handler of the test's own, standing in for
// whatever the process had before the window.
volatile sig_atomic_t ownHandlerCalls = 0;
void ownHandler(int) { ownHandlerCalls = ownHandlerCalls + 1; }

class EndSignalsTest : public testing::Test {
protected:
    void SetUp() override {
        for (const int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, ownHandler);
        ownHandlerCalls = 0;
        window = platform::createWindow({.title = "end", .appName = {}, .width = 64, .height = 48, .visible = false});
        ASSERT_NE(window, nullptr) << SDL_GetError();
        pumpedKinds();  // the window's own start-up events
    }
    void TearDown() override {
        platform::destroyWindow(window);
        for (const int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);
    }

    platform::WindowHandle window = nullptr;
};

TEST_F(EndSignalsTest, EachSignalIsOneEndMessageAndThenNoLongerCaught) {
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
        platform::destroyWindow(window);
        window = platform::createWindow({.title = "end", .appName = {}, .width = 64, .height = 48, .visible = false});
        ASSERT_NE(window, nullptr);
        pumpedKinds();
        ASSERT_NE(handlerOf(s), ownHandler) << s;
        ASSERT_EQ(raise(s), 0);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_EQ(pumpedKinds(), (std::vector{WindowMessageKind::End, WindowMessageKind::Close})) << s;
        EXPECT_TRUE(pumpedKinds().empty()) << s;
        // A second signal (of any of the three) reaches what was there before.
        for (const int t : {SIGTERM, SIGINT, SIGHUP}) EXPECT_EQ(handlerOf(t), ownHandler) << s << " " << t;
        ASSERT_EQ(raise(s), 0);
        EXPECT_EQ(ownHandlerCalls, 1) << s;
        EXPECT_TRUE(pumpedKinds().empty()) << s;
        ownHandlerCalls = 0;
    }
}

TEST_F(EndSignalsTest, ASignalIgnoredAtTheStartStaysIgnored) {
    platform::destroyWindow(window);
    signal(SIGHUP, SIG_IGN);
    window = platform::createWindow({.title = "end", .appName = {}, .width = 64, .height = 48, .visible = false});
    ASSERT_NE(window, nullptr);
    pumpedKinds();
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_TRUE(pumpedKinds().empty());
    EXPECT_NE(handlerOf(SIGTERM), ownHandler);
    platform::destroyWindow(window);
    window = nullptr;
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGTERM), ownHandler);
}

TEST_F(EndSignalsTest, DestroyingTheWindowGivesTheSignalsBack) {
    EXPECT_NE(handlerOf(SIGINT), ownHandler);
    platform::destroyWindow(window);
    window = nullptr;
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) EXPECT_EQ(handlerOf(s), ownHandler) << s;
    ASSERT_EQ(raise(SIGINT), 0);
    EXPECT_EQ(ownHandlerCalls, 1);
    EXPECT_TRUE(pumpedKinds().empty());
}

}  // namespace
