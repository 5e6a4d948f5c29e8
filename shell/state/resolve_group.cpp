#include "shell/state/resolve_group.h"

#include <cstring>

#include "platform/shell/shell.h"
#include "platform/text/compare.h"
#include "platform/text/translate.h"
#include "platform/text/utf8.h"
#include "platform/windef.h"
#include "shell/state/group_state.h"
#include "shell/state/split_path.h"

namespace qorn {

namespace {

std::string CutToChars(const std::string& text, size_t n) { return std::string(platform::text::FirstChars(text, n)); }

// The item of a new group keeps its bare name and opens the group file that
// name finds among the other groups: a folder or a drive in the name would
// have the file made elsewhere, where its item never looks, and of a name
// with blanks only the first word would be kept. A "%" would be read back
// from the group file as the name of a variable.
const char* GroupNameRule() {
    return platform::Translate("ResolveGroup",
                               "Please enter a Group name of one word, without /, \\, : or %\n\n"
                               "The group is kept with the other groups under that name, and its item opens it by "
                               "that name.");
}

// A word in double quotes may hold blanks, as on the Windows command line:
// it is how a path with a blank (a file manager's, or the session's restart
// argument) reaches the group.
std::string FirstWord(const std::string& text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::string();
    if (text[start] == '"') {
        const size_t end = text.find('"', start + 1);
        return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    return text.substr(start, text.find(' ', start) - start);
}

// A word of thousands of characters is shown by its beginning.
std::string ShownWord(const std::string& word) {
    constexpr size_t kShownChars = 40;
    std::string_view head = platform::text::FirstChars(word, kShownChars);
    return platform::text::DisplayUtf8(head) + (head.size() < word.size() ? "\u2026" : "");
}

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

const char* GroupNameRefusal(const std::string& name) {
    if (name.empty())
        return platform::Translate("ResolveGroup", "Please enter a Group name");
    if (name.find_first_of(" /\\:%") != std::string::npos)
        return GroupNameRule();
    // A name of dots alone names no file of its own: ".." would make the
    // hidden "...qrn" beside the other groups.
    if (name.find_first_not_of('.') == std::string::npos)
        return platform::Translate("ResolveGroup",
                                   "Please enter a Group name with a letter or digit in it, not only dots\n\n"
                                   "The group is kept in a file named after it, and a name of dots alone would make "
                                   "that file hidden.");
    return nullptr;
}

std::string GroupArgumentRefusal(const std::string& argument) {
    using platform::Translate;
    using platform::text::FormatText;
    const std::string word = FirstWord(argument);
    if (word.empty())
        return std::string();
    const std::string shown = ShownWord(word);
    if (word.size() > static_cast<size_t>(platform::MAX_PATH_TEXT))
        return FormatText(Translate("ResolveGroup", "Cannot open the group %s: its path is longer than %s bytes."),
                          {shown, std::to_string(platform::MAX_PATH_TEXT)});
    const PathParts whole = SplitPath(word);
    const std::string& name = whole.base;
    if (!whole.drive.empty() || name.find(':') != std::string::npos)
        return FormatText(Translate("ResolveGroup",
                                    "Cannot open the group %s: a drive has no meaning here, and a group's name has "
                                    "no \":\"."),
                          {shown}) +
               "\n\n" + GroupNameRule();
    if (const size_t chars = platform::text::CountChars(name); chars > static_cast<size_t>(kGroupNameChars))
        return FormatText(Translate("ResolveGroup",
                                    "Cannot open the group %s: a group's name has at most %s characters, and %s "
                                    "has %s."),
                          {shown, std::to_string(kGroupNameChars), ShownWord(name), std::to_string(chars)});
    return std::string();
}

void ResolveGroupArgument(const std::string& argument, std::string* name, std::string* path) {
    PathParts p = SplitGroupPath(FirstWord(argument));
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
