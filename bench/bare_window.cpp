// A Qt window that does nothing but paint: the yardstick for start-up.
#include <QApplication>
#include <QPainter>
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
            std::printf("painted\n");
            std::fflush(stdout);
        }
    }

private:
    bool reported_ = false;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Bare w;
    w.resize(480, 340);
    w.setWindowTitle("Bare");
    w.show();
    return app.exec();
}
