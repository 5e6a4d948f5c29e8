// Desktop entries of our own: the text of one that starts what an item
// starts, for the desktop's menu (qorn-shell publishes it there) and for
// other programs that take an item dragged or copied to them.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/dde/shell_refusal.h"
#include "platform/shell/shell_internal.h"

// After our headers: GLib defines TRUE and FALSE as macros.
#include "platform/gio/gio.h"

namespace platform {

namespace {

constexpr int kMaxSlug = 40;
// Entries handed to other programs stay this long: the program that took
// one reads it at once, or copies it when the drop is done.
constexpr std::time_t kHandedEntryLifetime = 24 * 60 * 60;

std::string Take(gchar* s) {
    std::string out = s ? s : "";
    g_free(s);
    return out;
}

// The key-file writer escapes line breaks, but a value that held one was not
// meant for a menu entry at all.
BYTE Unclean(const std::string& value) {
    if (!g_utf8_validate_len(value.data(), value.size(), nullptr))
        return kShellRefusalNotUtf8;
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7F)
            return kShellRefusalControlCharacter;
    return kShellRefusalUnsaid;
}

bool Clean(const std::string& value) { return Unclean(value) == kShellRefusalUnsaid; }

// An entry an item names is read only when it is a regular file, without
// waiting: a FIFO of that name would otherwise hold the program up for good.
constexpr off_t kMaxEntryBytes = 1 << 20;

bool LoadKeyFile(GKeyFile* keys, const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st;
    std::string text;
    bool readAll = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxEntryBytes;
    if (readAll) {
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (readAll && done < text.size()) {
            const ssize_t n = read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            readAll = n > 0;
            if (n > 0)
                done += static_cast<std::size_t>(n);
        }
    }
    close(fd);
    return readAll && g_key_file_load_from_data(keys, text.data(), text.size(), G_KEY_FILE_NONE, nullptr);
}

bool EndsWith(const std::string& s, const char* tail) {
    const std::string t = tail;
    return s.size() >= t.size() && g_ascii_strcasecmp(s.c_str() + s.size() - t.size(), t.c_str()) == 0;
}

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> DataDirs() {
    std::vector<std::string> dirs{g_get_user_data_dir()};
    for (const gchar* const* d = g_get_system_data_dirs(); *d; ++d)
        dirs.emplace_back(*d);
    return dirs;
}

// A theme icon named after the program, when some icon directory has it.
bool ThemeHasIcon(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos)
        return false;
    for (const std::string& dir : DataDirs()) {
        for (const char* ext : {".png", ".svg", ".xpm"})
            if (g_file_test((dir + "/pixmaps/" + name + ext).c_str(), G_FILE_TEST_EXISTS))
                return true;
        const std::string hicolor = dir + "/icons/hicolor";
        GDir* sizes = g_dir_open(hicolor.c_str(), 0, nullptr);
        if (!sizes)
            continue;
        bool found = false;
        while (const gchar* size = g_dir_read_name(sizes)) {
            for (const char* ext : {".png", ".svg"})
                found = found || g_file_test((hicolor + "/" + size + "/apps/" + name + ext).c_str(), G_FILE_TEST_EXISTS);
            if (found)
                break;
        }
        g_dir_close(sizes);
        if (found)
            return true;
    }
    return false;
}

// A picture file is shown as it is; a desktop entry lends its own Icon; for
// anything else (a program's own icons cannot be named in an entry) the
// program's theme icon, else the generic one every theme has.
std::string IconFor(const std::string& iconPath, const std::string& program, const std::string& generic) {
    if (!iconPath.empty() && g_path_is_absolute(iconPath.c_str()) &&
        g_file_test(iconPath.c_str(), G_FILE_TEST_IS_REGULAR)) {
        for (const char* ext : {".png", ".svg", ".svgz", ".xpm"})
            if (EndsWith(iconPath, ext))
                return iconPath;
        if (EndsWith(iconPath, ".desktop")) {
            GKeyFile* keys = g_key_file_new();
            std::string icon;
            if (LoadKeyFile(keys, iconPath))
                icon = Take(g_key_file_get_string(keys, "Desktop Entry", "Icon", nullptr));
            g_key_file_free(keys);
            if (!icon.empty() && Clean(icon))
                return icon;
        }
    }
    const std::string base = Take(g_path_get_basename(program.c_str()));
    return ThemeHasIcon(base) ? base : generic;
}

