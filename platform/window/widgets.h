// The Qt widgets behind the layer's windows: a surface for a window's client
// area (or a child window), and the frame of a top-level window that holds
// menu bar, client area and vertical scroll bar. What their input means to
// the windows is in input_translation.h.
#pragma once

#include <QWidget>

#include "platform/window/core_state.h"

class QMenuBar;
class QScrollBar;

namespace platform::detail {

class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(HWND hwnd, QWidget* parent);
    HWND hwnd() const { return hwnd_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool next) override { return false; }
    // Qt repaints a whole widget when it gains or loses the focus; a window
    // here repaints what its procedure invalidates on WM_SETFOCUS and
    // WM_KILLFOCUS, and nothing more.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    HWND hwnd_;
};

class FrameWidget : public QWidget {
public:
    FrameWidget(HWND hwnd, QWidget* owner, bool dialog);
    HWND hwnd() const { return hwnd_; }
    void SetClient(QWidget* client) { client_ = client; }
    void SetMenuBar(QMenuBar* bar);
    QScrollBar* EnsureScrollBar();
    // Places menu bar, client area and scroll bar; the client size follows.
    void Relayout();
    int MenuBarHeight() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    HWND hwnd_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
};

}  // namespace platform::detail
