// Laying out and painting a full grid of 64 items: how long one relayout
// takes (the metrics and the one deferred batch that moves every item), how
// long until the moved grid has been painted, and how many WM_PAINT messages
// and paint passes one layout costs. Run by hand:
//   QT_QPA_PLATFORM=offscreen grid_bench [runs]
// (or under a real display, where painting reaches the screen).
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "items/window/item_window.h"
#include "items/record/program_item.h"
#include "platform/gdi/gdi.h"
#include "platform/startup/startup.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "shell/window/grid.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"

using namespace platform;
using namespace qorn;

namespace {

using Clock = std::chrono::steady_clock;

LRESULT BenchGroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: return OnGridSize(hwnd, wParam, lParam);
    case WM_VSCROLL: return OnVScroll(hwnd, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// Counts the paint events of the item widgets, and the paint passes: each
// UpdateRequest makes Qt repaint what is dirty in a window in one go.
struct PaintCounter : QObject {
    int itemPaints = 0;
    int passes = 0;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && watched->property("qornHwnd").isValid() &&
            detail::HwndOfWidget(static_cast<QWidget*>(watched)) != g.groupWindow)
            ++itemPaints;
        if (e->type() == QEvent::UpdateRequest)
            ++passes;
        return false;
    }
};

double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct Stats {
    double median = 0, min = 0, max = 0;
};

Stats Summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

void Print(const char* name, const Stats& s) {
    std::printf("%-40s median %7.3f ms  min %7.3f  max %7.3f\n", name, s.median, s.min, s.max);
}

// Runs Qt until the item paints reach `expected` (bounded).
void Settle(PaintCounter& counter, int expected) {
    QElapsedTimer bound;
    bound.start();
    while (counter.itemPaints < expected && bound.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    PumpPendingMessages();
}

int ItemsInView() {
    int n = 0;
    const QRect client = detail::ClientWidgetOf(g.groupWindow)->rect();
    for (int i = 0; i < g.group.count; ++i)
        if (detail::WidgetOf(g.items[i])->geometry().intersects(client))
            ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    InitPlatform(argc, argv);
    ResetGlobals();
    g.instance = GetInstance();
    SetUpCellMetrics();

    WNDCLASS wc;
    wc.lpfnWndProc = BenchGroupProc;
    wc.hInstance = g.instance;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "QornGridBench";
    if (!RegisterClass(&wc) || !RegisterItemWindowClass(g.instance))
        return 1;
    // 8 columns by 6 rows in view at first.
    HWND group = CreateWindow("QornGridBench", "Grid bench", WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, 0,
                              8 * g.cellWidth + GetSystemMetrics(SM_CXVSCROLL), 6 * g.cellHeight, HWND(), nullptr,
                              g.instance, nullptr);
    g.groupWindow = group;
    for (int i = 0; i < kMaxItems; ++i) {
        auto* record = new ProgramItem{};
        SetItemDesc(record, "Program number " + std::to_string(i));
        AppendItem(CreateItemWindow(group, record));
    }
    ShowWindow(group, SW_SHOW);
    QWidget* top = detail::WidgetOf(group);
    for (int i = 0; i < 400 && !(top->windowHandle() && top->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    RelayoutAndFocus(0, false);
    PumpPendingMessages();

    PaintCounter counter;
    qApp->installEventFilter(&counter);

    RECT rc;
    GetClientRect(group, &rc);
    // Two widths that both keep the scroll bar: 8 and 5 columns.
    const int widths[2] = {rc.right, 5 * g.cellWidth + g.cellWidth / 2};

    std::vector<double> layoutMs, paintedMs, scrollMs;
    std::vector<int> paintMessages, passes, inView;
    for (int run = 0; run < runs; ++run) {
        counter.itemPaints = 0;
        counter.passes = 0;
        StartMessageRecording();
        auto start = Clock::now();
        ComputeGridMetrics(widths[run % 2], rc.bottom);
        PositionItems();
        layoutMs.push_back(Ms(start));
        const int visible = ItemsInView();
        Settle(counter, visible);
        paintedMs.push_back(Ms(start));
        int wmPaint = 0;
        for (const RecordedMessage& m : StopMessageRecording())
            wmPaint += m.message == WM_PAINT;
        paintMessages.push_back(wmPaint);
        passes.push_back(counter.passes);
        inView.push_back(visible);

        start = Clock::now();
        SendMessage(group, WM_VSCROLL, SB_LINEDOWN, 0);  // the relayout brought row 0 back
        scrollMs.push_back(Ms(start));
        Settle(counter, counter.itemPaints + ItemsInView());
    }

    std::printf("64 items, %d relayouts between %d and 5 columns, platform %s\n", runs,
                widths[0] / g.cellWidth, qPrintable(QGuiApplication::platformName()));
    Print("relayout (metrics and one batch)", Summarise(layoutMs));
    Print("relayout until the grid is painted", Summarise(paintedMs));
    Print("one row of scrolling (one batch)", Summarise(scrollMs));
    const auto [pmMin, pmMax] = std::minmax_element(paintMessages.begin(), paintMessages.end());
    const auto [paMin, paMax] = std::minmax_element(passes.begin(), passes.end());
    const auto [ivMin, ivMax] = std::minmax_element(inView.begin(), inView.end());
    std::printf("WM_PAINT per relayout: %d to %d, items in view %d to %d, paint passes %d to %d\n", *pmMin, *pmMax,
                *ivMin, *ivMax, *paMin, *paMax);
    std::fflush(stdout);

    DestroyWindow(group);
    PumpPendingMessages();
    ShutdownPlatform();
    return 0;
}
