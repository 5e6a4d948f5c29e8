#include "platform/session/session.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

#include <optional>

#include "platform/session/session_manager.h"
#include "platform/shell/shell.h"

namespace platform {

namespace {

std::optional<std::vector<std::string>> g_restartArguments;
void (*g_end)() = nullptr;

// Qt's own restart command names the program by argv[0], which may be
// relative to a folder the manager does not start it in, and opens
// nothing the program had open.
void SaveState(QSessionManager& manager) {
    if (!g_restartArguments) {
        manager.setRestartHint(QSessionManager::RestartNever);
        return;
    }
    // The session id lets the manager know the restarted process as this
    // client; Qt takes the option out of the arguments again.
    QStringList command{QString::fromStdString(ProgramExecutablePath()), QStringLiteral("-session"),
                        manager.sessionId() + QLatin1Char('_') + manager.sessionKey()};
    for (const std::string& argument : *g_restartArguments)
        command.append(QString::fromStdString(argument));
    manager.setRestartCommand(command);
    manager.setRestartHint(QSessionManager::RestartIfRunning);
}

// The manager's Die reaches Qt as a Quit sent to the application, which
// would only leave Qt's event loops; the program's loop is its own.
class DieFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Quit || watched != QCoreApplication::instance())
            return false;
        if (g_end)
            g_end();
        return true;
    }
};

}  // namespace

void SetRestartArguments(const std::vector<std::string>& arguments) { g_restartArguments = arguments; }

namespace detail {

void InstallSessionHandling(QGuiApplication* app, void (*end)()) {
    g_end = end;
    QObject::connect(app, &QGuiApplication::saveStateRequest, app, &SaveState);
    app->installEventFilter(new DieFilter(app));
}

}  // namespace detail

}  // namespace platform
