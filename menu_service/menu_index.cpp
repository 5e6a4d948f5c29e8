/*
 * Keeps the menu's entry list current from a thread that runs its own GLib main loop. The thread
 * reads the folders, sets directory monitors from what it found, publishes the list and calls
 * back. A change reported by a monitor starts a short timer, and its end leads to the next read,
 * which adjusts the monitors again. Other threads take the list under a mutex or queue work into
 * the thread's context, so the remaining state needs no lock.
 */
#include "menu_service/menu_index.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "menu_service/menu_folders.h"

// After our headers: GLib defines TRUE and FALSE as macros.
#include <gio/gio.h>

namespace qorn_shell {

namespace {

// A change is mostly several events (an editor's temporary file, the
// rename, the attributes): the folders are read once they have settled.
constexpr unsigned kSettleMs = 50;

class MenuIndex {
public:
    void Start(std::function<void()> onRead) {
        // A joinable thread means the index is running: a second call is ignored, its callback
        // included. After Stop it can start again.
        if (thread_.joinable())
            return;
        onRead_ = std::move(onRead);
        context_ = g_main_context_new();
        loop_ = g_main_loop_new(context_, FALSE);
        thread_ = std::thread([this] { Run(); });
    }

    void Stop() {
        if (!thread_.joinable())
            return;
        // Queued so that it runs inside the loop. A direct g_main_loop_quit during the thread's
        // first Read would be lost, because g_main_loop_run marks the loop as running only when it
        // begins.
        g_main_context_invoke(context_, Quit, loop_);
        thread_.join();
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
        loop_ = nullptr;
        context_ = nullptr;
    }

    std::shared_ptr<const std::vector<ShownEntry>> Current() {
        std::lock_guard<std::mutex> lock(mutex_);
        return current_;
    }

    // From another thread this queues the read and returns before it is done; without a context,
    // before Start or after Stop, it does nothing.
    void ReadAgain() {
        if (context_)
            g_main_context_invoke(context_, ReadNow, this);
    }

private:
    struct Watched {
        GFileMonitor* monitor;
        std::string absentRoot;  // a root not there yet, below this folder
    };

    static gboolean Quit(gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
    }

    static gboolean ReadNow(gpointer self) {
        static_cast<MenuIndex*>(self)->Read();
        return G_SOURCE_REMOVE;
    }

    static gboolean Settled(gpointer self) {
        auto* index = static_cast<MenuIndex*>(self);
        // Cleared because the source goes away on return; a pointer left here would make OnChange
        // ignore all later changes.
        index->pending_ = nullptr;
        index->Read();
        return G_SOURCE_REMOVE;
    }

    static void Changed(GFileMonitor* monitor, GFile* file, GFile*, GFileMonitorEvent, gpointer self) {
        static_cast<MenuIndex*>(self)->OnChange(monitor, file);
    }

    void Run() {
        // The monitors report in the context that is the thread's default
        // when they are made.
        g_main_context_push_thread_default(context_);
        Read();
        g_main_loop_run(loop_);
        if (pending_)
            g_source_destroy(pending_);
        pending_ = nullptr;
        for (auto& [folder, watched] : watched_)
            g_object_unref(watched.monitor);
        watched_.clear();
        g_main_context_pop_thread_default(context_);
    }

    void OnChange(GFileMonitor* monitor, GFile* file) {
        for (const auto& [folder, watched] : watched_) {
            if (watched.monitor != monitor || watched.absentRoot.empty())
                continue;
            // Above a root that is not there, only a step towards it matters.
            gchar* path = file ? g_file_get_path(file) : nullptr;
            const std::string changed = path ? path : "";
            g_free(path);
            const std::string& root = watched.absentRoot;
            // Passes only the root or a folder above it. For the root /a/bc/d, a change of /a/bc
            // goes on to the timer, while /a/b is a plain text prefix, stopped because the next
            // character is "c" and not "/".
            if (changed.empty() || root.compare(0, changed.size(), changed) != 0 ||
                (root.size() > changed.size() && root[changed.size()] != '/'))
                return;
        }
        // The timer counts from the first event and is not extended: events at 0, 10 and 30 ms
        // share the read at about 50 ms.
        if (pending_)
            return;
        pending_ = g_timeout_source_new(kSettleMs);
        g_source_set_callback(pending_, Settled, this, nullptr);
        g_source_attach(pending_, context_);
        // The context keeps its own reference, so pending_ is borrowed and valid until the source
        // fires or is destroyed.
        g_source_unref(pending_);
    }

