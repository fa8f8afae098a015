#pragma once
// The game without a window: what the program's start sets up for a play
// (the stand-in cabinet with no live keyboard or pads, the platform glue, the
// settings from "config.txt", the base motion files, the object pool and the
// game-control sequence) and the root task's frame step with no rendering:
// the platform, the game main update, the draw store emptied, the motion
// slots one frame on. The clock stands still, so a recorded stage's seed is
// the reading the caller sets.
//
// Threads: main thread only; one headless game a process at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock/fake_clock.h"

struct ObjTask;
namespace arcade {
class Cabinet;
}

class HeadlessGame {
public:
    // gameFolder holds "resource/"; appRoot (made when missing) takes what the
    // game writes: "config.txt", the rankings, the replay folders.
    HeadlessGame(const std::string& gameFolder, const std::string& appRoot);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // False when the platform glue would not start.
    bool started() const { return started_; }

    // Every task released through its callbacks and a new sequence task in a
    // fresh pool, at its first state.
    ObjTask* freshSequence();
    // One frame with the controls held as the pad word says (directions in
    // bits 0-3, buttons 1 to 4 in bits 4-7). False when the update failed.
    bool frame(uint32_t word);

    void setClockMilliseconds(uint32_t milliseconds) { clock_.setMilliseconds(milliseconds); }

private:
    platform::FakeClock clock_;
    arcade::Cabinet* cabinet_ = nullptr;
    bool started_ = false;
};

// A play frame: the field of a stage 1 to 5 is running.
bool headlessInPlay();
