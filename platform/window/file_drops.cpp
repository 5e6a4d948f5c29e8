// Files dropped from a file manager: the files of a drop, which drops a
// window takes, and the WM_DROPFILES it hears.
#include <unistd.h>

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/window/core_state.h"
#include "platform/window/input_translation.h"

namespace platform {

using namespace detail;

namespace {

// A file: URL may name another computer; its path then means nothing here,
// and Qt's "//host/path" for it would even name a local file.
bool NamesThisComputer(const QUrl& url) {
    const QString host = url.host();
    if (host.isEmpty() || host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 && host.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
}

// The files of a drop, in its order: local paths as the file system spells
// them, and a file: URL of another computer as its text, for the program to
// refuse with a reason. Other URLs are no files.
std::vector<std::string> DroppedFiles(const QMimeData* mime) {
    std::vector<std::string> files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        if (NamesThisComputer(url))
            files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        else
            files.push_back(url.toString().toStdString());
    }
    return files;
}

}  // namespace

namespace detail {

// Only a copy or a link is taken, never a move: the file manager must not
// delete the file that became an item.
bool AcceptFileDrag(QDropEvent* event) {
    if (DroppedFiles(event->mimeData()).empty())
        return false;
    const Qt::DropActions possible = event->possibleActions();
    if (possible & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (possible & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    event->accept();
    return true;
}

void PostFileDrop(HWND hwnd, QDropEvent* event) {
    if (!AcceptFileDrag(event))
        return;
    std::vector<std::string> files = DroppedFiles(event->mimeData());
    QPoint p = event->position().toPoint();
    HDROP drop = CreateDrop(std::move(files), POINT{p.x(), p.y()});
    PostMessage(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
}

}  // namespace detail

void DragAcceptFiles(HWND hwnd, BOOL accept) {
    if (QWidget* client = ClientWidgetOf(hwnd))
        client->setAcceptDrops(accept != FALSE);
}

}  // namespace platform
