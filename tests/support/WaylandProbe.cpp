// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/WaylandProbe.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdarg>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace wiggan::test {
namespace {

// Stands in front of libwayland's request and listener functions, so that the program's calls come
// here first and then go on to the library. Each request that passes is handed to note(), which
// keeps a model of pools, buffers, surfaces and sub-surfaces in one shared Connection, keyed by
// proxy and guarded by its mutex. Buffer releases come back through the probe's own listener,
// which clears the buffer's held mark before the program hears of it. subsurfaceShown() then
// follows sub-surface, surface, buffer and mapped memory to one copied picture.
struct Mapping {
    Mapping(int fd, std::size_t bytes) : size(bytes) {
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        // A failed mapping is kept as null data, which the destructor skips and subsurfaceShown()
        // answers with an empty result.
        data = mapped == MAP_FAILED ? nullptr : static_cast<const uchar*>(mapped);
    }
    ~Mapping() {
        if (data != nullptr)
            munmap(const_cast<uchar*>(data), size);
    }
    // A copy would unmap the same memory twice; pools and buffers share one Mapping through
    // shared_ptr instead.
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    const uchar* data = nullptr;
    std::size_t size = 0;
};

struct Buffer {
    // Shared with the pool: a pool may be destroyed while its buffers live on, and the mapping
    // must last until the last of them is gone.
    std::shared_ptr<Mapping> memory;
    int offset = 0, width = 0, height = 0, stride = 0;
    // True from the commit that shows the buffer until the compositor's release event.
    bool held = false;
    // The surface it was first attached to.
    wl_proxy* surface = nullptr;
};

// Attach and scale requests take effect only at the next commit, so each has a pending value
// beside the current one.
struct Surface {
    wl_proxy* attached = nullptr;
    bool attachPending = false;
    wl_proxy* pendingBuffer = nullptr;
    int scale = 1, pendingScale = 1;
};

struct Subsurface {
    wl_proxy* surface = nullptr;
    QPoint position;
};

// An entry goes when its proxy's destroy request is noted, because a later proxy may be given the
// same address.
struct Connection {
    std::mutex lock;
    std::map<wl_proxy*, std::shared_ptr<Mapping>> pools;
    std::map<wl_proxy*, Buffer> buffers;
    std::map<wl_proxy*, Surface> surfaces;
    std::map<wl_proxy*, Subsurface> subsurfaces;
    std::map<wl_proxy*, const wl_buffer_listener*> bufferListeners;
};

Connection& connection() {
    // Never deleted, so that requests sent while the program's static objects are being destroyed
    // still find it.
    static Connection* seen = new Connection;
    return *seen;
}

// The interface of a proxy, whose requests' signatures tell how to read their arguments.
// libwayland keeps it first in every proxy (its wl_object), as it has since 1.0.
const wl_interface* interfaceOf(wl_proxy* proxy) {
    return *reinterpret_cast<const wl_interface* const*>(proxy);
}

// Compares names, not addresses, so that a separate copy of the same interface description still
// matches.
bool is(const wl_interface* of, const wl_interface& interface) {
    return std::strcmp(of->name, interface.name) == 0;
}

// Tells the probe of a release, then the program.
void released(void* data, wl_buffer* buffer) {
    auto* proxy = reinterpret_cast<wl_proxy*>(buffer);
    const wl_buffer_listener* listener = nullptr;
    {
        // The lock ends with this block, before the program's listener runs: that listener may
        // destroy the buffer or send another request, and note() would then wait for a lock its
        // own thread holds.
        Connection& c = connection();
        const std::lock_guard<std::mutex> guard(c.lock);
        if (auto it = c.buffers.find(proxy); it != c.buffers.end())
            it->second.held = false;
        listener = c.bufferListeners[proxy];
    }
    if (listener != nullptr && listener->release != nullptr)
        listener->release(data, buffer);
}

const wl_buffer_listener ProbeListener = {released};

// A request that went out; `proxy` may be gone already, when the request destroyed it.
void note(const wl_interface* of, wl_proxy* proxy, std::uint32_t opcode, const wl_argument* args,
          wl_proxy* made) {
    Connection& c = connection();
    const std::lock_guard<std::mutex> guard(c.lock);
    if (is(of, wl_shm_interface) && opcode == WL_SHM_CREATE_POOL) {
        const int fd = dup(args[1].h);
        // Once made, the mapping no longer needs a descriptor, so the duplicate can be closed and
        // the program's own stays untouched.
        c.pools[made] = std::make_shared<Mapping>(fd, static_cast<std::size_t>(args[2].i));
        close(fd);
    } else if (is(of, wl_shm_pool_interface) && opcode == WL_SHM_POOL_CREATE_BUFFER) {
        // Argument 0 is the new object's id, so offset, width, height and stride are arguments 1
        // to 4. The buffer starts out not held and without a surface.
        c.buffers[made] = {c.pools[proxy], args[1].i, args[2].i, args[3].i,
                           args[4].i,      false,     nullptr};
    } else if (is(of, wl_shm_pool_interface) && opcode == WL_SHM_POOL_DESTROY) {
        c.pools.erase(proxy);
    } else if (is(of, wl_buffer_interface) && opcode == WL_BUFFER_DESTROY) {
        c.buffers.erase(proxy);
        c.bufferListeners.erase(proxy);
    } else if (is(of, wl_surface_interface)) {
        Surface& s = c.surfaces[proxy];
        if (opcode == WL_SURFACE_ATTACH) {
            s.pendingBuffer = reinterpret_cast<wl_proxy*>(args[0].o);
            s.attachPending = true;
        } else if (opcode == WL_SURFACE_SET_BUFFER_SCALE) {
            s.pendingScale = args[0].i;
        } else if (opcode == WL_SURFACE_COMMIT) {
            // A commit without a new attach keeps the current buffer and must not mark it held
            // again after its release. Attaching null finds no buffer, so the surface then shows
            // nothing.
            if (s.attachPending) {
                s.attached = s.pendingBuffer;
                if (auto it = c.buffers.find(s.attached); it != c.buffers.end()) {
                    it->second.held = true;
                    if (it->second.surface == nullptr)
                        it->second.surface = proxy;
                }
            }
            s.attachPending = false;
            s.scale = s.pendingScale;
        } else if (opcode == WL_SURFACE_DESTROY) {
            c.surfaces.erase(proxy);
        }
    } else if (is(of, wl_subcompositor_interface) && opcode == WL_SUBCOMPOSITOR_GET_SUBSURFACE) {
        c.subsurfaces[made] = {reinterpret_cast<wl_proxy*>(args[1].o), {}};
    } else if (is(of, wl_subsurface_interface)) {
        if (opcode == WL_SUBSURFACE_SET_POSITION)
            c.subsurfaces[proxy].position = QPoint(args[0].i, args[1].i);
        else if (opcode == WL_SUBSURFACE_DESTROY)
            c.subsurfaces.erase(proxy);
    }
}

} // namespace

