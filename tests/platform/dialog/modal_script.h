// Drives a modal dialog from inside its own loop: the script runs once the
// loop is waiting for input, and may pump the queue (PumpPendingMessages)
// to let posted notifications arrive.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "platform/dialog/dialog.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace qorn_test {

// The dialog that is running now (the innermost one).
inline platform::HWND RunningDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? platform::detail::HwndOfWidget(modal) : platform::HWND();
}

// The script ends the dialog itself; when one of its checks fails (and
// returns early) the dialog is ended with leftOpenResult.
inline int RunModal(const std::function<int()>& open, const std::function<void(platform::HWND)>& script,
                    int leftOpenResult = -2) {
    QObject scope;  // no timer outlives this call
    // The polls run only while open() runs its loop; a loaded machine may
    // take seconds to show the dialog, so the deadline is generous.
    const QDeadlineTimer deadline(60000);
    std::function<void()> attempt = [&] {
        platform::HWND dialog = RunningDialog();
        if (!dialog && !deadline.hasExpired()) {
            QTimer::singleShot(10, &scope, attempt);
            return;
        }
        if (dialog)
            script(dialog);
        if (QTest::currentTestFailed() && platform::IsWindow(dialog))
            platform::EndDialog(dialog, leftOpenResult);
    };
    QTimer::singleShot(0, &scope, attempt);
    return open();
}

}  // namespace qorn_test
