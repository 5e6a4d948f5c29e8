// The program's entry: starts the platform layer and hands over to WinMain.
#include <cstdlib>
#include <string>

#include "platform/window/window.h"
#include "res/resources.h"
#include "shell/start_up.h"

int main(int argc, char** argv) {
    platform::InitPlatform(argc, argv);
    platform::SetResources(&qorn::ProgramResources());

    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            cmdLine += ' ';
        cmdLine += argv[i];
    }
    // A parent Quorlane that starts this one minimised says so here; the
    // value is not passed on to what this instance starts.
    int cmdShow = platform::SW_SHOWNORMAL;
    if (const char* show = std::getenv("QORN_CMDSHOW")) {
        cmdShow = std::atoi(show);
        unsetenv("QORN_CMDSHOW");
    }
    platform::HINSTANCE prev = platform::IsAnotherInstanceRunning() ? platform::GetInstance() : nullptr;
    int code = qorn::WinMain(platform::GetInstance(), prev, cmdLine.c_str(), cmdShow);
    platform::ShutdownPlatform();
    return code;
}
