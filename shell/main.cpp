// The program's entry: answers the options, starts the platform layer and
// hands over to WinMain.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/startup/startup.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/program_names.h"
#include "res/resources.h"
#include "shell/window/start_up.h"

namespace {

// The options and the group's name stay as they are typed in every language.
const char* Usage() {
    return platform::Translate("Main",
                               "Usage: qorn [--help | --version] [GROUP]\n"
                               "Opens the group GROUP (a name, or the path of its .qrn file) in a window of\n"
                               "its own; without GROUP, the group Qorn.\n");
}

// The options need no display and open nothing, so they are settled before
// the platform starts. An argument that starts with "--" is never a group:
// a group named like an option would otherwise be created by a typo.
// Returns the exit code, or -1 to go on.
int AnswerOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with("--"))
            continue;
        if (arg == "--help") {
            std::fputs(Usage(), stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("%s %s\n", qorn::kAppCaption, qorn::kProgramVersion);
            return 0;
        }
        std::fputs(platform::text::FormatText(platform::Translate("Main", "qorn: unknown option %s"), {argv[i]}).c_str(),
                   stderr);
        std::fprintf(stderr, "\n%s", Usage());
        return 2;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (int code = AnswerOptions(argc, argv); code >= 0)
        return code;
    platform::InitPlatform(argc, argv);
    platform::SetResources(&qorn::ProgramResources());

    // The logic reads the group from the command line's first word; an
    // argument with a blank is quoted so that it stays one word.
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            cmdLine += ' ';
        std::string_view arg = argv[i];
        const size_t first = arg.find_first_not_of(' ');
        arg = first == std::string_view::npos ? std::string_view() : arg.substr(first, arg.find_last_not_of(' ') - first + 1);
        const bool quote = arg.find(' ') != std::string_view::npos && arg.find('"') == std::string_view::npos;
        cmdLine += quote ? "\"" + std::string(arg) + "\"" : std::string(arg);
    }
    // A parent Quorlane that starts this one minimised says so here; the
    // value is not passed on to what this instance starts.
    int cmdShow = platform::SW_SHOWNORMAL;
    if (const char* show = std::getenv("QORN_CMDSHOW")) {
        cmdShow = std::atoi(show);
        unsetenv("QORN_CMDSHOW");
    }
    // As on Win32 there is no previous instance to pass: the claim of the
    // group's name tells WinMain whether another instance shows the group,
    // and asking the bus for every name would only delay the start.
    int code = qorn::WinMain(platform::GetInstance(), nullptr, cmdLine.c_str(), cmdShow);
    platform::ShutdownPlatform();
    return code;
}
