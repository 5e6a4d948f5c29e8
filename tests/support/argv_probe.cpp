// Started by launching tests: writes one line per argument (argv[0] first),
// then "cwd=<working directory>", to the file named by QORN_PROBE_OUT, or to
// ./probe.out when that is unset. When QORN_PROBE_ENV names variables
// (separated by ","), a line "env:NAME=value" or "env:NAME unset" follows
// for each. With QORN_PROBE_PROC set, lines "pid=", "sid=", "stdin=" (where
// fd 0 leads) and "fds=" (the open descriptors, in order) follow. With
// QORN_PROBE_CLOCK set, "clock=" gives CLOCK_MONOTONIC in nanoseconds at the
// start of main, for the launch benchmark.
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    timespec started;
    clock_gettime(CLOCK_MONOTONIC, &started);
    const char* out = std::getenv("QORN_PROBE_OUT");
    std::string path = out && *out ? out : "probe.out";
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f)
        return 1;
    for (int i = 0; i < argc; ++i)
        std::fprintf(f, "%s\n", argv[i]);
    char cwd[4096];
    std::fprintf(f, "cwd=%s\n", getcwd(cwd, sizeof cwd) ? cwd : "");
    if (const char* names = std::getenv("QORN_PROBE_ENV")) {
        std::string list = names;
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t end = list.find(',', start);
            if (end == std::string::npos)
                end = list.size();
            std::string name = list.substr(start, end - start);
            if (const char* value = std::getenv(name.c_str()))
                std::fprintf(f, "env:%s=%s\n", name.c_str(), value);
            else
                std::fprintf(f, "env:%s unset\n", name.c_str());
            start = end + 1;
        }
    }
    if (std::getenv("QORN_PROBE_PROC")) {
        std::fprintf(f, "pid=%d\nsid=%d\n", static_cast<int>(getpid()), static_cast<int>(getsid(0)));
        char target[4096];
        ssize_t n = readlink("/proc/self/fd/0", target, sizeof target - 1);
        target[n > 0 ? n : 0] = '\0';
        std::fprintf(f, "stdin=%s\n", target);
        std::string fds;
        if (DIR* d = opendir("/proc/self/fd")) {
            std::vector<int> open;
            while (dirent* e = readdir(d)) {
                if (e->d_name[0] == '.')
                    continue;
                int fd = std::atoi(e->d_name);
                if (fd != dirfd(d) && fd != fileno(f))
                    open.push_back(fd);
            }
            closedir(d);
            std::sort(open.begin(), open.end());
            for (int fd : open)
                fds += (fds.empty() ? "" : ",") + std::to_string(fd);
        }
        std::fprintf(f, "fds=%s\n", fds.c_str());
    }
    if (std::getenv("QORN_PROBE_CLOCK"))
        std::fprintf(f, "clock=%lld\n", static_cast<long long>(started.tv_sec) * 1000000000LL + started.tv_nsec);
    std::fclose(f);
    // Renamed into place so a reader never sees half a file.
    return std::rename(tmp.c_str(), path.c_str()) == 0 ? 0 : 1;
}
