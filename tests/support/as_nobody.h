#pragma once
// A piece of a test run as another user, nobody (uid and gid 65534), in a
// child process: what the disk's permission bits do to a process that isn't
// root, which the tests run as (root is not stopped by them). Only root can
// become another user: callers skip when geteuid() is not 0.

#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "tests/support/time_limit.h"

// Makes this process nobody (every thread of it); false when it can't.
inline bool switchToNobody() { return setgid(65534) == 0 && setuid(65534) == 0; }

// The same, or ends the process with 90: for a death test's statement, which
// runs in a child of its own.
inline void becomeNobody() {
    if (!switchToNobody()) _exit(90);
}

// Runs body as nobody under a time limit, by default that of a piece that
// should answer at once (time_limit.h), and gives back what it returned; "",
// with the test failed, when the child could not become nobody, threw, hung
// or ended without an answer.
template <typename Body>
std::string answerAsNobody(Body body, std::chrono::milliseconds limit = kAtOnce) {
    return answerWithin(limit, [&] {
        if (!switchToNobody()) throw std::runtime_error("it can't become nobody");
        return std::string(body());
    });
}
