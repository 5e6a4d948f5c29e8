// Data objects, the drops a window takes and the clipboard, through the
// real layer: Qt's own drag events delivered to a window's surface, the
// messages the window procedure hears as tables, and the reports of a
// target that took the data, within the process and over the real session
// bus.
#include <QtTest>

#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>

#include "platform/shell/shell.h"
#include "platform/transfer/transfer.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "tests/support/message_sequence.h"
#include "tests/support/test_main.h"

using namespace platform;
using qorn_test::ExpectedMessage;
using qorn_test::ExpectSequence;

namespace {

constexpr const char* kClass = "TransferTest";

// What the window answers WM_DRAGOVER with, and what it heard.
DWORD g_answer = DROPEFFECT_COPY;
std::vector<RecordedMessage> g_seen;
WORD g_keys = 0, g_allowed = 0;
POINT g_point;
bool g_sawItem = false;
DropObject g_dropped;  // the last WM_DROPFILES's drop, copied before it is finished

UINT ItemFormat() { return RegisterClipboardFormat("application/x-test-item"); }

LRESULT TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DRAGOVER: {
        auto drop = reinterpret_cast<HDROP>(wParam);
        g_keys = LOWORD(static_cast<std::uintptr_t>(lParam));
        g_allowed = HIWORD(static_cast<std::uintptr_t>(lParam));
        DragQueryPoint(drop, &g_point);
        g_sawItem = DragQueryFormat(drop, ItemFormat());
        g_seen.push_back({hwnd, msg, 0, 0, kSent});
        return g_answer;
    }
    case WM_DRAGLEAVE:
        g_seen.push_back({hwnd, msg, 0, 0, kSent});
        return 0;
    case WM_DROPFILES:
        g_dropped = *reinterpret_cast<HDROP>(wParam);
        DragFinish(reinterpret_cast<HDROP>(wParam));
        g_seen.push_back({hwnd, msg, 0, 0, kPosted});
        return 0;
    case WM_DATATAKEN:
        g_seen.push_back({hwnd, msg, wParam, lParam, kPosted});
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

std::vector<RecordedMessage> Only(UINT msg) {
    std::vector<RecordedMessage> r;
    for (const RecordedMessage& m : g_seen)
        if (m.message == msg)
            r.push_back(m);
    return r;
}

// A data object of the window's with an item and a file, as a group's.
HDATAOBJ ItemData(HWND owner, std::uintptr_t cookie) {
    HDATAOBJ data = CreateDataObject(owner, cookie);
    SetDataObjectData(data, ItemFormat(), "the item");
    SetDataObjectFiles(data, {"/tmp/an entry.desktop"});
    return data;
}

// The MIME data a drag of the data object carries: the clipboard's copy,
// which is made the same way.
const QMimeData* MimeOf(HDATAOBJ data) {
    OleSetClipboard(data);
    return QGuiApplication::clipboard()->mimeData();
}

}  // namespace

class TransferTest : public QObject {
    Q_OBJECT

    HWND window_;

    QWidget* Client() { return detail::ClientWidgetOf(window_); }

