// Editors and the profile functions replace a file by renaming a new one
// over it, which ends an inotify watch on the old file; the folder is
// watched as well, so that the new file is watched again and its arrival
// counts as a change.
#include "platform/file_watch/file_watch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/profile/profile.h"
#include "platform/profile/profile_disk.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// A program that writes in place, in several pieces, sets off several
// signals; the window hears of the change once the writes have paused.
constexpr int kSettleMs = 150;

struct Watch {
    HWND window;
    UINT msg = 0;
    std::string path;
    profile::FileStamp seen;  // the file when last looked at
    std::unique_ptr<QFileSystemWatcher> watcher;
    std::unique_ptr<QTimer> settle;
};

std::vector<std::unique_ptr<Watch>>& Watches() {
    static std::vector<std::unique_ptr<Watch>> watches;
    return watches;
}

// False when the system gives no watch (no inotify watches left): the
// window then hears of a change only when it asks, before it writes.
bool WatchPaths(Watch& w) {
    const QString file = QString::fromStdString(w.path);
    bool watching = true;
    if (!w.watcher->files().contains(file) && QFileInfo::exists(file))
        watching = w.watcher->addPath(file);
    const QString folder = QFileInfo(file).absolutePath();
    if (!w.watcher->directories().contains(folder))
        watching = w.watcher->addPath(folder) && watching;
    return watching;
}

// Whether another program changed the file since the window last heard of
// it; this process's own writes over that version do not count.
bool ChangedSinceSeen(const Watch& w, const profile::FileStamp& now) {
    return !(now == w.seen) && now.exists && !IsOwnPrivateProfileWrite(w.path.c_str(), w.seen, now);
}

bool TakeChange(Watch& w) {
    WatchPaths(w);
    const profile::FileStamp now = profile::StampOf(w.path);
    const bool changed = ChangedSinceSeen(w, now);
    w.seen = now;
    return changed;
}

void CheckFile(Watch& w) {
    if (TakeChange(w) && IsWindow(w.window))
        PostMessage(w.window, w.msg, 0, 0);
}

Watch* WatchOf(HWND hwnd) {
    for (const std::unique_ptr<Watch>& w : Watches())
        if (w->window == hwnd)
            return w.get();
    return nullptr;
}

void StopWatch(HWND hwnd) {
    auto& watches = Watches();
    std::erase_if(watches, [hwnd](const std::unique_ptr<Watch>& w) { return w->window == hwnd; });
}

}  // namespace

BOOL WatchFile(HWND hwnd, const char* path, UINT msg) {
    StopWatch(hwnd);
    if (!path || !*path)
        return TRUE;
    if (!IsWindow(hwnd))
        return FALSE;
    auto w = std::make_unique<Watch>();
    w->window = hwnd;
    w->msg = msg;
    w->path = ResolveProfilePath(path);
    w->seen = profile::StampOf(w->path);
    w->watcher = std::make_unique<QFileSystemWatcher>();
    w->settle = std::make_unique<QTimer>();
    w->settle->setSingleShot(true);
    w->settle->setInterval(kSettleMs);
    Watch* raw = w.get();
    QObject::connect(w->settle.get(), &QTimer::timeout, [raw] { CheckFile(*raw); });
    auto changed = [raw](const QString&) { raw->settle->start(); };
    QObject::connect(w->watcher.get(), &QFileSystemWatcher::fileChanged, changed);
    QObject::connect(w->watcher.get(), &QFileSystemWatcher::directoryChanged, changed);
    const bool watching = WatchPaths(*w);
    Watches().push_back(std::move(w));
    return watching ? TRUE : FALSE;
}

BOOL WatchedFileChanged(HWND hwnd) {
    const Watch* w = WatchOf(hwnd);
    return w && ChangedSinceSeen(*w, profile::StampOf(w->path)) ? TRUE : FALSE;
}

BOOL TakeWatchedFileChange(HWND hwnd) {
    Watch* w = WatchOf(hwnd);
    if (!w || !TakeChange(*w))
        return FALSE;
    // A notice still settling would tell the same change again.
    w->settle->stop();
    return TRUE;
}

}  // namespace platform
