// qorn-shell: the desktop's application menu served over the DDE interface
// that Quorlane's Copy from Shell and Copy to Shell speak. The bus starts it
// on the first request (or qorn does, from a build tree); it runs until the
// session bus goes away, or until it has stopped answering.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "menu_service/shell_server.h"
#include "platform/dde/dde.h"

namespace {

constexpr auto kWatchPeriod = std::chrono::seconds(3);
constexpr int kWatchTimeoutMs = 4000;
constexpr int kMissesToEnd = 2;

// Every call is answered on the main thread. A call that never returns
// there, or a bus connection that stops reading, would leave the process
// holding both names and answering nothing, and the bus would never start
// another. This thread asks the server for a conversation as a client does
// and ends the process when two calls in a row go unanswered; nothing can
// be cleaned up from here, and the bus frees the names as the process goes.
class Watchdog {
public:
    Watchdog() : thread_([this] { Run(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    void Run() {
        int misses = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, kWatchPeriod, [this] { return stop_; })) {
            lock.unlock();
            const bool answered = platform::DdeServiceAnswers("Shell", "AppProperties", kWatchTimeoutMs);
            lock.lock();
            // Without a bus the main thread ends the program itself.
            if (stop_ || !QDBusConnection::sessionBus().isConnected())
                continue;
            misses = answered ? 0 : misses + 1;
            if (misses >= kMissesToEnd) {
                std::fprintf(stderr, "qorn-shell: the menu server has stopped answering; ending, so that the "
                                     "bus starts another\n");
                _exit(1);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace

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
    int code = 0;
    {
        Watchdog watchdog;
        code = app.exec();
    }
    qorn_shell::StopShellServer();
    return code;
}
