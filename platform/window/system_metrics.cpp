// The sizes GetSystemMetrics tells: the screen's, the style's, and the
// cells of the item grid.
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

int GetSystemMetrics(int index) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QFontMetrics fm(QApplication::font());
    switch (index) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 1024;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 768;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION: return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: {
        // A window's own menu bar gives the height without building another.
        for (HWND h : State().topLevels)
            if (WindowObject* w = Find(h); w && w->frame && w->menu && w->frame->MenuBarHeight() > 0)
                return w->frame->MenuBarHeight();
        static int height = [] {
            QMenuBar bar;
            bar.addMenu(QStringLiteral("&File"));
            return bar.sizeHint().height();
        }();
        return height;
    }
    // An icon and two caption lines fit in a cell, whatever the font.
    case SM_CXICONSPACING: return std::max(76, fm.averageCharWidth() * 12 + 4);
    case SM_CYICONSPACING: return 32 + 2 + 2 * fm.lineSpacing() + 6;
    default: return 0;
    }
}

}  // namespace platform
