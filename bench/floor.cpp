// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floors the game's costs are read against, one small Qt program per kind of work, each in
// a window titled "Wiggan" of the main window's size:
//   empty    an empty window
//   label    a window with one label in the system's default font
//   timer    an empty window with a precise 48 ms timer that does nothing
//   minimal  the work a tick needs and no more: every 48 ms the whole 612 x 360 board image is
//            repainted (cleared, a wiggan of 12 cells OR-ed in) and the two cells that changed
//            are sent straight to the X window, one request each, in one flush.
// Usage: floor empty|label|timer|minimal (bench/cpu_floor.sh measures them).

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int Cell = 18;
constexpr int Columns = 34;
constexpr int Rows = 20;
constexpr int Length = 12;

// One minimal board: a straight wiggan running round the board's middle rows.
class Minimal {
public:
    explicit Minimal(QWidget& window)
        : window_(window), image_(Columns * Cell, Rows * Cell, QImage::Format_RGB32),
          sprite_(Cell * Cell, 0x00c0c0c0) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_ = x11 != nullptr ? x11->connection() : nullptr;
    }

    // Not inlined, so that a profile counts the ticks.
    [[gnu::noinline]] void tick() {
        ++step_;
        image_.fill(0xff000064);
        for (int k = 0; k < Length; ++k)
            orCell(cellAt(step_ - k));
        if (xcb_ == nullptr || !window_.windowHandle()->isExposed())
            return;
        if (gc_ == 0) {
            const std::uint32_t noExposures = 0;
            gc_ = xcb_generate_id(xcb_);
            xcb_create_gc(xcb_, gc_, static_cast<xcb_window_t>(window_.winId()),
                          XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        }
        // The new head and the cell the tail left.
        send(cellAt(step_));
        send(cellAt(step_ - Length));
        xcb_flush(xcb_);
    }

private:
    static std::array<int, 2> cellAt(int step) {
        const int n = ((step % (Columns * 4)) + Columns * 4) % (Columns * 4);
        return {n % Columns, 4 + n / Columns * 3};
    }

    void orCell(std::array<int, 2> cell) {
        for (int y = 0; y < Cell; ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(image_.scanLine(cell[1] * Cell + y)) +
                         cell[0] * Cell;
            for (int x = 0; x < Cell; ++x)
                line[x] |= sprite_[static_cast<std::size_t>(y * Cell + x)];
        }
    }

    void send(std::array<int, 2> cell) {
        std::array<std::uint32_t, Cell * Cell> pixels{};
        for (int y = 0; y < Cell; ++y)
            std::memcpy(&pixels[static_cast<std::size_t>(y * Cell)],
                        image_.constScanLine(cell[1] * Cell + y) + cell[0] * Cell * 4, Cell * 4);
        xcb_put_image(xcb_, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(window_.winId()),
                      gc_, Cell, Cell, static_cast<std::int16_t>(3 + cell[0] * Cell),
                      static_cast<std::int16_t>(4 + cell[1] * Cell), 0, 24, sizeof pixels,
                      reinterpret_cast<const std::uint8_t*>(pixels.data()));
    }

    QWidget& window_;
    QImage image_;
    std::vector<std::uint32_t> sprite_;
    xcb_connection_t* xcb_ = nullptr;
    xcb_gcontext_t gc_ = 0;
    int step_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("empty");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Wiggan"));
    window.setFixedSize(621, 406);
    if (kind == QLatin1String("label"))
        (new QLabel(QStringLiteral("User Score :"), &window))->move(284, 368);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(48);
    Minimal minimal(window);
    if (kind == QLatin1String("timer"))
        timer.start();
    if (kind == QLatin1String("minimal")) {
        QObject::connect(&timer, &QTimer::timeout, [&minimal] { minimal.tick(); });
        timer.start();
    }
    window.show();
    return QApplication::exec();
}
