// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/WaylandBlit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace wiggan {

namespace {

struct Buffer {
    wl_buffer* buffer = nullptr;
    uchar* data = nullptr;
    std::size_t size = 0;
    // Held by the compositor from its commit until it says it let go.
    bool busy = false;
    // Device pixels where the buffer differs from the image.
    QRegion stale;
    WaylandBlit* owner = nullptr;
};

} // namespace

struct WaylandBlit::Wayland {
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    // The window's own surface, Qt's; the sub-surface's parent.
    wl_surface* parent = nullptr;
    wl_surface* surface = nullptr;
    wl_subsurface* subsurface = nullptr;
    QPoint position;
    int scale = 0;
    QSize size;
    bool mapped = false;
    std::array<Buffer, 3> buffers;
    // Cells that found every buffer still held; sent when one is let go.
    QRegion waiting;
    QPointer<QWidget> waitingWidget;
    const QImage* waitingImage = nullptr;

    void dropBuffers() {
        for (Buffer& b : buffers) {
            if (b.buffer != nullptr)
                wl_buffer_destroy(b.buffer);
            if (b.data != nullptr)
                munmap(b.data, b.size);
            b = Buffer{};
        }
    }
    void dropSurface() {
        if (subsurface != nullptr)
            wl_subsurface_destroy(subsurface);
        if (surface != nullptr)
            wl_surface_destroy(surface);
        subsurface = nullptr;
        surface = nullptr;
        parent = nullptr;
        mapped = false;
    }
};

namespace {

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
    auto* w = static_cast<WaylandBlit::Wayland*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0)
        w->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0)
        w->subcompositor = static_cast<wl_subcompositor*>(
            wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
}

void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener RegistryListener = {onGlobal, onGlobalRemove};

// A buffer of shared memory the size of the image, already holding the image's pixels.
bool makeBuffer(wl_shm* shm, Buffer& b, const QImage& image) {
    const int stride = image.width() * 4;
    b.size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(image.height());
    const int fd = memfd_create("wiggan-board", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    if (ftruncate(fd, static_cast<off_t>(b.size)) != 0) {
        close(fd);
        return false;
    }
    void* data = mmap(nullptr, b.size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        return false;
    }
    b.data = static_cast<uchar*>(data);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(b.size));
    b.buffer = wl_shm_pool_create_buffer(pool, 0, image.width(), image.height(), stride,
                                         WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(b.data + static_cast<std::size_t>(stride) * static_cast<std::size_t>(y),
                    image.constScanLine(y), static_cast<std::size_t>(stride));
    b.stale = QRegion();
    return true;
}

void copyRegion(Buffer& b, const QImage& image) {
    const auto stride = static_cast<std::size_t>(image.width()) * 4;
    for (const QRect& rect : b.stale) {
        const auto bytes = static_cast<std::size_t>(rect.width()) * 4;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(b.data + stride * static_cast<std::size_t>(y) +
                            static_cast<std::size_t>(rect.left()) * 4,
                        image.constScanLine(y) + rect.left() * 4, bytes);
    }
    b.stale = QRegion();
}

} // namespace

std::unique_ptr<WaylandBlit> WaylandBlit::create() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr)
        return nullptr;
    auto w = std::make_unique<Wayland>();
    w->display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    w->compositor = static_cast<wl_compositor*>(native->nativeResourceForIntegration("compositor"));
    if (w->display == nullptr || w->compositor == nullptr)
        return nullptr;
    // The globals are asked for on a queue of our own, so that Qt's event thread never sees
    // their events; the objects then move to Qt's queue, where their few events are handled.
    wl_event_queue* queue = wl_display_create_queue(w->display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(w->display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &RegistryListener, w.get());
    wl_display_roundtrip_queue(w->display, queue);
    wl_registry_destroy(registry);
    for (wl_proxy* bound :
         {reinterpret_cast<wl_proxy*>(w->shm), reinterpret_cast<wl_proxy*>(w->subcompositor)})
        if (bound != nullptr)
            wl_proxy_set_queue(bound, nullptr);
    wl_event_queue_destroy(queue);
    if (w->shm == nullptr || w->subcompositor == nullptr) {
        if (w->shm != nullptr)
            wl_shm_destroy(w->shm);
        if (w->subcompositor != nullptr)
            wl_subcompositor_destroy(w->subcompositor);
        return nullptr;
    }
    return std::unique_ptr<WaylandBlit>(new WaylandBlit(std::move(w)));
}