// The program as Exec names it, found where a started item finds it: a bare
// name found on PATH stays bare; one found only beside this program (qorn in
// a build tree) or in the working directory gets its full path, since the
// desktop looks on PATH alone. An absolute path must be an executable file.
std::optional<std::string> ExecProgram(const std::string& word, const std::string& workDir) {
    using detail::FindProgramOnPath;
    if (word.find('/') == std::string::npos) {
        const std::optional<std::string> found = FindProgramOnPath(word, true);
        if (found)
            return FindProgramOnPath(word, false) == found ? word : *found;
        const std::string inWorkDir = workDir + "/" + word;
        if (!word.empty() && !workDir.empty() && IsExecutableFile(inWorkDir))
            return inWorkDir;
        return std::nullopt;
    }
    if (!g_path_is_absolute(word.c_str()) || !IsExecutableFile(word))
        return std::nullopt;
    return word;
}

// How the new entry starts its program.
struct Launch {
    std::string exec;
    std::string tryExec;
    std::string path;
    // Where the item starts when it names no working directory: the folder
    // of its program or document, when the item names one.
    std::string itemFolder;
    bool terminal = false;
    std::string program;  // whose theme icon stands in for an icon the entry cannot name
    std::string genericIcon = "application-x-executable";  // when that program has none
};

std::optional<Launch> LaunchOfProgram(const std::string& word, const std::vector<std::string>& args,
                                      const std::string& workDir, BYTE* why) {
    const std::optional<std::string> program = ExecProgram(word, workDir);
    *why = kShellRefusalNoProgram;
    if (!program)
        return std::nullopt;
    Launch launch;
    std::vector<std::string> words;
    // The desktop looks for Exec's program before it turns "%%" into "%", so
    // it would not find a program whose path holds one and would leave the
    // entry out of the menu: env starts such a program instead, and TryExec
    // still hides the entry once the program is gone. env would take a word
    // with "=" for a variable, so such a path cannot be written at all.
    if (program->find('%') != std::string::npos) {
        if (program->find('=') != std::string::npos) {
            *why = kShellRefusalPercentAndEquals;
            return std::nullopt;
        }
        words.push_back("env");
        launch.tryExec = *program;
    }
    words.push_back(*program);
    words.insert(words.end(), args.begin(), args.end());
    launch.exec = QuoteExecLine(words);
    launch.program = *program;
    if (word.find('/') != std::string::npos)
        launch.itemFolder = Take(g_path_get_dirname(word.c_str()));
    return launch;
}

// A document or a folder opens as a started item opens it, with the default
// application for its type, which the desktop's own opener finds; it takes
// no arguments, as a started document does not.
std::optional<Launch> LaunchOfDocument(const std::string& file, const std::vector<std::string>& args, BYTE* why) {
    *why = kShellRefusalNoProgram;
    if (!g_path_is_absolute(file.c_str()) || !g_file_test(file.c_str(), G_FILE_TEST_EXISTS) ||
        !detail::FindProgramOnPath("gio", false))
        return std::nullopt;
    if (!args.empty()) {
        *why = kShellRefusalDocumentArguments;
        return std::nullopt;
    }
    Launch launch;
    launch.exec = QuoteExecLine({"gio", "open", file});
    launch.program = "gio";
    launch.itemFolder = Take(g_path_get_dirname(file.c_str()));
    const gio::Functions* gio = gio::Get();
    gchar* type = g_file_test(file.c_str(), G_FILE_TEST_IS_DIR) ? g_strdup("inode/directory")
                  : gio                                          ? gio->content_type_guess(file.c_str(), nullptr, 0, nullptr)
                                                                 : nullptr;
    gchar* icon = type && gio ? gio->content_type_get_generic_icon_name(type) : nullptr;
    if (icon)
        launch.genericIcon = icon;
    g_free(icon);
    g_free(type);
    return launch;
}

