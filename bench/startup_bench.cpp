// Start to first paint of `qorn GROUP`, against a bare Qt window measured in
// the same run, and the peak resident set of each. Run by hand:
//   startup_bench path/to/qorn path/to/bare_window [runs]
// under a real X server (DISPLAY set).
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms;
    long rssKb;
};

// Starts the program, waits for its "painted" line, ends it.
bool Measure(const std::vector<std::string>& args, Run* out) {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0)
        return false;
    close(fds[1]);
    std::string got;
    char buf[256];
    ssize_t n;
    while (got.find("painted") == std::string::npos && (n = read(fds[0], buf, sizeof buf)) > 0)
        got.append(buf, static_cast<size_t>(n));
    auto painted = std::chrono::steady_clock::now();
    close(fds[0]);
    kill(pid, SIGTERM);
    int status;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    out->ms = std::chrono::duration<double, std::milli>(painted - start).count();
    out->rssKb = usage.ru_maxrss;
    return got.find("painted") != std::string::npos;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s qorn bare_window [runs]\n", argv[0]);
        return 2;
    }
    int runs = argc > 3 ? std::atoi(argv[3]) : 21;
    setenv("QORN_REPORT_FIRST_PAINT", "1", 1);
    std::vector<double> qorn, bare, text;
    long qornRss = 0, bareRss = 0;
    for (int i = 0; i < runs; ++i) {
        Run r;
        // Alternate the two so that machine load falls on both alike.
        if (Measure({argv[2]}, &r)) {
            bare.push_back(r.ms);
            bareRss = std::max(bareRss, r.rssKb);
        }
        if (Measure({argv[2], "--text"}, &r))
            text.push_back(r.ms);
        if (Measure({argv[1], "benchgroup"}, &r)) {
            qorn.push_back(r.ms);
            qornRss = std::max(qornRss, r.rssKb);
        }
    }
    double q = Median(qorn), b = Median(bare);
    std::printf("bare Qt window: median %.1f ms to first paint, peak RSS %.1f MB (%zu runs)\n", b, bareRss / 1024.0, bare.size());
    std::printf("bare Qt window drawing one line of text: median %.1f ms (%zu runs)\n", Median(text), text.size());
    std::printf("qorn benchgroup: median %.1f ms to first paint, peak RSS %.1f MB (%zu runs)\n", q, qornRss / 1024.0, qorn.size());
    std::printf("ratio: %.2f (%.2f against the window with text)\n", b > 0 ? q / b : 0.0,
                Median(text) > 0 ? q / Median(text) : 0.0);
    return 0;
}