WaylandBlit::WaylandBlit(std::unique_ptr<Wayland> wayland) : w_(std::move(wayland)) {}

WaylandBlit::~WaylandBlit() {
    w_->dropSurface();
    w_->dropBuffers();
    wl_subcompositor_destroy(w_->subcompositor);
    wl_shm_destroy(w_->shm);
    wl_display_flush(w_->display);
}

bool WaylandBlit::shown() const {
    return w_->mapped;
}

void WaylandBlit::withdraw() {
    w_->waiting = QRegion();
    if (!w_->mapped)
        return;
    wl_surface_attach(w_->surface, nullptr, 0, 0);
    wl_surface_commit(w_->surface);
    wl_display_flush(w_->display);
    w_->mapped = false;
}

void WaylandBlit::forget() {
    w_->waiting = QRegion();
    w_->dropSurface();
}

namespace {

void onRelease(void* data, wl_buffer*);
const wl_buffer_listener BufferListener = {onRelease};

} // namespace

bool WaylandBlit::send(QWidget& widget, const QImage& image, const QRegion& region) {
    Wayland& w = *w_;
    QWidget* top = widget.window();
    QWindow* handle = top->windowHandle();
    if (handle == nullptr || !handle->isExposed() || image.format() != QImage::Format_RGB32)
        return false;
    // The sub-surface has a scale of its own: after a new output scale it shows the board at
    // the screen's ratio even while Qt 6.4 keeps the window's own buffers at the old one.
    const qreal ratio = image.devicePixelRatio();
    if (ratio != std::round(ratio) || ratio < 1)
        return false;
    auto* parent = static_cast<wl_surface*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", handle));
    if (parent == nullptr)
        return false;
    const int scale = static_cast<int>(ratio);
    const QMargins frame = handle->frameMargins();
    const QPoint position = widget.mapTo(top, QPoint(0, 0)) + QPoint(frame.left(), frame.top());
    bool placed = false;
    if (parent != w.parent) {
        w.dropSurface();
        w.surface = wl_compositor_create_surface(w.compositor);
        // Clicks and keys go to the window beneath.
        wl_region* none = wl_compositor_create_region(w.compositor);
        wl_surface_set_input_region(w.surface, none);
        wl_region_destroy(none);
        w.subsurface = wl_subcompositor_get_subsurface(w.subcompositor, w.surface, parent);
        wl_subsurface_set_desync(w.subsurface);
        w.parent = parent;
        w.position = QPoint(-1, -1);
        w.scale = 0;
    }
    if (position != w.position) {
        wl_subsurface_set_position(w.subsurface, position.x(), position.y());
        w.position = position;
        placed = true;
    }
    if (scale != w.scale || image.size() != w.size) {
        w.dropBuffers();
        wl_surface_set_buffer_scale(w.surface, scale);
        w.scale = scale;
        w.size = image.size();
        w.mapped = false;
    }

    w.waiting += region;
    w.waitingWidget = &widget;
    w.waitingImage = &image;
    for (Buffer& b : w.buffers)
        b.stale += region;
    Buffer* free = nullptr;
    for (Buffer& b : w.buffers) {
        if (b.buffer == nullptr) {
            if (!makeBuffer(w.shm, b, image)) {
                b = Buffer{};
                break;
            }
            b.owner = this;
            wl_buffer_add_listener(b.buffer, &BufferListener, &b);
        }
        if (!b.busy) {
            free = &b;
            break;
        }
    }
    if (free == nullptr) {
        const bool held =
            std::any_of(w.buffers.begin(), w.buffers.end(), [](const Buffer& b) { return b.busy; });
        if (!held) {
            // No buffer could be made: nothing would ever come back to send the cells.
            w.waiting = QRegion();
            return false;
        }
        // Every buffer is still on the compositor's side: the cells go with the next release.
        wl_display_flush(w.display);
        return true;
    }
    copyRegion(*free, image);
    wl_surface_attach(w.surface, free->buffer, 0, 0);
    const QRegion damage = w.mapped ? w.waiting : QRegion(image.rect());
    const bool inBufferPixels = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(w.surface)) >= 4;
    for (const QRect& rect : damage) {
        if (inBufferPixels) {
            wl_surface_damage_buffer(w.surface, rect.x(), rect.y(), rect.width(), rect.height());
        } else {
            const int left = rect.left() / scale, top = rect.top() / scale;
            wl_surface_damage(w.surface, left, top, (rect.right() + scale) / scale - left,
                              (rect.bottom() + scale) / scale - top);
        }
    }
    wl_surface_commit(w.surface);
    free->busy = true;
    w.mapped = true;
    w.waiting = QRegion();
    wl_display_flush(w.display);
    // A new place takes effect with the window's next commit, which a repaint brings.
    if (placed)
        widget.update();
    return true;
}

