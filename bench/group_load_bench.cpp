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
#include <thread>
#include <vector>

#include "items/window/item_window.h"
#include "items/record/program_item.h"
#include "platform/icons/icons.h"
#include "platform/startup/startup.h"
#include "platform/window/window.h"
#include "shell/state/group_state.h"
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
    double iconsMedian = 0;  // the same icons resolved on their own
    int icons = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The icon part of a load alone: the same 64 lookups, without the file and
// the windows.
double IconsAlone(const std::vector<ProgramItem*>& records) {
    auto start = Clock::now();
    for (const ProgramItem* item : records)
        DestroyIcon(ResolveItemIcon(item->szIconModule, item->nIconIndex, item->szFilespec));
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Figures Measure(const QString& dir, const std::string& text, int runs, HWND group) {
    std::vector<double> ms;
    std::vector<double> iconMs;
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
        std::vector<ProgramItem*> records;
        for (int i = 0; i < g.group.count; ++i) {
            records.push_back(ItemOfWindow(g.items[i]));
            if (records.back()->hIcon)
                ++f.icons;
        }
        if (run > 0)
            iconMs.push_back(IconsAlone(records));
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
    f.median = Median(ms);
    f.min = *std::min_element(ms.begin(), ms.end());
    f.max = *std::max_element(ms.begin(), ms.end());
    f.iconsMedian = Median(iconMs);
    return f;
}

void Print(const char* name, const Figures& f) {
    std::printf("%-26s median %6.2f ms  min %6.2f  max %6.2f  first %6.2f  icons %d/64, alone %6.2f ms\n", name,
                f.median, f.min, f.max, f.first, f.icons, f.iconsMedian);
    std::fflush(stdout);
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
    // Icon files at a real start-up were written long before. The icon
    // layer compares the bytes of a file written moments ago on every use,
    // as a second write in the same tick of the file system's clock would
    // leave its times as they are; a file some seconds old is known by its
    // times alone.
    const std::string oldPng = (dir.path() + "/old-icon.png").toStdString();
    picture.save(QString::fromStdString(oldPng));
    const auto oldWritten = Clock::now();

    const std::vector<std::string> programs = RealPrograms();
    std::printf("64 items, %d runs each, platform %s\n", runs, qPrintable(QGuiApplication::platformName()));
    Print("programs from /usr/bin", Measure(dir.path(), GroupText(programs, ""), runs, group));
    Print("a PNG icon module each", Measure(dir.path(), GroupText(programs, png), runs, group));
    Print("the program's own icons", Measure(dir.path(), GroupText(programs, kProgramFileName), runs, group));
    std::this_thread::sleep_until(oldWritten + std::chrono::milliseconds(3500));
    Print("a PNG written 3.5 s before", Measure(dir.path(), GroupText(programs, oldPng), runs, group));

    DestroyWindow(group);
    ResetGlobals();
    ShutdownPlatform();
    return 0;
}
