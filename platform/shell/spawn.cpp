#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/profile/profile.h"
#include "platform/shell/shell_internal.h"

extern char** environ;

namespace platform::detail {

namespace {

// Children whose exit could not be watched through a pidfd; they are reaped
// by pid, so no other part of the process (QProcess, GLib) loses a status.
std::vector<pid_t>& UnwatchedChildren() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapUnwatchedChildren() {
    auto& pids = UnwatchedChildren();
    std::erase_if(pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void StartReapTimer() {
    static QTimer* timer = nullptr;
    if (!QCoreApplication::instance() || timer)
        return;
    timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, [] {
        ReapUnwatchedChildren();
        if (UnwatchedChildren().empty()) {
            timer->stop();
        }
    });
    QObject::connect(timer, &QObject::destroyed, [] { timer = nullptr; });
    timer->start();
}

// The child is reaped as soon as it exits: its pidfd turns readable then.
// Without an event loop to tell us, it is reaped on the next start.
void WatchChild(pid_t pid) {
    ReapUnwatchedChildren();
    QCoreApplication* app = QCoreApplication::instance();
    int fd = app ? static_cast<int>(syscall(SYS_pidfd_open, pid, 0)) : -1;
    if (fd < 0) {
        UnwatchedChildren().push_back(pid);
        StartReapTimer();
        return;
    }
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, fd, pid] {
        if (waitpid(pid, nullptr, WNOHANG) == 0)
            return;
        notifier->setEnabled(false);
        close(fd);
        notifier->deleteLater();
    });
}

bool IsOwnProgram(const std::string& program) {
    std::size_t slash = program.rfind('/');
    std::string base = slash == std::string::npos ? program : program.substr(slash + 1);
    if (base == "qorn")
        return true;
    char* resolved = realpath(program.c_str(), nullptr);
    bool own = resolved && ProgramExecutablePath() == resolved;
    free(resolved);
    return own;
}

// A window shown this way takes the focus; the others are asked not to.
bool ShowActivates(int showCommand) {
    switch (showCommand) {
    case SW_HIDE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWNOACTIVATE:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWNA: return false;
    default: return true;
    }
}

bool OnX11() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

ActivationTokenSource g_tokenSource = nullptr;
MinimizedStartHandler g_minimizedStart = nullptr;

bool ShowMinimizes(int showCommand) {
    return showCommand == SW_SHOWMINNOACTIVE || showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE;
}

bool HasName(const char* entry, const char* name) {
    std::size_t n = std::strlen(name);
    return std::strncmp(entry, name, n) == 0 && entry[n] == '=';
}

// The child's environment: ours, with the show command for a qorn child and
// without one inherited from our own start. The activation token or startup
// id we were started with was meant for our own window: a child that should
// take the focus gets one of its own, a startup id on X11, a token from the
// compositor on Wayland, under both names as GTK passes it, since programs
// read either. A compositor that gives none leaves the child without.
std::vector<std::string> ChildEnvironment(const std::string& program, const ChildStart& start) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        if (!HasName(*e, kCmdShowVariable) && !HasName(*e, "XDG_ACTIVATION_TOKEN") &&
            !HasName(*e, "DESKTOP_STARTUP_ID"))
            env.emplace_back(*e);
    }
    const std::string prefix = std::string(kCmdShowVariable) + "=";
    if (start.showCommand == SW_SHOWMINNOACTIVE && IsOwnProgram(program))
        env.push_back(prefix + std::to_string(SW_SHOWMINNOACTIVE));
    if (!ShowActivates(start.showCommand))
        return env;
    if (OnX11()) {
        env.push_back("DESKTOP_STARTUP_ID=" + FreshStartupId());
    } else if (g_tokenSource) {
        std::string token = g_tokenSource(start.owner, start.appId);
        if (!token.empty()) {
            env.push_back("XDG_ACTIVATION_TOKEN=" + token);
            env.push_back("DESKTOP_STARTUP_ID=" + token);
        }
    }
    return env;
}

std::vector<char*> PointersTo(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

std::string FreshStartupId() {
    static unsigned serial = 0;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    auto ms = static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
    char host[256] = "localhost";
    gethostname(host, sizeof host - 1);
    return "qorn-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + "-" + host + "-_TIME" +
           std::to_string(ms);
}

void SetActivationTokenSource(ActivationTokenSource source) { g_tokenSource = source; }
void SetMinimizedStartHandler(MinimizedStartHandler handler) { g_minimizedStart = handler; }

ShellResult CodeForErrno(int error) {
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case ETXTBSY: return SE_ERR_ACCESSDENIED;
    case ENOMEM:
    case EAGAIN:
    case E2BIG: return SE_ERR_OOM;
    case ENOEXEC:
    case ELIBBAD:
    case EISDIR:
    case EINVAL: return ERROR_BAD_FORMAT;
    default: return ERROR_FILE_NOT_FOUND;
    }
}

ShellResult Fail(ShellFailure* why, ShellResult code, ShellFailure::Step step, int error, std::string path) {
    if (why)
        *why = ShellFailure{code, step, error, std::move(path), {}, {}};
    return code;
}

ShellResult SpawnDetached(const std::string& program, const std::vector<std::string>& argv,
                          const std::string& directory, const ChildStart& start, ShellFailure* why) {
    // The child may read the profile files this process has just changed.
    FlushAllPrivateProfiles();

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return Fail(why, SE_ERR_OOM, ShellFailure::kStart, ENOMEM, program);
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return Fail(why, SE_ERR_OOM, ShellFailure::kStart, ENOMEM, program);
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Nothing of ours leaks into the child: sockets, the bus, open files.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());

    // Its own session, so our terminal's signals and our exit leave it alone,
    // and the signal state of a fresh process.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> args = argv;
    std::vector<std::string> env = ChildEnvironment(program, start);
    std::vector<char*> argp = PointersTo(args);
    std::vector<char*> envp = PointersTo(env);

    // glibc's posix_spawn runs the child on the parent's memory until exec
    // and returns the error of a failed exec (or chdir), so a result here
    // means the program really started.
    pid_t pid = 0;
    int error = posix_spawn(&pid, program.c_str(), &actions, &attr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (error != 0)
        return Fail(why, CodeForErrno(error), ShellFailure::kStart, error, program);
    WatchChild(pid);
    if (ShowMinimizes(start.showCommand) && !IsOwnProgram(program) && g_minimizedStart && pid > 1)
        g_minimizedStart(start.owner, pid);
    return pid > 32 ? pid : 33;
}

}  // namespace platform::detail