// An item that is a desktop entry (one copied from the menu) starts as that
// entry does; arguments would be files for it, which an entry of ours could
// not hand on, so such an item is refused.
std::optional<Launch> LaunchOfEntry(const std::string& file, const std::vector<std::string>& args, BYTE* why) {
    *why = !g_path_is_absolute(file.c_str()) || !g_file_test(file.c_str(), G_FILE_TEST_EXISTS)
               ? kShellRefusalNoProgram
               : !args.empty() ? kShellRefusalEntryArguments : kShellRefusalUnreadableEntry;
    if (*why != kShellRefusalUnreadableEntry)
        return std::nullopt;
    GKeyFile* keys = g_key_file_new();
    std::optional<Launch> launch;
    const char* group = "Desktop Entry";
    if (LoadKeyFile(keys, file)) {
        Launch l;
        l.exec = Take(g_key_file_get_string(keys, group, "Exec", nullptr));
        l.tryExec = Take(g_key_file_get_string(keys, group, "TryExec", nullptr));
        l.path = Take(g_key_file_get_string(keys, group, "Path", nullptr));
        l.terminal = g_key_file_get_boolean(keys, group, "Terminal", nullptr);
        const std::vector<std::string> words = detail::SplitCommandLine(l.exec);
        l.program = words.empty() ? std::string() : words.front();
        if (!l.exec.empty() && Clean(l.exec) && Clean(l.tryExec) && Clean(l.path))
            launch = std::move(l);
    }
    g_key_file_free(keys);
    return launch;
}

// The line gives the program unquoted and a blank before its arguments, so
// a path that holds blanks ("/opt/My Tools/run") cannot be told from its
// arguments by the text alone: the longest leading part that names a file
// on disk is the program, else the first word.
std::size_t ProgramEnd(const std::string& commandLine) {
    if (g_path_is_absolute(commandLine.c_str())) {
        const std::size_t size = commandLine.size();
        for (std::size_t end = size; end != std::string::npos && end > 0; end = commandLine.rfind(' ', end - 1))
            if (g_file_test(commandLine.substr(0, end).c_str(), G_FILE_TEST_EXISTS))
                return end == size ? std::string::npos : end;
    }
    return commandLine.find(' ');
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Entries handed out long ago are gone by now from where they were taken
// to; their folders go too, so the runtime directory does not fill up.
void RemoveOldHandedEntries(const std::string& parent) {
    DIR* dir = opendir(parent.c_str());
    if (!dir)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string folder = parent + "/" + e->d_name;
        struct stat st;
        if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || now - st.st_mtime < kHandedEntryLifetime)
            continue;
        if (DIR* inner = opendir(folder.c_str())) {
            while (const dirent* f = readdir(inner)) {
                const std::string name = f->d_name;
                if (name != "." && name != "..")
                    unlink((folder + "/" + name).c_str());
            }
            closedir(inner);
        }
        rmdir(folder.c_str());
    }
    closedir(dir);
}

}  // namespace

std::string ProgramOfCommandLine(const std::string& commandLine) {
    return commandLine.substr(0, ProgramEnd(commandLine));
}

std::string QuoteExecLine(const std::vector<std::string>& words) {
    static const char kReserved[] = " \t\n\"'\\><~|&;$*?#()`";
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty())
            line += ' ';
        const bool quote = word.empty() || word.find_first_of(kReserved, 0, sizeof kReserved - 1) != std::string::npos;
        if (quote)
            line += '"';
        for (char c : word) {
            if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
                line += '\\';
            line += c;
            if (c == '%')
                line += '%';
        }
        if (quote)
            line += '"';
    }
    return line;
}

