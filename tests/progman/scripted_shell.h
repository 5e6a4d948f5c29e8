// A scripted Shell server for the tests of the exchange with the desktop
// menu: a real DDE server on the test's own bus, with a connection of its
// own, that answers with exact texts and records what it was asked, and the
// gestures a user makes in the two copy dialogs.
#pragma once

#include <QComboBox>
#include <QStringList>
#include <QTest>

#include "items/window/item_window.h"
#include "platform/dde/dde.h"
#include "platform/dialog/dialog.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/window/start_up.h"

namespace qorn_test {

struct ShellScript {
    QByteArray groups = "Main\r\nAccessories\r\nGames\r\n";
    QMap<QString, QByteArray> items;   // a group's reply, by the name requested
    QStringList requests;              // the items requested, in order
    QList<QByteArray> executes;        // every execute text, exactly as it came
    bool acceptExecute = true;
    platform::BYTE refusalStatus = 0;  // the application status of a refusal
    platform::DWORD instance = 0;
};

inline ShellScript& Shell() {
    static ShellScript script;
    return script;
}

inline QString ShellText(platform::HSZ hsz) {
    char buffer[1024];
    platform::DdeQueryString(Shell().instance, hsz, buffer, sizeof buffer, platform::CP_WINANSI);
    return QString::fromUtf8(buffer);
}

inline platform::HDDEDATA ShellServer(platform::UINT type, platform::UINT, platform::HCONV, platform::HSZ hsz1,
                                      platform::HSZ hsz2, platform::HDDEDATA data, platform::ULONG_PTR,
                                      platform::ULONG_PTR) {
    using namespace platform;
    ShellScript& s = Shell();
    switch (type) {
    case XTYP_CONNECT: {
        const bool shell = ShellText(hsz2) == "Shell" && ShellText(hsz1) == "AppProperties";
        const bool progman = ShellText(hsz2) == "PROGMAN" && ShellText(hsz1) == "PROGMAN";
        return reinterpret_cast<HDDEDATA>(shell || progman ? 1 : 0);
    }
    case XTYP_REQUEST: {
        const QString item = ShellText(hsz2);
        s.requests << item;
        const QByteArray reply = item == "Groups" ? s.groups : s.items.value(item);
        if (reply.isNull())
            return nullptr;
        return DdeCreateDataHandle(s.instance, reply.constData(), static_cast<DWORD>(reply.size()), 0, hsz2, CF_TEXT,
                                   0);
    }
    case XTYP_EXECUTE: {
        DWORD size = 0;
        const BYTE* bytes = DdeAccessData(data, &size);
        s.executes << QByteArray(reinterpret_cast<const char*>(bytes), static_cast<int>(size));
        return reinterpret_cast<HDDEDATA>(s.acceptExecute ? DDE_FACK : DDE_FNOTPROCESSED | s.refusalStatus);
    }
    default:
        return nullptr;
    }
}

// Owns or gives up the service names ("Shell", "PROGMAN").
inline bool Serve(std::initializer_list<const char*> services, bool serve) {
    using namespace platform;
    if (!Shell().instance && DdeInitialize(&Shell().instance, ShellServer, 0, 0) != DMLERR_NO_ERROR)
        return false;
    bool done = true;
    for (const char* service : services) {
        HSZ name = DdeCreateStringHandle(Shell().instance, service, CP_WINANSI);
        done = DdeNameService(Shell().instance, name, nullptr, serve ? DNS_REGISTER : DNS_UNREGISTER) && done;
        DdeFreeStringHandle(Shell().instance, name);
    }
    return done;
}

inline bool ServeShell(bool serve) { return Serve({"Shell", "PROGMAN"}, serve); }

// A fresh group state and a group window of the test's class, which the
// copied items become children of; none when it cannot be made.
inline platform::HWND SetUpTestGroup(const char* className, platform::WNDPROC proc) {
    using namespace platform;
    using qorn::g;
    SetResources(&qorn::ProgramResources());
    qorn::ResetGlobals();
    g.instance = GetInstance();
    qorn::SetUpCellMetrics();
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = g.instance;
    wc.lpszClassName = className;
    if (!qorn::RegisterItemWindowClass(g.instance) || !RegisterClass(&wc))
        return HWND();
    g.groupWindow = CreateWindow(className, "Group", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 400, 300, HWND(),
                                 nullptr, g.instance, nullptr);
    return g.groupWindow;
}

inline QComboBox* GroupCombo(platform::HWND dialog) {
    return qobject_cast<QComboBox*>(platform::detail::WidgetOf(platform::GetDlgItem(dialog, qorn::IDC_SHELLGROUP)));
}

inline QStringList ComboTexts(platform::HWND dialog) {
    QStringList texts;
    for (int i = 0; i < GroupCombo(dialog)->count(); ++i)
        texts << GroupCombo(dialog)->itemText(i);
    return texts;
}

// As the user picks: the combo box's own selection change.
inline void Pick(platform::HWND dialog, const QString& group) {
    GroupCombo(dialog)->setCurrentIndex(GroupCombo(dialog)->findText(group));
    platform::PumpPendingMessages();
}

inline void Press(platform::HWND dialog, int id) {
    using namespace platform;
    PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(GetDlgItem(dialog, id).value, BN_CLICKED));
    PumpPendingMessages();
}

}  // namespace qorn_test
