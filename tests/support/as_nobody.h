#pragma once
// A piece of a test run as another user, nobody (uid and gid 65534), in a
// child process: what the disk's permission bits do to a process that isn't
// root, which the tests run as (root is not stopped by them). Only root can
// become another user: callers skip when geteuid() is not 0.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// Makes this process nobody (every thread of it), or ends it with 90: for a
// death test's statement, which runs in a child of its own.
inline void becomeNobody() {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
}

// Runs body as nobody and gives back what it returned; "" when the child
// could not become nobody or ended without an answer.
template <typename Body>
std::string answerAsNobody(Body body) {
    int answer[2];
    if (pipe(answer) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        becomeNobody();
        const std::string bytes = body();
        [[maybe_unused]] const ssize_t n = write(answer[1], bytes.data(), bytes.size());
        _exit(0);
    }
    close(answer[1]);
    std::string bytes;
    char buffer[256];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return bytes;
}
