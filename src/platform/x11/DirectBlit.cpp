// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/DirectBlit.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/x11/X11.h"

namespace wiggan {

// What prepare() learned about one window, kept so that later sends to it ask the server nothing.
struct DirectBlit::Connection {
    xcb_connection_t* xcb = nullptr;
    // The window the graphics context was made for; 0 before the first send.
    xcb_window_t window = 0;
    // Also remembers a refusal: an unsuitable window is not examined again until the window id
    // changes.
    bool usable = false;
    std::uint8_t depth = 0;
    xcb_gcontext_t gc = 0;
    // The largest request the server takes, in bytes.
    std::size_t maxRequest = 0;
};

namespace {

// Whether pixels of the window's visual are QImage::Format_RGB32 words as they lie in memory.
bool storesRgb32(xcb_connection_t* xcb, xcb_window_t window, std::uint8_t& depth) {
    const xcb_setup_t* setup = xcb_get_setup(xcb);
    // An RGB32 pixel is the word 0xffRRGGBB, which lies in little-endian memory as blue, green,
    // red, filler; a server that wants the high byte first would read it reversed.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    // This reply and the next each wait for the server, which is why prepare() caches the result.
    // If either comes back null, fits stays false.
    auto* geometry = xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, window), nullptr);
    auto* attributes =
        xcb_get_window_attributes_reply(xcb, xcb_get_window_attributes(xcb, window), nullptr);
    bool fits = false;
    if (geometry != nullptr && attributes != nullptr) {
        depth = geometry->depth;
        bool wordPixels = false;
        // With 32 bits per pixel and rows padded to 32 bits, a row is exactly width times 4 bytes,
        // as send() packs it.
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
            if (f.data->depth == depth)
                wordPixels = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
        bool rgb = false;
        // The window only gives a visual id, so its colour masks have to be looked up through
        // every screen and depth of the setup data.
        for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
            for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
                for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                    if (v.data->visual_id == attributes->visual)
                        rgb = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                              v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 &&
                              v.data->blue_mask == 0xff;
        fits = (depth == 24 || depth == 32) && wordPixels && rgb;
    }
    // Replies belong to the caller and come from malloc; free() also takes the null of a failed
    // one.
    std::free(geometry);
    std::free(attributes);
    return fits;
}

} // namespace

std::unique_ptr<DirectBlit> DirectBlit::create() {
    xcb_connection_t* xcb = x11::connection();
    if (xcb == nullptr)
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->xcb = xcb;
    // The server states its limit in units of four bytes: 65535 units are 262140 bytes.
    connection->maxRequest = std::size_t{xcb_get_maximum_request_length(connection->xcb)} * 4;
    return std::unique_ptr<DirectBlit>(new DirectBlit(std::move(connection)));
}

// Frees the graphics context only; the connection came from x11::connection() and stays open.
DirectBlit::~DirectBlit() {
    if (x_->gc != 0)
        xcb_free_gc(x_->xcb, x_->gc);
}

bool DirectBlit::prepare(xcb_window_t window) {
    if (window == x_->window)
        return x_->usable;
    if (x_->gc != 0)
        xcb_free_gc(x_->xcb, x_->gc);
    // Cleared before the check, so that an unsuitable window leaves no stale id for the destructor
    // to free a second time.
    x_->gc = 0;
    x_->window = window;
    x_->usable = storesRgb32(x_->xcb, window, x_->depth);
    if (x_->usable) {
        // No GraphicsExpose or NoExpose event for every request: nothing here waits for one.
        const std::uint32_t noExposures = 0;
        x_->gc = xcb_generate_id(x_->xcb);
        xcb_create_gc(x_->xcb, x_->gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    }
    return x_->usable;
}

// False means that no pixels were sent, since every refusal comes before the first put; a region
// wholly outside the image still gives true.
bool DirectBlit::send(QWidget& widget, const QImage& image, const QRegion& region) {
    QWidget* top = widget.window();
    QWindow* handle = top->windowHandle();
    if (handle == nullptr || !handle->isExposed() || image.format() != QImage::Format_RGB32)
        return false;
    const qreal ratio = handle->devicePixelRatio();
    // Pixels go to the top-level window, so the widget's place in it is needed in device pixels.
    // It must be whole, as nothing is resampled: at ratio 1.5 a widget at (10, 5) lands on (15,
    // 7.5) and is refused.
    const QPointF offset = QPointF(widget.mapTo(top, QPoint(0, 0))) * ratio;
    if (ratio != image.devicePixelRatio() || offset.x() != std::round(offset.x()) ||
        offset.y() != std::round(offset.y()))
        return false;
    if (!prepare(static_cast<xcb_window_t>(handle->winId())))
        return false;
    const QRect bounds = image.rect();
    const std::size_t header = sizeof(xcb_put_image_request_t);
    for (QRect rect : region) {
        // Keeps the scan line reads below inside the image, whatever region the caller passes.
        rect &= bounds;
        if (rect.isEmpty())
            continue;
        const auto rowBytes = static_cast<std::size_t>(rect.width()) * 4;
        // With a limit of 262140 bytes and a 24-byte header, a rectangle 1000 pixels wide has rows
        // of 4000 bytes, so 65 fit in a request. The minimum of 1 keeps the loop below advancing.
        const int rowsPerRequest =
            static_cast<int>(std::max<std::size_t>(1, (x_->maxRequest - header) / rowBytes));
        // bottom() is the last row itself, not one past it, hence the <= and the + 1. At 65 rows a
        // request, 100 rows go as 65 and then 35.
        for (int first = rect.top(); first <= rect.bottom(); first += rowsPerRequest) {
            const int rows = std::min(rowsPerRequest, rect.bottom() + 1 - first);
            // The rows are packed without gaps, because the request carries only the rectangle and
            // not the image's full stride. xcb is done with the data when the call returns, so the
            // next strip can reuse the storage.
            rows_.resize(rowBytes * static_cast<std::size_t>(rows));
            for (int y = 0; y < rows; ++y)
                std::memcpy(rows_.data() + rowBytes * static_cast<std::size_t>(y),
                            image.constScanLine(first + y) + rect.left() * 4, rowBytes);
            xcb_put_image(x_->xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, x_->window, x_->gc,
                          static_cast<std::uint16_t>(rect.width()),
                          static_cast<std::uint16_t>(rows),
                          static_cast<std::int16_t>(std::lround(offset.x()) + rect.left()),
                          static_cast<std::int16_t>(std::lround(offset.y()) + first), 0, x_->depth,
                          static_cast<std::uint32_t>(rows_.size()), rows_.data());
        }
    }
    // xcb queues requests; without the flush the cells could wait there until something else is
    // sent.
    xcb_flush(x_->xcb);
    return true;
}

DirectBlit::DirectBlit(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

} // namespace wiggan
