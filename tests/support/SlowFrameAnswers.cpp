// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded for libwayland's wl_proxy_destroy. A wl_callback destroyed off the main thread is Qt's
// frame thread handling a frame's answer: it waits 20 ms first, so that the main thread may act
// meanwhile, and says so through wigganFrameAnswerInHand().
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

struct wl_proxy;

namespace {
std::atomic<int> inHand{0};
}

extern "C" {

const char* wl_proxy_get_class(wl_proxy* proxy);

__attribute__((visibility("default"))) int wigganFrameAnswerInHand() {
    return inHand.load();
}

__attribute__((visibility("default"))) void wl_proxy_destroy(wl_proxy* proxy) {
    using Destroy = void (*)(wl_proxy*);
    static const auto destroy = reinterpret_cast<Destroy>(dlsym(RTLD_NEXT, "wl_proxy_destroy"));
    const bool answer =
        gettid() != getpid() && std::strcmp(wl_proxy_get_class(proxy), "wl_callback") == 0;
    if (answer) {
        ++inHand;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    destroy(proxy);
    if (answer)
        --inHand;
}
}
