#pragma once
// A forked child of a test binary. The child is a copy of the whole binary:
// were it to return or throw out of its piece, it would go on to run the
// rest of the binary's tests as if it were the parent, printing them and
// writing where the parent writes. So every test forks here alone: the piece
// runs inside a catch, and the child always ends with _exit, running no
// destructor of the parent's and no test after its own.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

// The exit code of a child whose piece threw; what it threw is written to
// the child's report descriptor.
inline constexpr int kChildThrew = 92;

inline void reportThrown(int report, const char* what) {
    const std::string text = std::string("the child's piece threw: ") + what;
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(report, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

// Forks; the child runs body, which gives its exit code, and ends with it.
// A throw ends the child with kChildThrew after writing what was thrown to
// report (the standard error unless another descriptor is given). The
// parent gets the child's pid, -1 when the fork failed.
template <typename Body>
pid_t startChild(Body body, int report = STDERR_FILENO) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child != 0) return child;
    int code = kChildThrew;
    try {
        code = body();
    } catch (const std::exception& thrown) {
        reportThrown(report, thrown.what());
    } catch (...) {
        reportThrown(report, "something that is no std::exception");
    }
    _exit(code);
}
