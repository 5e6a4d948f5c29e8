// A stand-in for a file manager's folder in the end-to-end tests: a window
// that takes drops of text/uri-list as a file manager does, as a copy (or
// a link where no copy is offered), and writes what it got to the file
// named by QORN_DROP_OUT: "action=copy", then one line per URL. The file
// appears whole, for each drop anew. While it would take the drag under the
// pointer it is green, so that a test lets go only once it has answered.
#include <QApplication>
#include <QPainter>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

class DropTarget : public QWidget {
public:
    DropTarget() {
        setWindowTitle(QStringLiteral("qorn drop target"));
        setAcceptDrops(true);
        resize(200, 160);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { Show(Answer(event)); }
    void dragMoveEvent(QDragMoveEvent* event) override { Show(Answer(event)); }
    void dragLeaveEvent(QDragLeaveEvent*) override { Show(false); }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), taking_ ? Qt::green : Qt::white); }

    void dropEvent(QDropEvent* event) override {
        Show(false);
        if (!Answer(event))
            return;
        QByteArray text = "action=" + QByteArray(event->dropAction() == Qt::CopyAction ? "copy" : "link") + "\n";
        for (const QUrl& url : event->mimeData()->urls())
            text += url.toString(QUrl::FullyEncoded).toUtf8() + "\n";
        const QString out = qEnvironmentVariable("QORN_DROP_OUT");
        QFile file(out + QStringLiteral(".tmp"));
        if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) {
            file.close();
            QFile::remove(out);
            file.rename(out);
        }
    }

private:
    void Show(bool taking) {
        if (taking != taking_) {
            taking_ = taking;
            update();
        }
    }

    static bool Answer(QDropEvent* event) {
        if (!event->mimeData()->hasUrls()) {
            event->ignore();
            return false;
        }
        const Qt::DropActions possible = event->possibleActions();
        if (possible & Qt::CopyAction)
            event->setDropAction(Qt::CopyAction);
        else if (possible & Qt::LinkAction)
            event->setDropAction(Qt::LinkAction);
        else {
            event->ignore();
            return false;
        }
        event->accept();
        return true;
    }

    bool taking_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    DropTarget target;
    target.move(20, 20);
    target.show();
    return app.exec();
}
