// A Qt window that does nothing but paint: the yardstick for start-up.
#include <QApplication>
#include <QByteArray>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

class Bare : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        // With --text it also draws a line, which brings the font database
        // up as any window with a menu or captions must.
        if (text_)
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Games - Games"));
        if (!reported_ && std::getenv("QORN_REPORT_FIRST_PAINT")) {
            reported_ = true;
            std::printf("painted\n");
            std::fflush(stdout);
        }
    }

public:
    bool text_ = false;

private:
    bool reported_ = false;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Bare w;
    w.text_ = argc > 1 && QByteArray(argv[1]) == "--text";
    w.resize(480, 340);
    w.setWindowTitle("Bare");
    w.show();
    return app.exec();
}