    // Enter, a move and the release, as Qt delivers a drag to the surface;
    // whether each was accepted, and as what.
    struct Answer {
        bool accepted = false;
        Qt::DropAction action = Qt::IgnoreAction;
    };
    Answer Drag(const QMimeData* mime, Qt::DropActions possible, Qt::KeyboardModifiers keys, bool drop) {
        const QPointF at(30, 20);
        QDragEnterEvent enter(at.toPoint(), possible, mime, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(Client(), &enter);
        QDragMoveEvent move(at.toPoint() + QPoint(1, 1), possible, mime, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(Client(), &move);
        if (!drop) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(Client(), &leave);
            PumpPendingMessages();
            return {move.isAccepted(), move.dropAction()};
        }
        QDropEvent release(at + QPointF(1, 1), possible, mime, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(Client(), &release);
        PumpPendingMessages();
        return {release.isAccepted(), release.dropAction()};
    }

private slots:
    void initTestCase() {
        WNDCLASS wc;
        wc.lpfnWndProc = TestProc;
        wc.hInstance = GetInstance();
        wc.lpszClassName = kClass;
        QVERIFY(RegisterClass(&wc));
    }

    void init() {
        window_ = CreateWindow(kClass, "Target", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, HWND(), nullptr,
                               GetInstance(), nullptr);
        QVERIFY(window_);
        DragAcceptFiles(window_, TRUE);
        g_seen.clear();
        g_dropped = DropObject{};
        g_answer = DROPEFFECT_COPY;
    }

    void cleanup() {
        OleSetClipboard(nullptr);
        DestroyWindow(window_);
        PumpPendingMessages();
    }

    // The window says what it takes; the system is told the action for it,
    // a move the drag does not offer being carried out as a copy.
    void windowAnswersTheDrag_data() {
        QTest::addColumn<DWORD>("answer");
        QTest::addColumn<Qt::DropActions>("possible");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<Qt::DropAction>("action");
        QTest::addColumn<WORD>("allowed");
        const Qt::DropActions copyMove = Qt::CopyAction | Qt::MoveAction;
        const Qt::DropActions copyLink = Qt::CopyAction | Qt::LinkAction;
        QTest::newRow("a move offered") << DROPEFFECT_MOVE << copyMove << false << true << Qt::MoveAction
                                        << WORD(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        QTest::newRow("a move not offered: a copy") << DROPEFFECT_MOVE << copyLink << false << true << Qt::CopyAction
                                                    << WORD(DROPEFFECT_COPY | DROPEFFECT_LINK);
        QTest::newRow("a copy with Ctrl") << DROPEFFECT_COPY << copyMove << true << true << Qt::CopyAction
                                          << WORD(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        QTest::newRow("a copy of a drag that only moves") << DROPEFFECT_COPY << Qt::DropActions(Qt::MoveAction) << false
                                                          << false << Qt::IgnoreAction << WORD(DROPEFFECT_MOVE);
        QTest::newRow("a link") << DROPEFFECT_LINK << copyLink << false << true << Qt::LinkAction
                                << WORD(DROPEFFECT_COPY | DROPEFFECT_LINK);
        QTest::newRow("refused") << DROPEFFECT_NONE << copyMove << false << false << Qt::IgnoreAction
                                 << WORD(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    }
    void windowAnswersTheDrag() {
        QFETCH(DWORD, answer);
        QFETCH(Qt::DropActions, possible);
        QFETCH(bool, ctrl);
        QFETCH(bool, accepted);
        QFETCH(Qt::DropAction, action);
        QFETCH(WORD, allowed);
        g_answer = answer;
        HDATAOBJ data = ItemData(window_, 7);
        const Answer got = Drag(MimeOf(data), possible, ctrl ? Qt::ControlModifier : Qt::NoModifier, false);
        DestroyDataObject(data);
        QCOMPARE(got.accepted, accepted);
        QCOMPARE(g_allowed, allowed);
        QCOMPARE((g_keys & MK_CONTROL) != 0, ctrl);
        QVERIFY(g_keys & MK_LBUTTON);
        QVERIFY(g_sawItem);
        // Qt tells a window that refused the drag's entry nothing more.
        if (!accepted)
            return;
        QCOMPARE(got.action, action);
        QCOMPARE(g_point, (POINT{31, 21}));
        QVERIFY(ExpectSequence(g_seen, {window_, {WM_DRAGOVER, WM_DRAGLEAVE, WM_DROPFILES}},
                               {{window_, WM_DRAGOVER}, {window_, WM_DRAGOVER}, {window_, WM_DRAGLEAVE}}));
    }

    // The drop arrives posted, with the files, each format's bytes, the
    // point and what it was taken as; the window hears the drag leave.
    void dropCarriesEverything() {
        g_answer = DROPEFFECT_MOVE;
        HDATAOBJ data = ItemData(window_, 7);
        const Answer got = Drag(MimeOf(data), Qt::CopyAction | Qt::MoveAction, Qt::NoModifier, true);
        DestroyDataObject(data);
        QVERIFY(got.accepted);
        QCOMPARE(got.action, Qt::MoveAction);
        QVERIFY(ExpectSequence(g_seen, {window_, {WM_DRAGOVER, WM_DRAGLEAVE, WM_DROPFILES}},
                               {{window_, WM_DRAGOVER, {}, {}, kSent},
                                {window_, WM_DRAGOVER, {}, {}, kSent},
                                {window_, WM_DRAGOVER, {}, {}, kSent},
                                {window_, WM_DRAGLEAVE, {}, {}, kSent},
                                {window_, WM_DROPFILES, {}, {}, kPosted}}));
        QCOMPARE(g_dropped.files, std::vector<std::string>{"/tmp/an entry.desktop"});
        std::string bytes;
        QVERIFY(DragQueryData(&g_dropped, ItemFormat(), &bytes));
        QCOMPARE(QString::fromStdString(bytes), QStringLiteral("the item"));
        QCOMPARE(DragQueryEffect(&g_dropped), DROPEFFECT_MOVE);
        QCOMPARE(g_dropped.point, (POINT{31, 21}));
    }

    // A drop the window refuses at the release is none, though it took the
    // drag on the way; it hears the drag leave.
    void refusedDropPostsNothing() {
        HDATAOBJ data = ItemData(window_, 7);
        const QMimeData* mime = MimeOf(data);
        DestroyDataObject(data);
        g_answer = DROPEFFECT_COPY;
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Client(), &enter);
        QVERIFY(enter.isAccepted());
        g_answer = DROPEFFECT_NONE;
        QDropEvent release(QPointF(6, 6), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Client(), &release);
        PumpPendingMessages();
        QVERIFY(!release.isAccepted());
        QVERIFY(Only(WM_DROPFILES).empty());
        QCOMPARE(Only(WM_DRAGLEAVE).size(), std::size_t(1));
    }

    // Files alone, as a file manager drags them, are taken as DefWindowProc
    // takes them: a copy, never a move.
    void filesAloneAreCopied() {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"))});
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = GetInstance();
        wc.lpszClassName = "TransferPlain";
        RegisterClass(&wc);
        HWND plain = CreateWindow("TransferPlain", "Plain", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, HWND(), nullptr,
                                  GetInstance(), nullptr);
        DragAcceptFiles(plain, TRUE);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(detail::ClientWidgetOf(plain), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        DestroyWindow(plain);
    }

    // The target's report reaches the owner as WM_DATATAKEN with its
    // cookie; a move is told once, a copy each time.
    void reportReachesTheOwner() {
        HDATAOBJ data = ItemData(window_, 42);
        OleSetClipboard(data);
        DestroyDataObject(data);
        HDROP drop = OleGetClipboard();
        QVERIFY(drop);
        HWND owner;
        std::uintptr_t cookie = 0;
        QVERIFY(DragQueryOrigin(drop, &owner, &cookie));
        QCOMPARE(owner, window_);
        QCOMPARE(cookie, std::uintptr_t(42));
        QVERIFY(DragReportTaken(drop, DROPEFFECT_COPY));
        QVERIFY(DragReportTaken(drop, DROPEFFECT_MOVE));
        QVERIFY(!DragReportTaken(drop, DROPEFFECT_MOVE));
        DragFinish(drop);
        PumpPendingMessages();
        QVERIFY(ExpectSequence(g_seen, {window_, {WM_DATATAKEN}},
                               {{window_, WM_DATATAKEN, DROPEFFECT_COPY, 42, kPosted},
                                {window_, WM_DATATAKEN, DROPEFFECT_MOVE, 42, kPosted}}));
    }

    // Another instance reports over the session bus. The report names the
    // data object by its token alone: a made-up one reaches nobody.
    void reportOverTheBus() {
        HDATAOBJ data = ItemData(window_, 9);
        OleSetClipboard(data);
        DestroyDataObject(data);
        HDROP real = OleGetClipboard();
        QVERIFY(real);
        // The same origin as another process would read it.
        DropObject other = *real;
        DragFinish(real);
        const std::size_t pid = other.origin.find("pid=");
        QVERIFY(pid != std::string::npos);
        other.origin.replace(pid, other.origin.find('\n', pid) - pid, "pid=1");
        QVERIFY(other.origin.find("service=:") != std::string::npos);
        DropObject forged = other;
        const std::size_t token = forged.origin.find("token=") + 6;
        forged.origin[token] = forged.origin[token] == 'a' ? 'b' : 'a';
        QVERIFY(!DragQueryOrigin(&other, nullptr, nullptr));
        QVERIFY(DragReportTaken(&forged, DROPEFFECT_MOVE));  // sent; nobody answers to it
        QVERIFY(DragReportTaken(&other, DROPEFFECT_MOVE));
        // The calls are served in order: once the real one is in, the made-up
        // one has been refused.
        QTRY_VERIFY_WITH_TIMEOUT((PumpPendingMessages(), !Only(WM_DATATAKEN).empty()), 5000);
        QVERIFY(ExpectSequence(g_seen, {window_, {WM_DATATAKEN}},
                               {{window_, WM_DATATAKEN, DROPEFFECT_MOVE, 9, kPosted}}));
    }

    // An origin comes from whatever program started the drag: one that is
    // not wholly ours names no data object here.
    void strangeOriginsNameNothing_data() {
        QTest::addColumn<QString>("origin");
        QTest::newRow("empty") << "";
        QTest::newRow("no token") << QString("service=:1.5\npid=%1\n").arg(getpid());
        QTest::newRow("short token") << QString("pid=%1\ntoken=abc\n").arg(getpid());
        QTest::newRow("upper-case token") << QString("pid=%1\ntoken=%2\n").arg(getpid()).arg(QString(32, 'A'));
        QTest::newRow("another process's") << QString("pid=1\ntoken=%1\n").arg(QString(32, 'a'));
        QTest::newRow("a service that is no bus name") << QString("service=org.evil; rm\ntoken=%1\n").arg(QString(32, 'a'));
    }
    void strangeOriginsNameNothing() {
        QFETCH(QString, origin);
        DropObject drop;
        drop.origin = origin.toStdString();
        QVERIFY(!DragQueryOrigin(&drop, nullptr, nullptr));
        QVERIFY(!DragReportTaken(&drop, DROPEFFECT_MOVE));
        PumpPendingMessages();
        QVERIFY(Only(WM_DATATAKEN).empty());
    }

    // The clipboard serves the data while it is ours; a cut asks the paste
    // for a move; emptied, it offers nothing.
    void clipboardHoldsTheDataObject() {
        HDATAOBJ data = ItemData(window_, 5);
        SetDataObjectEffect(data, DROPEFFECT_MOVE);
        QVERIFY(OleSetClipboard(data));
        DestroyDataObject(data);
        QVERIFY(OleIsCurrentClipboard(window_, 5));
        QVERIFY(!OleIsCurrentClipboard(window_, 6));
        QVERIFY(IsClipboardFormatAvailable(ItemFormat()));
        QVERIFY(IsClipboardFormatAvailable(CF_HDROP));
        HDROP drop = OleGetClipboard();
        QVERIFY(drop);
        QCOMPARE(DragQueryEffect(drop), DROPEFFECT_MOVE);
        QCOMPARE(DragQueryFile(drop, 0xFFFF, nullptr, 0), 1u);
        DragFinish(drop);

        // Another program's copy replaces ours.
        auto* theirs = new QMimeData;
        theirs->setText(QStringLiteral("some text"));
        QGuiApplication::clipboard()->setMimeData(theirs);
        QVERIFY(!IsClipboardFormatAvailable(ItemFormat()));
        QVERIFY(!OleGetClipboard());

        data = ItemData(window_, 6);
        OleSetClipboard(data);
        DestroyDataObject(data);
        QVERIFY(OleSetClipboard(nullptr));
        QVERIFY(!OleIsCurrentClipboard(window_, 6));
        QVERIFY(!IsClipboardFormatAvailable(ItemFormat()));
        QVERIFY(!OleGetClipboard());
    }
};

QORN_TEST_MAIN(TransferTest)
#include "transfer_test.moc"
