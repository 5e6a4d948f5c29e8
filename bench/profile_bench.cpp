// How long a 64-item group takes to save and to read back through the
// profile functions, beside a naive implementation that rereads and rewrites
// the whole file on every call. Run by hand: profile_bench [runs] [dir].
// The directory (default: a new one under /tmp) decides the file system,
// which matters: the flush syncs the file and its directory.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/profile/profile.h"

namespace {

using Clock = std::chrono::steady_clock;

// Saves and reads back the same 64-item group through two interchangeable sets of functions, the
// platform's profile calls and the naive ones, and prints the times side by side. SaveGroup and
// ReadGroup know only the Profile they are given, so both sides get an identical sequence of
// calls. The passes in main depend on their order: the saves create the files that the later reads
// use, and the copies for the first-read pass are made from the saved cached file.
constexpr int kItems = 64;

// The naive form: every call reads the file, and every write rewrites it
// (through a temporary file and a rename, so it is at least atomic).
namespace naive {

// The sizes are compared first because std::equal takes no end for b and would run past a shorter
// one. The casts matter since tolower is undefined for negative char values.
bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A file that cannot be opened gives no lines, which lets Write create it. Only the newline is
// stripped; a carriage return stays and is dropped later by Trim.
std::vector<std::string> ReadLines(const char* file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    std::size_t e = s.find_last_not_of(" \t\r");
    // For "  a=1\r", b is 2 and e is 4, so three characters are kept. A string of blanks only has
    // no b and gives an empty result.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Index of the key's line, and of the section's last line, or -1.
void Locate(const std::vector<std::string>& lines, const char* section, const char* key, int* keyLine,
            int* sectionEnd) {
    *keyLine = -1;
    *sectionEnd = -1;
    bool inside = false;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        std::string t = Trim(lines[i]);
        if (!t.empty() && t[0] == '[') {
            // For "[Item3]" the bracket is at 6, so five characters from 1 are taken: "Item3". The
            // header itself counts as the section's last line so far, so a key can be added to a
            // section that has none.
            inside = SameNoCase(Trim(t.substr(1, t.find(']') - 1)), section);
            if (inside)
                *sectionEnd = i;
            continue;
        }
        if (!inside)
            continue;
        *sectionEnd = i;
        std::size_t eq = t.find('=');
        // The first match wins; later lines with the same key only move the section's end.
        if (*keyLine < 0 && eq != std::string::npos && SameNoCase(Trim(t.substr(0, eq)), key))
            *keyLine = i;
    }
}

int Get(const char* section, const char* key, const char* def, char* buffer, int size, const char* file) {
    std::vector<std::string> lines = ReadLines(file);
    int at, end;
    Locate(lines, section, key, &at, &end);
    // Splits at the first '=' only, so a value that contains more of them, such as the szPassword
    // string, comes back whole. The default is used as it stands, untrimmed.
    std::string value = at < 0 ? def : Trim(lines[at].substr(lines[at].find('=') + 1));
    // Leaves room for the terminator, so size must be at least 1: a 20-character value in a buffer
    // of 16 is cut to 15. The return value is the copied length without the terminator.
    std::size_t n = std::min(value.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

void Write(const char* section, const char* key, const char* value, const char* file) {
    std::vector<std::string> lines = ReadLines(file);
    int at, end;
    Locate(lines, section, key, &at, &end);
    std::string line = std::string(key) + "=" + value;
    // Three cases: a known key has its line replaced, a new key goes right after the section's
    // last line (end = 3 inserts at 4), and an unknown section is appended with its header first.
    if (at >= 0)
        lines[at] = line;
    else if (end >= 0)
        lines.insert(lines.begin() + end + 1, line);
    else {
        lines.push_back(std::string(1, '[').append(section).append(1, ']'));
        lines.push_back(line);
    }
    std::string temp = std::string(file) + ".tmp";
    {
        // The inner block closes the stream before the rename; otherwise lines still in its buffer
        // could be missing from the file that takes the old one's place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines)
            out << l << '\n';
    }
    std::rename(temp.c_str(), file);
}

}  // namespace naive

struct Profile {
    std::function<void(const char*, const char*, const char*, const char*)> write;
    std::function<void(const char*)> flush;
    std::function<int(const char*, const char*, const char*, char*, int, const char*)> get;
};

// What a group save writes, in its order: the group settings, then nItem and
// each item's position key and seven keys.
int SaveGroup(const Profile& p, const char* file, int run) {
    char section[16], key[16], value[256];
    int writes = 0;
    // Counts each write as it passes it on. A save makes 3 writes for the group and 8 per item, 3
    // + 64 * 8 = 515; the flush is not in that number.
    auto w = [&](const char* s, const char* k, const char* v) {
        p.write(s, k, v, file);
        ++writes;
    };
    w("Group", "uAuthority", "B");
    w("Group", "szPassword", "$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHRzb21lc2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2g");
    std::snprintf(value, sizeof value, "%d", kItems);
    w("Group", "nItem", value);
    for (int i = 0; i < kItems; ++i) {
        std::snprintf(key, sizeof key, "%d", i);
        std::snprintf(section, sizeof section, "Item%d", i);
        w("Group", key, section);
        std::snprintf(value, sizeof value, "Program %d run %d", i, run);
        w(section, "szDesc", value);
        std::snprintf(value, sizeof value, "/usr/lib/quorlane/examples/program-%d/bin/program", i);
        w(section, "szFilespec", value);
        w(section, "szCmdArg", "--new-window --profile default");
        std::snprintf(value, sizeof value, "/home/user/Documents/projects/project-%d", i);
        w(section, "szWorkDir", value);
        w(section, "bRunMinimized", i % 2 ? "1" : "0");
        w(section, "szIconModule", "/usr/share/icons/hicolor/48x48/apps/program.png");
        std::snprintf(value, sizeof value, "%d", i % 5);
        w(section, "nIconIndex", value);
    }
    p.flush(file);
    return writes;
}

int ReadGroup(const Profile& p, const char* file) {
    static const char* const keys[] = {"szDesc", "szFilespec", "szCmdArg", "szWorkDir",
                                       "bRunMinimized", "szIconModule", "nIconIndex"};
    char buffer[1024], key[16], section[16];
    int reads = 0;
    p.get("Group", "uAuthority", "0", buffer, sizeof buffer, file);
    p.get("Group", "szPassword", "", buffer, sizeof buffer, file);
    p.get("Group", "nItem", "0", buffer, sizeof buffer, file);
    reads += 3;
    // Parses what the last of the three reads left in buffer, so nItem has to be read last. If it
    // is missing, the default "0" skips the items.
    int count = std::atoi(buffer);
    for (int i = 0; i < count; ++i) {
        std::snprintf(key, sizeof key, "%d", i);
        // The position key's value is the name of the section to read next, so "5" leads to
        // "Item5". With 64 items the reads also come to 515.
        p.get("Group", key, "", section, sizeof section, file);
        ++reads;
        for (const char* k : keys) {
            p.get(section, k, "", buffer, sizeof buffer, file);
            ++reads;
        }
    }
    return reads;
}

// Needs at least one sample, which main ensures by raising runs to 1 or more. For 50 runs it
// returns element 25, the upper of the two middle ones.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Report(const char* what, const std::vector<double>& samples, int calls) {
    std::printf("%-44s median %8.3f ms   min %8.3f ms   max %8.3f ms   (%d calls, %zu runs)\n", what,
                Median(samples), *std::min_element(samples.begin(), samples.end()),
                *std::max_element(samples.begin(), samples.end()), calls, samples.size());
}

// The body gets the run's index from 0, and only the body lies between the two clock readings.
template <typename F>
std::vector<double> Time(int runs, F body) {
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        body(run);
        samples.push_back(Ms(Clock::now() - start));
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::string dir;
    if (argc > 2) {
        dir = argv[2];
    } else {
        // A writable array, because mkdtemp replaces the X's in place; dir then takes the finished
        // name.
        char pattern[] = "/tmp/profile-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return 1;
        dir = pattern;
    }
    const std::string cached = dir + "/cached.qrn";
    const std::string plain = dir + "/naive.qrn";

    Profile ours{
        [](const char* s, const char* k, const char* v, const char* f) { platform::WritePrivateProfileString(s, k, v, f); },
        [](const char* f) { platform::WritePrivateProfileString(nullptr, nullptr, nullptr, f); },
        [](const char* s, const char* k, const char* d, char* b, int n, const char* f) {
            return platform::GetPrivateProfileString(s, k, d, b, n, f);
        }};
    // The naive Write has already replaced the file when it returns, so its flush has nothing to
    // do.
    Profile simple{naive::Write, [](const char*) {}, naive::Get};

    int calls = 0;
    std::vector<double> t;
    std::printf("64-item group in %s\n", dir.c_str());
    // Every run changes the descriptions, so every save really rewrites.
    t = Time(runs, [&](int r) { calls = SaveGroup(ours, cached.c_str(), r + 1); });
    Report("save + flush, cached (ours)", t, calls);
    // Passes runs each time, the number the last save above used (r + 1 with r = runs - 1), so the
    // values match what the file already holds, from the first run on.
    t = Time(runs, [&](int) { calls = SaveGroup(ours, cached.c_str(), runs); });
    Report("save + flush, nothing changed (ours)", t, calls);
    // Capped at 10 runs, since each of the 515 writes in a save reads and rewrites the whole file.
    t = Time(std::min(runs, 10), [&](int r) { calls = SaveGroup(simple, plain.c_str(), r + 1); });
    Report("save, naive rewrite per write", t, calls);

    t = Time(runs, [&](int) { calls = ReadGroup(ours, cached.c_str()); });
    Report("read all keys, warm cache (ours)", t, calls);
    // A file this process has not read yet: the first read parses it.
    std::vector<std::string> copies;
    // One copy per run, each under its own name, because a second read of the same file would no
    // longer be a first one. The streams close at the end of each pass, so the copies are complete
    // before the timing starts.
    for (int r = 0; r < runs; ++r) {
        copies.push_back(dir + "/copy" + std::to_string(r) + ".qrn");
        std::ifstream in(cached, std::ios::binary);
        std::ofstream out(copies.back(), std::ios::binary);
        out << in.rdbuf();
    }
    t = Time(runs, [&](int r) { calls = ReadGroup(ours, copies[r].c_str()); });
    Report("read all keys, first reads of the file (ours)", t, calls);
    t = Time(std::min(runs, 10), [&](int) { calls = ReadGroup(simple, plain.c_str()); });
    Report("read all keys, naive reread per read", t, calls);

    for (const std::string& f : copies)
        unlink(f.c_str());
    // Only a directory made here is cleared; in one given by the caller both group files stay.
    // rmdir removes nothing but an empty directory, so the files go first.
    if (argc <= 2) {
        unlink(cached.c_str());
        unlink(plain.c_str());
        unlink((dir + "/.cached.qrn.lock").c_str());
        rmdir(dir.c_str());
    }
    return 0;
}
