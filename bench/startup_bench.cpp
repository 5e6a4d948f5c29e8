// From exec to a complete window, qorn against a bare Qt window with a menu
// bar measured in the same run: an empty group, 64 items on a second start
// and on a very first start with empty caches, and a hand-over start (the
// group already open) until it exits. Run by hand under an X server of its
// own and a private session bus:
//   xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session --
//     startup_bench path/to/qorn path/to/bare_window [runs]
//
// "Complete" is the program's own word: with QORN_REPORT_FIRST_PAINT set,
// both print "painted" once the event that painted their first frame has
// been handled, i.e. the frame and all its children are drawn and flushed.
// The bench checks that word against the screen: it grabs the root window
// as the line arrives and again once the program has been idle a while, and
// counts the runs whose pixels still changed after the line.
//
// The 64 items are generated here: 64 programs (shell scripts), a desktop
// entry naming each and a theme icon for each in a private XDG_DATA_HOME,
// three in four as PNGs of six sizes up to 256 px, one in four as an SVG.
// Two more fixtures hold the same items with big icons, each started cold:
// one PNG of 512 px each, and one SVG of 2,000 paths each.
// `startup_bench --fixture DIR` only writes them to DIR (the big ones to
// DIR/png512 and DIR/svg), to try by hand.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kItems = 64;
constexpr int kPngSizes[] = {16, 24, 32, 48, 128, 256};
// How long a program must stay unchanged on the screen after its line for
// its pixels to count as final at the line.
constexpr auto kSettle = std::chrono::milliseconds(400);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(path.section('/', 0, -2));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QColor ItemColor(int i) { return QColor::fromHsv((i * 37) % 360, 200, 220); }

void WritePngIcon(const QString& theme, const QString& name, int i) {
    for (int size : kPngSizes) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(ItemColor(i));
        p.setPen(QPen(Qt::black, std::max(1, size / 16)));
        p.drawRoundedRect(QRectF(size * 0.1, size * 0.1, size * 0.8, size * 0.8), size * 0.15, size * 0.15);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(size * 0.35, size * 0.35, size * 0.3, size * 0.3));
        p.end();
        const QString dir = theme + QString("/%1x%1/apps").arg(size);
        QDir().mkpath(dir);
        image.save(dir + "/" + name + ".png");
    }
}

void WriteSvgIcon(const QString& theme, const QString& name, int i) {
    const QString svg = QString(
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">"
                            "<rect x=\"4\" y=\"4\" width=\"40\" height=\"40\" rx=\"7\" fill=\"%1\" stroke=\"#000\" "
                            "stroke-width=\"2\"/><circle cx=\"24\" cy=\"24\" r=\"8\" fill=\"#fff\"/>"
                            "<path d=\"M10 38 L24 12 L38 38 Z\" fill=\"none\" stroke=\"#222\"/></svg>\n")
                            .arg(ItemColor(i).name());
    WriteFile(theme + "/scalable/apps/" + name + ".svg", svg.toUtf8());
}

void WriteBigPngIcon(const QString& theme, const QString& name, int i) {
    constexpr int kSide = 512;
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Noise, so that the PNG is as costly to inflate as a real photo-like icon.
    for (int y = 0; y < kSide; y += 4)
        for (int x = 0; x < kSide; x += 4)
            p.fillRect(x, y, 4, 4, QColor::fromHsv((i * 37 + x * 7 + y * 13) % 360, 150 + (x * y) % 100, 200));
    p.end();
    const QString dir = theme + "/512x512/apps";
    QDir().mkpath(dir);
    image.save(dir + "/" + name + ".png");
}

void WriteBigSvgIcon(const QString& theme, const QString& name, int i) {
    QString svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">";
    for (int k = 0; k < 2000; ++k) {
        const int x = (k * 7 + i) % 44, y = (k * 13) % 44;
        svg += QString("<path d=\"M%1 %2 L%3 %4 L%5 %6 Z\" fill=\"%7\"/>")
                   .arg(x)
                   .arg(y)
                   .arg(x + 4)
                   .arg(y + 1)
                   .arg(x + 2)
                   .arg(y + 4)
                   .arg(QColor::fromHsv((i * 37 + k) % 360, 200, 220).name());
    }
    svg += "</svg>\n";
    WriteFile(theme + "/scalable/apps/" + name + ".svg", svg.toUtf8());
}

enum class Icons { Themed, BigPng, BigSvg };

