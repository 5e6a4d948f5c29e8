// A child program for the window manager tests: shows one window, titled
// by its first argument, after the delay in milliseconds that its second
// argument gives, as a program that takes a while to start does. Each time
// its window becomes the active one it appends "activated" to the file
// that QORN_WINDOW_PROBE_OUT names, when set. It ends when its window is
// closed, on SIGTERM, or after a minute at the latest.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class ProbeWindow : public QWidget {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate && qEnvironmentVariableIsSet("QORN_WINDOW_PROBE_OUT")) {
            QFile out(qEnvironmentVariable("QORN_WINDOW_PROBE_OUT"));
            if (out.open(QIODevice::Append))
                out.write("activated\n");
        }
        return QWidget::event(e);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProbeWindow window;
    window.setWindowTitle(QString::fromUtf8(argc > 1 ? argv[1] : "Window probe"));
    window.resize(320, 200);
    const int delay = argc > 2 ? std::atoi(argv[2]) : 0;
    QTimer::singleShot(delay, &window, [&window] { window.show(); });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
