#include "shell/state/resolve_group.h"

#include <cstring>

#include "platform/shell/shell.h"
#include "platform/text/compare.h"
#include "platform/text/utf8.h"
#include "platform/windef.h"
#include "shell/state/group_state.h"
#include "shell/state/split_path.h"

namespace qorn {

namespace {

std::string CutToChars(const std::string& text, size_t n) { return std::string(platform::text::FirstChars(text, n)); }

// The parts as the DOS file-name rules limit them; the directory limit of
// DOS is the platform's path limit here.
PathParts SplitGroupPath(const std::string& path) {
    PathParts p = SplitPath(path);
    p.dir = CutToChars(p.dir, platform::MAX_PATH_TEXT);
    p.base = CutToChars(p.base, kGroupNameChars);
    p.ext = CutToChars(p.ext, 4);
    return p;
}

}  // namespace

void ResolveGroupArgument(const std::string& argument, std::string* name, std::string* path) {
    std::string word = argument;
    size_t start = word.find_first_not_of(' ');
    word = start == std::string::npos ? std::string() : word.substr(start);
    word = word.substr(0, word.find(' '));

    PathParts p = SplitGroupPath(word);
    // A path that names a directory only (D:\GROUPS\) opens the program's
    // own default group in that directory.
    if (p.base.empty() && p.ext != ".") {
        char module[platform::MAX_PATH_TEXT];
        platform::GetModuleFileName(g.instance, module, sizeof module);
        p.base = SplitGroupPath(module).base;
    }
    if (p.ext != ".")
        p.ext = ".qrn";
    const bool bare = p.drive.empty() && p.dir.empty();
    if (bare) {
        char module[platform::MAX_PATH_TEXT];
        platform::GetModuleFileName(g.instance, module, sizeof module);
        PathParts own = SplitGroupPath(module);
        p.drive = own.drive;
        p.dir = own.dir;
    }
    std::string folder;
    if (!p.drive.empty())
        folder += p.drive.substr(0, 1) + ":";
    if (!p.dir.empty()) {
        folder += p.dir;
        if (p.dir.back() != '\\' && p.dir.back() != '/')
            folder += "\\";
    }
    std::string file = p.base;
    if (!p.ext.empty()) {
        if (p.ext.front() != '.')
            file += ".";
        file += p.ext;
    }
    // A bare name names one group file whatever case it is typed in: the
    // file whose name matches without regard to case, or else a new one
    // named in lower case (the letters A to Z, as the group-name rule).
    if (bare) {
        file = platform::text::LowerCaseAscii(file);
        file = platform::FindFileNameIgnoringCase(folder, file).value_or(file);
    }
    *path = folder + file;
    if (name)
        *name = p.base;
}

void NormaliseGroupName(char* name) {
    for (size_t i = 0; name[i]; ++i)
        name[i] = i == 0 ? platform::text::ToUpperAscii(name[i]) : platform::text::ToLowerAscii(name[i]);
}

}  // namespace qorn