namespace {

void onRelease(void* data, wl_buffer*) {
    auto* b = static_cast<Buffer*>(data);
    b->busy = false;
    b->owner->resendWaiting();
}

} // namespace

void WaylandBlit::resendWaiting() {
    Wayland& w = *w_;
    if (w.waiting.isEmpty() || w.waitingWidget == nullptr || w.waitingImage == nullptr || !w.mapped)
        return;
    const QRegion waiting = w.waiting;
    w.waiting = QRegion();
    send(*w.waitingWidget, *w.waitingImage, waiting);
}

namespace {

// Notes the window's update request and keeps it from painting: the window is about to hide.
class UpdateCatch final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        came = true;
        return true;
    }
    bool came = false;
};

// Qt delivers an update asked for now only after the answer to the last frame; meanwhile only
// Qt's own calls to its platform window run, so nothing paints anew.
bool updateCame(QWindow& window, QObject& platformWindow, UpdateCatch& update,
                const QDeadlineTimer& deadline) {
    update.came = false;
    window.requestUpdate();
    while (!update.came && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(&platformWindow, QEvent::MetaCall);
        if (!update.came)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return update.came;
}

class FrameAnswers final : public QObject {
public:
    explicit FrameAnswers(wl_display* display) : QObject(qApp), display_(display) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWindowType())
            connect(static_cast<QWindow*>(watched), &QWindow::visibleChanged, this,
                    &FrameAnswers::visibleChanged, Qt::UniqueConnection);
        return false;
    }

private:
    // Qt tells before it hides the window on the platform.
    void visibleChanged(bool visible) {
        auto* window = qobject_cast<QWindow*>(sender());
        if (visible || window == nullptr || window->handle() == nullptr)
            return;
        auto* platformWindow = dynamic_cast<QObject*>(window->handle());
        if (platformWindow == nullptr)
            return;
        // The last frame may still wait in the connection for the compositor.
        wl_display_flush(display_);
        UpdateCatch update;
        window->installEventFilter(&update);
        // The answer is handled; a second update waits until Qt's frame thread has let go of
        // the window (its frame lock).
        const QDeadlineTimer deadline(200);
        if (updateCame(*window, *platformWindow, update, deadline))
            updateCame(*window, *platformWindow, update, deadline);
        window->removeEventFilter(&update);
    }

    wl_display* display_;
};

} // namespace

void answerFramesBeforeHiding() {
    static bool installed = false;
    if (installed)
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display =
        native == nullptr
            ? nullptr
            : static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    if (display == nullptr)
        return;
    qApp->installEventFilter(new FrameAnswers(display));
    installed = true;
}

} // namespace wiggan