QByteArray GroupText(const QString& bin, int items) {
    QByteArray text = "[Group]\nszDesc=Bench\nuAuthority=0\nnItem=" + QByteArray::number(items) + "\n";
    for (int i = 0; i < items; ++i) text += QByteArray::number(i) + "=Item" + QByteArray::number(i) + "\n";
    for (int i = 0; i < items; ++i) {
        text += "\n[Item" + QByteArray::number(i) + "]\nszDesc=Program " + QByteArray::number(i) +
                "\nszFilespec=" + (bin + QString("/prog%1").arg(i, 2, 10, QChar('0'))).toUtf8() +
                "\nszWorkDir=\nbRunMinimized=0\nnIconIndex=0\n";
    }
    return text;
}

// The programs, their desktop entries and icons, and the two groups.
void MakeFixture(const QString& root, Icons icons = Icons::Themed) {
    const QString bin = root + "/bin";
    const QString theme = root + "/data/icons/hicolor";
    QDir().mkpath(bin);
    for (int i = 0; i < kItems; ++i) {
        const QString id = QString("%1").arg(i, 2, 10, QChar('0'));
        const QString program = bin + "/prog" + id;
        WriteFile(program, "#!/bin/sh\nexit 0\n");
        ::chmod(QFile::encodeName(program).constData(), 0755);
        const QString icon = "benchicon" + id;
        WriteFile(root + "/data/applications/bench" + id + ".desktop",
                  ("[Desktop Entry]\nType=Application\nName=Bench program " + id + "\nExec=" + program +
                   " %U\nIcon=" + icon + "\n")
                      .toUtf8());
        if (icons == Icons::BigPng) WriteBigPngIcon(theme, icon, i);
        else if (icons == Icons::BigSvg) WriteBigSvgIcon(theme, icon, i);
        else if (i % 4 == 3) WriteSvgIcon(theme, icon, i);
        else WritePngIcon(theme, icon, i);
    }
    WriteFile(root + "/groups/bench64.qrn", GroupText(bin, kItems));
    WriteFile(root + "/groups/empty.qrn", GroupText(bin, 0));
}

// The root window's pixels, to tell when a program's window stops changing.
class Screen {
public:
    Screen() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "no X server\n");
            std::exit(1);
        }
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    }
    ~Screen() { xcb_disconnect(connection_); }
    std::string Grab() {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, 0, 0, screen_->width_in_pixels,
                          screen_->height_in_pixels, ~0u),
            nullptr);
        if (!reply) return {};
        std::string pixels(reinterpret_cast<const char*>(xcb_get_image_data(reply)),
                           static_cast<std::size_t>(xcb_get_image_data_length(reply)));
        std::free(reply);
        return pixels;
    }

private:
    xcb_connection_t* connection_;
    xcb_screen_t* screen_;
};

