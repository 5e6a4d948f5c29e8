// What the item dialogs' tests share: message boxes answered and recorded,
// typing and clicking into controls, and a dialog that opens inside another
// one driven by its own script. The owner window is tests/support's.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "tests/platform/dialog/modal_script.h"
#include "tests/support/owner_window.h"
#include "tests/support/test_env.h"

namespace qorn_test {

struct RecordedBox {
    QString text;
    platform::UINT type = 0;
};

inline QList<RecordedBox>& Boxes() {
    static QList<RecordedBox> boxes;
    return boxes;
}

// Every box is answered with OK unless a test says otherwise.
inline int& BoxAnswer() {
    static int answer = platform::IDOK;
    return answer;
}

inline int RecordBox(platform::HWND, const char* text, const char*, platform::UINT type) {
    Boxes().append({QString::fromUtf8(text), type});
    return BoxAnswer();
}

// The first line of each box shown, in order.
inline QStringList BoxLines() {
    QStringList lines;
    for (const RecordedBox& b : Boxes())
        lines << b.text.section(u'\n', 0, 0);
    return lines;
}

// Each box shown, in order, as "text|type".
inline QStringList BoxTextsAndTypes() {
    QStringList boxes;
    for (const RecordedBox& b : Boxes())
        boxes << QStringLiteral("%1|%2").arg(b.text).arg(b.type);
    return boxes;
}

// A shell script that may be run; its path.
inline QString MakeProgram(const QString& path) {
    WriteFile(path, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

// Makes `viewer` the program that opens text files, through a desktop entry
// and the user's default applications. GIO reads these once per process,
// so a test sets them up before its first case.
inline void SetTextViewer(const ScopedXdgHome& home, const QString& viewer) {
    WriteFile(home.dataHome() + "/applications/qorn-test-viewer.desktop",
              ("[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + viewer + " %f\nMimeType=text/plain;\n")
                  .toUtf8());
    WriteFile(home.configHome() + "/mimeapps.list", "[Default Applications]\ntext/plain=qorn-test-viewer.desktop\n");
}

inline QWidget* Control(platform::HWND dialog, int id) {
    return platform::detail::WidgetOf(platform::GetDlgItem(dialog, id));
}

inline QString ControlText(platform::HWND dialog, int id) {
    return QString::fromStdString(platform::GetWindowTextString(platform::GetDlgItem(dialog, id)));
}

// Types into the control as the user does, after selecting what it holds:
// one key event per character, any character (QTest's own key clicks know
// only ASCII).
inline void Type(platform::HWND dialog, int id, const QString& text) {
    QWidget* w = Control(dialog, id);
    platform::SetFocus(platform::GetDlgItem(dialog, id));
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QString one = text.mid(i, n);
        i += n - 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, one);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Clicks the button and lets the dialog handle what the click posted
// (which may run another dialog before this returns).
inline void Click(platform::HWND dialog, int id) {
    QTest::mouseClick(Control(dialog, id), Qt::LeftButton);
    platform::PumpPendingMessages();
}

// A key to the control that has the focus: the layer's own idea of it,
// which holds also while Qt has no active window.
inline void Key(Qt::Key key) {
    QWidget* target = platform::detail::WidgetOf(platform::GetFocus());
    QTest::keyClick(target ? target : QApplication::focusWidget(), key);
    platform::PumpPendingMessages();
}

// Runs the script in the next dialog that opens over `outer`; a check that
// fails there ends that dialog with leftOpenResult.
inline void OnNextDialog(platform::HWND outer, std::function<void(platform::HWND)> script, int leftOpenResult = -2) {
    // A loaded machine may take seconds to open the inner dialog: wait for
    // as long as the outer one is open, and only past a generous deadline
    // give up by ending the outer one, so a slow run never hangs on a
    // dialog that opened after the script had stopped looking.
    auto* poll = new QTimer;
    poll->setInterval(5);
    auto deadline = std::make_shared<QDeadlineTimer>(60000);
    QObject::connect(poll, &QTimer::timeout, [poll, outer, script, deadline, leftOpenResult] {
        platform::HWND inner = RunningDialog();
        const bool opened = inner && inner != outer;
        if (!opened && platform::IsWindow(outer) && !deadline->hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!opened) {
            if (platform::IsWindow(outer)) {
                QTest::qFail("no dialog opened over the dialog under test", __FILE__, __LINE__);
                platform::EndDialog(outer, leftOpenResult);
            }
            return;
        }
        script(inner);
        if (QTest::currentTestFailed() && platform::IsWindow(inner))
            platform::EndDialog(inner, leftOpenResult);
    });
    poll->start();
}

// Opens a dialog with `open` and runs the script in it once it is on
// screen; gives what `open` returned.
template <typename Open>
auto RunShown(Open open, const std::function<void(platform::HWND)>& script) {
    decltype(open()) result{};
    RunModal([&] { result = open(); return 0; },
             [&](platform::HWND dialog) {
                 QVERIFY(QTest::qWaitForWindowExposed(platform::detail::WidgetOf(dialog)));
                 script(dialog);
             });
    return result;
}

// The dialog is still open (a message box or a first OK kept it).
inline bool StaysOpen(platform::HWND dialog) {
    platform::PumpPendingMessages();
    return platform::IsWindow(dialog) && platform::IsWindowVisible(dialog);
}

// Lets the posted input reach the dialog; true once it has ended (it hides
// at EndDialog and is destroyed when its loop returns).
inline bool Ended(platform::HWND dialog) {
    platform::PumpPendingMessages();
    return !platform::IsWindowVisible(dialog);
}

// Presses the dialog's Help: the viewer must come up on the topic titled
// with the dialog's caption while the dialog stays open. Closes the viewer.
inline void CheckHelpTopic(platform::HWND dialog, const QString& caption) {
    using namespace platform;
    QTest::mouseClick(Control(dialog, 109), Qt::LeftButton);
    QTRY_VERIFY((PumpPendingMessages(), detail::HelpViewerWindow() && detail::HelpViewerWindow()->isVisible()));
    QVERIFY(detail::HelpViewerWindow()->windowTitle().startsWith(caption));
    QVERIFY(IsWindowVisible(dialog));
    WinHelp(HWND(), "", HELP_QUIT, 0);
}

}  // namespace qorn_test
