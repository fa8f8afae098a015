#pragma once
// A piece of a test run under a time limit, in a child process: a piece
// that hangs (a read waiting on a pipe for good) fails its test within
// seconds instead of holding the whole test binary. The child is killed
// when its time is up.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "tests/support/child.h"

// Runs body in a child and gives back what it returned; "", with the test
// failed, when the child did not end within limit (it is killed), when body
// threw (the failure says what) or when the child ended without an answer.
// What body changes in the process stays in the child: only its answer, and
// what it wrote to files, come back.
template <typename Body>
std::string answerWithin(std::chrono::milliseconds limit, Body body) {
    int answer[2];
    if (pipe(answer) != 0) {
        ADD_FAILURE() << "no pipe for the child's answer";
        return {};
    }
    const pid_t child = startChild(
        [&] {
            close(answer[0]);
            const std::string bytes = body();
            for (size_t done = 0; done < bytes.size();) {
                const ssize_t n = write(answer[1], bytes.data() + done, bytes.size() - done);
                if (n <= 0) return 91;
                done += size_t(n);
            }
            return 0;
        },
        answer[1]);
    if (child < 0) {
        close(answer[0]);
        close(answer[1]);
        ADD_FAILURE() << "no child for the piece";
        return {};
    }
    close(answer[1]);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string bytes;
    bool ended = false;
    for (;;) {
        using std::chrono::milliseconds;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd ready{answer[0], POLLIN, 0};
        const int polled = poll(&ready, 1, int(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) break;
        char buffer[256];
        const ssize_t n = read(answer[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = true;
            break;
        }
        bytes.append(buffer, size_t(n));
    }
    close(answer[0]);
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!ended) {
        ADD_FAILURE() << "still running after " << limit.count() << " ms: killed";
        return {};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kChildThrew) {
        ADD_FAILURE() << bytes;
        return {};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child ended without its answer (status " << status << ")";
        return {};
    }
    return bytes;
}

// The limit a piece that should answer at once is given: generous for a
// loaded machine, short beside a hang.
inline constexpr std::chrono::seconds kAtOnce{5};