struct Run {
    double ms = 0;
    long rssKb = 0;
    bool final = true;  // the screen did not change after the line
};

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int outFd) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&fa, outFd, 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) vars.push_back(*e);
    for (const std::string& v : env) {
        const std::string key = v.substr(0, v.find('=') + 1);
        std::erase_if(vars, [&](const std::string& old) { return old.compare(0, key.size(), key) == 0; });
        vars.push_back(v);
    }
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Starts the program and waits for its line. With keep, the program is left
// running and its pid stored there.
bool StartAndWait(const std::vector<std::string>& args, const std::vector<std::string>& env, Screen* screen,
                  Run* out, pid_t* keep = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const auto start = Clock::now();
    const pid_t pid = Spawn(args, env, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    std::string got;
    char buf[256];
    ssize_t n;
    while (got.find("painted") == std::string::npos && (n = read(fds[0], buf, sizeof buf)) > 0)
        got.append(buf, static_cast<std::size_t>(n));
    out->ms = Ms(Clock::now() - start);
    const bool painted = got.find("painted") != std::string::npos;
    if (painted && screen) {
        const std::string atLine = screen->Grab();
        std::this_thread::sleep_for(kSettle);
        out->final = screen->Grab() == atLine;
    }
    close(fds[0]);
    if (keep) {
        *keep = pid;
        return painted;
    }
    kill(pid, SIGTERM);
    int status;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    out->rssKb = usage.ru_maxrss;
    return painted;
}

// A start that hands over to the open window and exits.
bool TimeExit(const std::vector<std::string>& args, const std::vector<std::string>& env, Run* out) {
    const auto start = Clock::now();
    const pid_t pid = Spawn(args, env, -1);
    if (pid < 0) return false;
    int status;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    out->ms = Ms(Clock::now() - start);
    out->rssKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Series {
    std::vector<double> ms;
    long rssKb = 0;
    int notFinal = 0;
    void Add(const Run& r) {
        ms.push_back(r.ms);
        rssKb = std::max(rssKb, r.rssKb);
        notFinal += r.final ? 0 : 1;
    }
    double Median() const {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
};

void Print(const char* name, const Series& s, const Series& bare) {
    std::printf("%-34s median %7.1f ms  ratio %5.2f  peak RSS %5.1f MB  runs %zu  changed after the line %d\n", name,
                s.Median(), bare.Median() > 0 ? s.Median() / bare.Median() : 0.0, s.rssKb / 1024.0, s.ms.size(),
                s.notFinal);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--fixture") == 0) {
        const QString dir = QString::fromLocal8Bit(argv[2]);
        MakeFixture(dir);
        MakeFixture(dir + "/png512", Icons::BigPng);
        MakeFixture(dir + "/svg", Icons::BigSvg);
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s qorn bare_window [runs]\n", argv[0]);
        return 2;
    }
    const std::string qorn = argv[1], bareWindow = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
    QTemporaryDir dir;
    const QString root = dir.path();
    MakeFixture(root);
    MakeFixture(root + "/png512", Icons::BigPng);
    MakeFixture(root + "/svg", Icons::BigSvg);
    const std::string r = root.toStdString();
    // Groups, settings and caches of the user stay out of it.
    const std::vector<std::string> env = {"QORN_REPORT_FIRST_PAINT=1", "XDG_DATA_HOME=" + r + "/data",
                                          "XDG_CONFIG_HOME=" + r + "/config", "XDG_CACHE_HOME=" + r + "/cache"};
    const std::string empty = r + "/groups/empty.qrn", full = r + "/groups/bench64.qrn";
    Screen screen;

    Series bare, emptyGroup, second, first, handOver, bigPng, bigSvg;
    Run run;
    // A start before the measured ones fills the caches the second starts use.
    StartAndWait({qorn, full}, env, nullptr, &run);
    for (int i = 0; i < runs; ++i) {
        // Alternated, so that the machine's load falls on all alike.
        if (StartAndWait({bareWindow}, env, &screen, &run)) bare.Add(run);
        if (StartAndWait({qorn, empty}, env, &screen, &run)) emptyGroup.Add(run);
        if (StartAndWait({qorn, full}, env, &screen, &run)) second.Add(run);
        const std::string cold = r + "/cold" + std::to_string(i);
        std::vector<std::string> coldEnv = env;
        coldEnv.push_back("XDG_CACHE_HOME=" + cold);
        if (StartAndWait({qorn, full}, coldEnv, &screen, &run)) first.Add(run);
        for (auto [name, series] : {std::pair{"png512", &bigPng}, std::pair{"svg", &bigSvg}}) {
            const std::string f = r + "/" + name;
            const std::vector<std::string> bigEnv = {"QORN_REPORT_FIRST_PAINT=1", "XDG_DATA_HOME=" + f + "/data",
                                                     "XDG_CONFIG_HOME=" + f + "/config",
                                                     "XDG_CACHE_HOME=" + cold + "-" + name};
            if (StartAndWait({qorn, f + "/groups/bench64.qrn"}, bigEnv, &screen, &run)) series->Add(run);
        }
    }
    pid_t open = -1;
    if (StartAndWait({qorn, full}, env, nullptr, &run, &open)) {
        for (int i = 0; i < runs; ++i)
            if (TimeExit({qorn, full}, env, &run)) handOver.Add(run);
        kill(open, SIGTERM);
        waitpid(open, nullptr, 0);
    }

    std::printf("%d runs each; 64 items: %d theme icons (%d as PNGs of %zu sizes, %d as SVG)\n", runs, kItems,
                kItems - kItems / 4, std::size(kPngSizes), kItems / 4);
    Print("bare Qt window with a menu bar", bare, bare);
    Print("qorn, empty group", emptyGroup, bare);
    Print("qorn, 64 items, second start", second, bare);
    Print("qorn, 64 items, first start", first, bare);
    Print("qorn, 64 x 512 px PNG, first start", bigPng, bare);
    Print("qorn, 64 large SVGs, first start", bigSvg, bare);
    Print("qorn, hand-over start to its exit", handOver, bare);
    return 0;
}