    void Read() {
        MenuRead read = ReadMenuFolders(MenuRoots(), &cache_);
        if (read.cut && !cutTold_) {
            std::fprintf(stderr, "qorn-shell: the applications folders hold more than the menu reads (%d folders "
                                 "below each at most, %d folders and %d entries in all); the rest is left out\n",
                         MenuFolderLimits().maxDepth, MenuFolderLimits().maxFolders, MenuFolderLimits().maxFiles);
            cutTold_ = true;
        }
        Watch(read);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            current_ = std::make_shared<const std::vector<ShownEntry>>(std::move(read.shown));
        }
        // Called with the mutex released, so the callback may call Current.
        if (onRead_)
            onRead_();
    }

    // Every folder entered, and for each root that is not there the
    // nearest folder above it that is, so that its appearing is seen.
    void Watch(const MenuRead& read) {
        std::map<std::string, std::string> wanted;
        for (const std::string& folder : read.folders)
            wanted[folder] = std::string();
        for (const std::string& root : read.absent) {
            std::string above = root;
            // If only /home/u exists of /home/u/.local/share/applications, this climbs to /home/u.
            // Once .local appears there, the next read moves the watch down to it. The dirname of
            // "/" is "/" again, which ends the climb.
            do {
                gchar* parent = g_path_get_dirname(above.c_str());
                const bool top = above == parent;
                above = parent;
                g_free(parent);
                if (top)
                    break;
            } while (!g_file_test(above.c_str(), G_FILE_TEST_IS_DIR));
            if (g_file_test(above.c_str(), G_FILE_TEST_IS_DIR))
                wanted.emplace(above, root);
        }
        for (auto it = watched_.begin(); it != watched_.end();) {
            auto want = wanted.find(it->first);
            // A monitor is kept only while its folder has the same purpose. One that turns from a
            // folder above an absent root into an entered folder is dropped here and made anew
            // below, with an empty absentRoot.
            if (want != wanted.end() && want->second == it->second.absentRoot) {
                it = std::next(it);
                continue;
            }
            g_object_unref(it->second.monitor);
            it = watched_.erase(it);
        }
        for (const auto& [folder, absentRoot] : wanted) {
            if (watched_.count(folder))
                continue;
            GFile* file = g_file_new_for_path(folder.c_str());
            GFileMonitor* monitor = g_file_monitor_directory(file, G_FILE_MONITOR_NONE, nullptr, nullptr);
            g_object_unref(file);
            // Left out of watched_, the folder is tried again at the next read.
            if (!monitor)
                continue;
            g_signal_connect(monitor, "changed", G_CALLBACK(Changed), this);
            watched_[folder] = {monitor, absentRoot};
        }
    }

    std::function<void()> onRead_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::thread thread_;
    // Only the thread touches these.
    MenuFileCache cache_;
    std::map<std::string, Watched> watched_;
    GSource* pending_ = nullptr;
    bool cutTold_ = false;

    std::mutex mutex_;
    std::shared_ptr<const std::vector<ShownEntry>> current_;
};

MenuIndex& Index() {
    // Stop must have run before this is destroyed at exit: destroying a joinable std::thread
    // terminates the process.
    static MenuIndex index;
    return index;
}

}  // namespace

void StartMenuIndex(std::function<void()> onRead) { Index().Start(std::move(onRead)); }
void StopMenuIndex() { Index().Stop(); }
std::shared_ptr<const std::vector<ShownEntry>> CurrentMenu() { return Index().Current(); }
void ReadMenuAgain() { Index().ReadAgain(); }

}  // namespace qorn_shell
