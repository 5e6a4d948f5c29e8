// The yardstick for start-up: a Qt window with a menu bar and nothing else.
// With QORN_REPORT_FIRST_PAINT set it prints "painted" once its first frame
// has been painted and handed to the display, as qorn does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

class Bare : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        if (!reported_ && std::getenv("QORN_REPORT_FIRST_PAINT")) {
            reported_ = true;
            // The frame is complete, and flushed, once the event that
            // painted it has been handled.
            QTimer::singleShot(0, [] {
                std::printf("painted\n");
                std::fflush(stdout);
            });
        }
    }

private:
    bool reported_ = false;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    for (const char* title : {"&File", "&Options", "&Window", "&Help"})
        w.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("E&xit"));
    w.setCentralWidget(new Bare);
    w.resize(480, 340);
    w.setWindowTitle("Bare");
    w.show();
    return app.exec();
}
