// A stand-in for a file manager in the end-to-end tests: a window that,
// when the left button is pressed on it and the mouse moves, drags the files
// named on its command line as file: URLs, offering copy, move and link with
// move first, as file managers do. It prints the action the target chose,
// and on a move it deletes the files, as a file manager would: a target that
// took a move would lose the user's files. It drags once and then stays
// until it is ended. With --clipboard first, it copies the files to the
// clipboard instead, as a file manager's Copy does, prints "copied" and
// stays, serving them.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QStringList files) : files_(std::move(files)) {
        setWindowTitle(QStringLiteral("qorn drag source"));
        resize(160, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) || dragged_ ||
            (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragged_ = true;
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& f : files_)
            urls << (f.contains(QStringLiteral("://")) ? QUrl(f) : QUrl::fromLocalFile(f));
        mime->setUrls(urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
        const char* name = action == Qt::CopyAction   ? "copy"
                           : action == Qt::MoveAction ? "move"
                           : action == Qt::LinkAction ? "link"
                                                      : "none";
        std::printf("action=%s\n", name);
        std::fflush(stdout);
        if (action == Qt::MoveAction)
            for (const QString& f : files_)
                QFile::remove(f);
        // The target fetches the data after the drag has returned here, so
        // the program stays until it is ended.
    }

private:
    QStringList files_;
    QPoint pressedAt_;
    bool dragged_ = false;
};

QList<QUrl> UrlsOf(const QStringList& files) {
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    return urls;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    if (!files.isEmpty() && files.front() == QStringLiteral("--clipboard")) {
        files.removeFirst();
        auto* mime = new QMimeData;
        mime->setUrls(UrlsOf(files));
        QByteArray gnome = "copy";
        for (const QUrl& url : UrlsOf(files))
            gnome += "\n" + url.toEncoded();
        mime->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
        QApplication::clipboard()->setMimeData(mime);
        std::printf("copied\n");
        std::fflush(stdout);
        return app.exec();
    }
    DragSource source(files);
    source.move(20, 20);
    source.show();
    return app.exec();
}