std::optional<std::string> DesktopEntryText(const DesktopEntryFields& entry, BYTE* why) {
    BYTE ignored = 0;
    BYTE& reason = why ? *why : ignored;
    for (const std::string* v : {&entry.name, &entry.commandLine, &entry.iconPath, &entry.workDir, &entry.category}) {
        reason = Unclean(*v);
        if (reason != kShellRefusalUnsaid)
            return std::nullopt;
    }
    // The rest of the line are the program's arguments as a started item
    // gets them.
    const std::size_t blank = ProgramEnd(entry.commandLine);
    const std::string word = entry.commandLine.substr(0, blank);
    std::vector<std::string> args;
    if (blank != std::string::npos)
        args = detail::SplitCommandLine(entry.commandLine.substr(blank + 1));
    reason = entry.name.empty() ? kShellRefusalNotUnderstood : kShellRefusalRelativeWorkDir;
    if (entry.name.empty() || (!entry.workDir.empty() && !g_path_is_absolute(entry.workDir.c_str())))
        return std::nullopt;
    std::optional<Launch> launch = EndsWith(word, ".desktop") ? LaunchOfEntry(word, args, &reason)
                                                              : LaunchOfProgram(word, args, entry.workDir, &reason);
    // A program that is not there may be a document or a folder.
    if (!launch && !EndsWith(word, ".desktop") && reason == kShellRefusalNoProgram)
        launch = LaunchOfDocument(word, args, &reason);
    if (!launch)
        return std::nullopt;
    // The menu starts an entry without Path wherever the menu runs.
    if (!entry.workDir.empty())
        launch->path = entry.workDir;
    else if (launch->path.empty())
        launch->path = launch->itemFolder;

    GKeyFile* keys = g_key_file_new();
    const char* group = "Desktop Entry";
    g_key_file_set_string(keys, group, "Type", "Application");
    g_key_file_set_string(keys, group, "Name", entry.name.c_str());
    g_key_file_set_string(keys, group, "Exec", launch->exec.c_str());
    if (!launch->tryExec.empty())
        g_key_file_set_string(keys, group, "TryExec", launch->tryExec.c_str());
    if (launch->terminal)
        g_key_file_set_boolean(keys, group, "Terminal", TRUE);
    if (!launch->path.empty())
        g_key_file_set_string(keys, group, "Path", launch->path.c_str());
    g_key_file_set_string(keys, group, "Icon", IconFor(entry.iconPath, launch->program, launch->genericIcon).c_str());
    if (!entry.category.empty())
        g_key_file_set_string(keys, group, "Categories", (entry.category + ";").c_str());
    const std::string content = Take(g_key_file_to_data(keys, nullptr, nullptr));
    g_key_file_free(keys);

    reason = kShellRefusalUnsaid;
    return content;
}

std::string DesktopEntrySlug(const std::string& name) {
    std::string slug;
    for (unsigned char c : name) {
        if (g_ascii_isalnum(c))
            slug += static_cast<char>(g_ascii_tolower(c));
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
        if (static_cast<int>(slug.size()) >= kMaxSlug)
            break;
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug.empty() ? "item" : slug;
}

// A folder of its own for each entry: the program that takes it names its
// copy after the file, so the file is named after the entry alone.
std::optional<std::string> WriteDesktopEntryFile(const DesktopEntryFields& fields) {
    const std::optional<std::string> text = DesktopEntryText(fields);
    if (!text)
        return std::nullopt;
    const std::string parent = std::string(g_get_user_runtime_dir()) + "/quorlane/handed";
    if (g_mkdir_with_parents(parent.c_str(), 0700) != 0)
        return std::nullopt;
    RemoveOldHandedEntries(parent);
    std::string folder = parent + "/XXXXXX";
    if (!g_mkdtemp_full(folder.data(), 0700))
        return std::nullopt;
    const std::string path = folder + "/" + DesktopEntrySlug(fields.name) + ".desktop";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::nullopt;
    const bool written = WriteAll(fd, *text);
    if (close(fd) != 0 || !written) {
        unlink(path.c_str());
        rmdir(folder.c_str());
        return std::nullopt;
    }
    return path;
}

}  // namespace platform
