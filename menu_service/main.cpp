// qorn-shell: the desktop's application menu served over the DDE interface
// that Quorlane's Copy from Shell and Copy to Shell speak. The bus starts it
// on the first request (or qorn does, from a build tree); it runs until the
// session bus goes away.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>
#include <clocale>

#include "menu_service/shell_server.h"

int main(int argc, char** argv) {
    // GLib reads the localised names for the user's language.
    std::setlocale(LC_ALL, "");
    QCoreApplication app(argc, argv);
    // A second copy started at the same moment finds the names taken.
    if (!qorn_shell::StartShellServer())
        return 1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&app] {
        if (!QDBusConnection::sessionBus().isConnected())
            app.quit();
    });
    watch.start(5000);
    const int code = app.exec();
    qorn_shell::StopShellServer();
    return code;
}
