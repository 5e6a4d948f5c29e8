// How long the group window's creation spends loading a 64-item group from
// its file: the reads, the records, the icons and the item windows. Every run
// loads its own copy of the file, so the profile functions parse it afresh
// as at a real start-up. Run by hand under the offscreen platform:
//   QT_QPA_PLATFORM=offscreen group_load_bench [runs]
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "items/item_window.h"
#include "items/program_item.h"
#include "platform/window/window.h"
#include "shell/group_state.h"
#include "storage/group_file.h"

using namespace platform;
using namespace qorn;

namespace {

using Clock = std::chrono::steady_clock;

LRESULT BenchGroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int AnswerBox(HWND, const char* text, const char*, UINT) {
    std::fprintf(stderr, "message: %s\n", text);
    return IDOK;
}

// Programs that exist here, so that their icons are looked up as the desktop
// knows them; the list repeats when there are fewer than 64.
std::vector<std::string> RealPrograms() {
    std::vector<std::string> programs;
    for (const QString& name : QDir("/usr/bin").entryList(QDir::Files | QDir::Executable, QDir::Name)) {
        programs.push_back("/usr/bin/" + name.toStdString());
        if (programs.size() == static_cast<std::size_t>(kMaxItems))
            break;
    }
    if (programs.empty())
        programs.push_back("/bin/sh");
    return programs;
}

// The items of one kind of group; item i's section is given its icon by
// iconModule(i), empty for none.
std::string GroupText(const std::vector<std::string>& programs, const std::string& iconModule) {
    std::string text = "[Group]\nszDesc=Bench\nuAuthority=0\nnItem=" + std::to_string(kMaxItems) + "\n";
    for (int i = 0; i < kMaxItems; ++i)
        text += std::to_string(i) + "=Item" + std::to_string(i) + "\n";
    for (int i = 0; i < kMaxItems; ++i) {
        const std::string& program = programs[static_cast<std::size_t>(i) % programs.size()];
        text += "\n[Item" + std::to_string(i) + "]\nszDesc=Program " + std::to_string(i) + "\nszFilespec=" +
                program + "\nszCmdArg=--flag value\nszWorkDir=%HOME%\nbRunMinimized=0\n";
        if (!iconModule.empty())
            text += "szIconModule=" + iconModule + "\n";
        text += "nIconIndex=0\n";
    }
    return text;
}

struct Figures {
    double first = 0;
    double median = 0;
    double min = 0;
    double max = 0;
    int icons = 0;
};

Figures Measure(const QString& dir, const std::string& text, int runs, HWND group) {
    std::vector<double> ms;
    Figures f;
    for (int run = 0; run <= runs; ++run) {
        const std::string file = (dir + QString("/run%1.qrn").arg(run)).toStdString();
        if (FILE* out = std::fopen(file.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
        g.groupFilePath = file;
        g.lastItemId = -1;

        auto start = Clock::now();
        LoadGroupItems(group);
        double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

        f.icons = 0;
        for (int i = 0; i < g.group.count; ++i)
            if (ItemOfWindow(g.items[i])->hIcon)
                ++f.icons;
        for (int i = 0; i < g.group.count; ++i)
            DestroyWindow(g.items[i]);
        g.group.count = 0;
        PumpPendingMessages();
        // The first run also meets the icon sources for the first time.
        if (run == 0)
            f.first = elapsed;
        else
            ms.push_back(elapsed);
    }
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.min = ms.front();
    f.max = ms.back();
    return f;
}

void Print(const char* name, const Figures& f) {
    std::printf("%-34s median %7.2f ms  min %7.2f  max %7.2f  first %7.2f  icons %d/64\n", name, f.median, f.min,
                f.max, f.first, f.icons);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    InitPlatform(argc, argv);
    SetMessageBoxHook(AnswerBox);
    ResetGlobals();
    g.instance = GetInstance();

    WNDCLASS wc;
    wc.lpfnWndProc = BenchGroupProc;
    wc.hInstance = g.instance;
    wc.lpszClassName = "QornGroupLoadBench";
    if (!RegisterClass(&wc) || !RegisterItemWindowClass(g.instance))
        return 1;
    HWND group = CreateWindow("QornGroupLoadBench", "Bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, HWND(), nullptr,
                              g.instance, nullptr);
    g.groupWindow = group;

    QTemporaryDir dir;
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(qRgba(40, 120, 200, 255));
    const std::string png = (dir.path() + "/icon.png").toStdString();
    picture.save(QString::fromStdString(png));

    const std::vector<std::string> programs = RealPrograms();
    std::printf("64 items, %d runs each, platform %s\n", runs, qPrintable(QGuiApplication::platformName()));
    Print("programs from /usr/bin", Measure(dir.path(), GroupText(programs, ""), runs, group));
    Print("a PNG icon module each", Measure(dir.path(), GroupText(programs, png), runs, group));
    Print("the program's own icons", Measure(dir.path(), GroupText(programs, kProgramFileName), runs, group));

    DestroyWindow(group);
    ResetGlobals();
    return 0;
}
