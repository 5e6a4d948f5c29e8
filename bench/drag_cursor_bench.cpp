// How long one drag cursor takes to make: CreateDragCursor on a real item
// window under the offscreen platform, for the program's own group icon (an
// SVG rendered at several sizes) and for a plain 32x32 icon. Prints the
// median and the 95th percentile of many runs. Run by hand:
// drag_cursor_bench [runs].
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QImage>

#include "items/window/drag_cursor.h"
#include "platform/gdi/gdi.h"
#include "platform/icons/icons.h"
#include "platform/startup/startup.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

// The monotonic clock is not moved by changes to the system time, so the difference of two
// readings is a true elapsed time.
long long NowNs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Takes the samples by value, so sorting leaves the caller's order alone. The index is cut down to
// a whole number, with no interpolation: for 2000 samples, 0.95 * 1999 = 1899.05 picks element
// 1899. The samples must not be empty, as size() - 1 would wrap around.
double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

LRESULT BenchWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void Measure(const char* what, HWND item, HICON icon, int runs) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const long long start = NowNs();
        HCURSOR cursor = qorn::CreateDragCursor(GetInstance(), item, icon);
        const long long end = NowNs();
        if (!cursor) {
            std::fprintf(stderr, "%s: no cursor\n", what);
            std::exit(1);
        }
        // Freed after the second clock reading, so the figure covers creation alone and cursors do
        // not pile up over the runs.
        DestroyCursor(cursor);
        ms.push_back(static_cast<double>(end - start) / 1e6);
    }
    std::printf("%-28s runs %d  median %.3f ms  p95 %.3f ms\n", what, runs, Percentile(ms, 0.5),
                Percentile(ms, 0.95));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment; this must come before
    // InitPlatform, which starts up with it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Text that is not a number gives 0 from atoi and is raised to 1, so Percentile has a sample
    // to pick.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    InitPlatform(argc, argv);
    WNDCLASS wc;
    wc.lpfnWndProc = BenchWndProc;
    wc.hInstance = GetInstance();
    wc.lpszClassName = "DragCursorBench";
    RegisterClass(&wc);
    HWND frame = CreateWindow("DragCursorBench", "Group", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, HWND(), nullptr,
                              GetInstance(), nullptr);
    HWND item = CreateWindow("DragCursorBench", "Item", WS_CHILD | WS_VISIBLE, 0, 0, 80, 60, frame, ControlId(1),
                             GetInstance(), nullptr);

    HICON group = ExtractIcon(GetInstance(), "qorn", 0);
    QImage plain(32, 32, QImage::Format_ARGB32);
    plain.fill(qRgba(40, 120, 200, 255));
    HICON flat = CreateIconFromImage(plain);

    Measure("group icon (32/64/128)", item, group, runs);
    Measure("plain 32x32 icon", item, flat, runs);
    // With a null icon CreateDragCursor must still return a cursor, or Measure ends the program.
    Measure("no icon", item, nullptr, runs);

    DestroyIcon(group);
    DestroyIcon(flat);
    DestroyWindow(frame);
    ShutdownPlatform();
    return 0;
}
