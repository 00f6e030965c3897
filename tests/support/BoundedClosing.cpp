// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/BoundedClosing.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

namespace wiggan::test {

namespace {

// gdb, run as a child, may read the stacks of this process where the kernel lets only a
// program's ancestors do so (Yama).
void writeStacks() {
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const std::string pid = std::to_string(getpid());
    const pid_t child = fork();
    if (child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execlp("timeout", "timeout", "60", "gdb", "-p", pid.c_str(), "-batch", "-nx", "-ex",
               "thread apply all bt", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
}

} // namespace

void boundClosing(int verdict, std::chrono::milliseconds bound) {
    std::fflush(stdout);
    std::thread([verdict, bound] {
        std::this_thread::sleep_for(bound);
        std::fprintf(stderr, "The program had not closed %lld ms after its tests; its threads:\n",
                     static_cast<long long>(bound.count()));
        std::fflush(stderr);
        writeStacks();
        std::fflush(nullptr);
        _exit(verdict);
    }).detach();
}

} // namespace wiggan::test
