#include "tests/support/owner_window.h"

#include <QTest>
#include <QWidget>

#include <string>

#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace qorn_test {

using namespace platform;

HWND CreateOwnerWindow(const char* title, int x, int y, int width, int height, WNDPROC proc) {
    // A class per call, so owners with different procedures can live side
    // by side in one test.
    static int classes = 0;
    const std::string name = "QornTestOwner" + std::to_string(++classes);
    WNDCLASS wc;
    wc.lpfnWndProc = proc ? proc : DefWindowProc;
    wc.lpszClassName = name.c_str();
    if (!RegisterClass(&wc))
        return HWND();
    HWND owner = CreateWindow(wc.lpszClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height, HWND(),
                              nullptr, GetInstance(), nullptr);
    if (!owner || !QTest::qWaitForWindowExposed(detail::WidgetOf(owner)))
        return HWND();
    return owner;
}

}  // namespace qorn_test
