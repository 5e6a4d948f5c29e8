// Started by launching tests: writes one line per argument (argv[0] first),
// then "cwd=<working directory>", to the file named by QORN_PROBE_OUT, or to
// ./probe.out when that is unset.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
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
    std::fclose(f);
    // Renamed into place so a reader never sees half a file.
    return std::rename(tmp.c_str(), path.c_str()) == 0 ? 0 : 1;
}
