// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bound on the program's teardown ends a process that hangs after it with the status it was
// given, and leaves a teardown that finishes in time to run to its end. Each case runs in a
// child process of its own.
#include "ui/Teardown.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace wiggan {
namespace {

int pipeToParent = -1;

// Runs the child's part in a child process; its exit status, and whether it reached the end of
// a normal exit (the handlers run by exit()).
struct Ending {
    int status = -1;
    bool finished = false;
};

template <typename Child> Ending inChild(Child child) {
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        pipeToParent = ends[1];
        child();
        _exit(99);
    }
    close(ends[1]);
    char byte = 0;
    Ending ending;
    ending.finished = read(ends[0], &byte, 1) == 1;
    close(ends[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return {};
    ending.status = WEXITSTATUS(status);
    return ending;
}

void noteFinished() {
    const char byte = 1;
    if (write(pipeToParent, &byte, 1) != 1)
        _exit(98);
}

TEST(Teardown, AHangingTeardownEndsWithTheStatus) {
    const Ending ending = inChild([] {
        boundTeardown(3, std::chrono::milliseconds(100));
        for (;;)
            pause();
    });
    EXPECT_EQ(ending.status, 3);
    EXPECT_FALSE(ending.finished);
}

TEST(Teardown, ATeardownInTimeRunsToItsEnd) {
    const Ending ending = inChild([] {
        std::atexit(noteFinished);
        std::exit(boundTeardown(5));
    });
    EXPECT_EQ(ending.status, 5);
    EXPECT_TRUE(ending.finished);
}

} // namespace
} // namespace wiggan