SubsurfaceShown subsurfaceShown() {
    Connection& c = connection();
    const std::lock_guard<std::mutex> guard(c.lock);
    // With no sub-surface, or with several, there is no single one to report.
    if (c.subsurfaces.size() != 1)
        return {};
    const Subsurface& sub = c.subsurfaces.begin()->second;
    const Surface& surface = c.surfaces[sub.surface];
    const auto found = c.buffers.find(surface.attached);
    if (found == c.buffers.end() || found->second.memory == nullptr ||
        found->second.memory->data == nullptr)
        return {};
    const Buffer& b = found->second;
    // Wraps the mapped memory without copying it; the lock keeps note() from dropping the mapping
    // meanwhile.
    QImage picture(b.memory->data + b.offset, b.width, b.height, b.stride, QImage::Format_RGB32);
    picture.setDevicePixelRatio(surface.scale);
    // The path makes a buffer whenever all it has are held, up to three, and shows it at once.
    int made = 0;
    // Two buffers, both held, still give false, since a third could be made for the next change;
    // three held ones give true, and one release among them turns it false again.
    bool allHeld = true;
    for (const auto& entry : c.buffers)
        if (entry.second.surface == sub.surface) {
            ++made;
            allHeld = allHeld && entry.second.held;
        }
    allHeld = allHeld && made >= 3;
    // The copy owns its pixels, so it stays as it is when the program later redraws or destroys
    // the buffer.
    return {picture.copy(), sub.position, allHeld};
}

} // namespace wiggan::test

// The program's code sends its requests through here, and its buffers' listeners are put
// behind the probe's; requests go on unchanged.
extern "C" wl_proxy* wl_proxy_marshal_flags(wl_proxy* proxy, std::uint32_t opcode,
                                            const wl_interface* interface, std::uint32_t version,
                                            std::uint32_t flags, ...) {
    // Read before the request is sent, since a destroying request may free the proxy.
    const wl_interface* of = wiggan::test::interfaceOf(proxy);
    const wl_message& message = of->methods[opcode];
    // No request of the core protocol has more than six arguments.
    wl_argument args[20]{};
    va_list list;
    va_start(list, flags);
    int count = 0;
    // Walks the signature to take each argument with its right type. For attach, "?oii" skips the
    // mark and fills args[0] with the buffer and args[1] and args[2] with the offsets; for the
    // buffer scale, "3i" skips the version and fills args[0].
    for (const char* type = message.signature; *type != '\0'; ++type) {
        switch (*type) {
        // A file descriptor is an int like 'i' and shares its place in the union, so note() can
        // read it back as h.
        case 'i':
        case 'h':
            args[count++].i = va_arg(list, std::int32_t);
            break;
        case 'u':
            args[count++].u = va_arg(list, std::uint32_t);
            break;
        case 'f':
            args[count++].f = va_arg(list, wl_fixed_t);
            break;
        case 's':
            args[count++].s = va_arg(list, const char*);
            break;
        case 'o':
        case 'n':
            args[count++].o = va_arg(list, wl_object*);
            break;
        case 'a':
            args[count++].a = va_arg(list, wl_array*);
            break;
        default: // '?' and version digits
            break;
        }
    }
    va_end(list);
    // The array form is not replaced here, so the call reaches libwayland without coming back to
    // this function.
    wl_proxy* made = wl_proxy_marshal_array_flags(proxy, opcode, interface, version, flags, args);
    wiggan::test::note(of, proxy, opcode, args, made);
    return made;
}

extern "C" int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(void), void* data) {
    using Real = int (*)(wl_proxy*, void (**)(void), void*);
    // RTLD_NEXT looks behind this definition; a plain call by name would end in this function
    // again.
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "wl_proxy_add_listener"));
    if (wiggan::test::is(wiggan::test::interfaceOf(proxy), wl_buffer_interface)) {
        wiggan::test::Connection& c = wiggan::test::connection();
        {
            const std::lock_guard<std::mutex> guard(c.lock);
            // Stored before the real call, so that a release arriving right after it already finds
            // the program's listener.
            c.bufferListeners[proxy] = reinterpret_cast<const wl_buffer_listener*>(implementation);
        }
        // The program's data pointer is registered unchanged, so released() can pass it straight
        // on.
        return real(proxy,
                    reinterpret_cast<void (**)(void)>(
                        const_cast<wl_buffer_listener*>(&wiggan::test::ProbeListener)),
                    data);
    }
    return real(proxy, implementation, data);
}
