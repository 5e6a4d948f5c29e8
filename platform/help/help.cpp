#include "platform/help/help.h"

#include <QApplication>
#include <QPointer>

#include "platform/help/help_viewer.h"

namespace platform {

namespace {

// The one viewer of the process. It has no parent: it belongs to the
// process, not to the window or dialog that asked for it, and it outlives
// them until HELP_QUIT.
QPointer<detail::HelpViewer>& Viewer() {
    static QPointer<detail::HelpViewer> viewer;
    return viewer;
}

}  // namespace

BOOL WinHelp(HWND owner, const char* file, UINT command, std::uintptr_t data) {
    if (command == HELP_QUIT) {
        delete Viewer().data();
        return TRUE;
    }
    if (command != HELP_INDEX && command != HELP_CONTEXT && command != HELP_PARTIALKEY &&
        command != HELP_HELPONHELP)
        return FALSE;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return FALSE;
    if (!Viewer())
        Viewer() = new detail::HelpViewer;
    detail::HelpViewer* viewer = Viewer();

    const QString name = QString::fromUtf8(file ? file : "");
    bool shown = false;
    switch (command) {
    case HELP_INDEX:
        shown = viewer->ShowContents(name);
        break;
    case HELP_CONTEXT:
        shown = viewer->ShowContext(name, data);
        break;
    case HELP_PARTIALKEY: {
        const char* key = reinterpret_cast<const char*>(data);
        shown = viewer->ShowSearch(name, QString::fromUtf8(key ? key : ""));
        break;
    }
    case HELP_HELPONHELP:
        shown = viewer->ShowContents(QStringLiteral("WinHelp.hlp"));
        break;
    }
    viewer->Present();
    return shown ? TRUE : FALSE;
}

namespace detail {
QWidget* HelpViewerWindow() { return Viewer().data(); }
}  // namespace detail

}  // namespace platform
