#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/shell/shell_internal.h"
#include "platform/text/utf8.h"

// After our headers: GLib defines TRUE and FALSE as macros.
#include "platform/gio/gio.h"

namespace platform {

namespace {

using detail::CodeForErrno;
using detail::DesktopEntry;
using detail::Fail;
using detail::FindProgramOnPath;

constexpr ShellResult kFound = 33;

struct Target {
    enum Kind { kProgram, kDesktopEntry, kDocument } kind = kProgram;
    std::string path;         // the file to start or open
    std::string argv0;        // how the program is named to itself
    std::string contentType;  // of a document
};

bool EndsWith(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Absolute(const std::string& path) {
    gchar* abs = g_canonicalize_filename(path.c_str(), nullptr);
    std::string s = abs;
    g_free(abs);
    return s;
}

// The first bytes of the file, for the content sniffing of GIO and for
// telling a program from a document.
std::string HeadOf(const std::string& path, std::size_t size) {
    std::string head(size, '\0');
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {};
    ssize_t n = read(fd, head.data(), head.size());
    close(fd);
    head.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return head;
}

bool HasProgramMagic(const std::string& head) {
    return head.rfind("\x7f" "ELF", 0) == 0 || head.rfind("#!", 0) == 0;
}

// GIO is loaded when a file's type is first asked for; without it no type is
// known and nothing opens a document. An application it handed out means
// it is loaded.
const gio::Functions* Gio() { return gio::Get(); }

GAppInfo* DefaultAppFor(const std::string& contentType) {
    return contentType.empty() || !Gio() ? nullptr : Gio()->app_info_get_default_for_type(contentType.c_str(), FALSE);
}

std::string GuessContentType(const std::string& path, const std::string& head) {
    gchar* type = Gio() ? Gio()->content_type_guess(path.c_str(), reinterpret_cast<const guchar*>(head.data()),
                                                     head.size(), nullptr)
                        : nullptr;
    std::string s = type ? type : "";
    g_free(type);
    return s;
}

// Nothing opens this type; why names it as the desktop does ("ODS
// spreadsheet") beside its MIME name, unless the desktop does not know it.
ShellResult NoAssociation(ShellFailure* why, const std::string& contentType, const std::string& path) {
    Fail(why, SE_ERR_NOASSOC, ShellFailure::kFile, 0, path);
    if (why && !contentType.empty()) {
        why->contentType = contentType;
        if (!Gio() || Gio()->content_type_is_unknown(contentType.c_str()))
            return SE_ERR_NOASSOC;
        gchar* name = Gio()->content_type_get_description(contentType.c_str());
        why->typeName = name ? name : "";
        g_free(name);
    }
    return SE_ERR_NOASSOC;
}

// Files on FAT and NTFS volumes all carry the execute bit: such a file is a
// document when its name says so and something opens that kind of document.
bool NamedLikeOpenableDocument(const std::string& path) {
    gboolean uncertain = TRUE;
    gchar* type = Gio() ? Gio()->content_type_guess(path.c_str(), nullptr, 0, &uncertain) : nullptr;
    bool document = false;
    if (type && !uncertain) {
        if (GAppInfo* app = DefaultAppFor(type)) {
            document = true;
            Gio()->object_unref(app);
        }
    }
    g_free(type);
    return document;
}

// The own file as the logic names it (GetModuleFileName: the group home and
// the bare name) is not on disk; a sub-group item that holds it means this
// program.
bool IsLogicalModuleFile(const std::string& file) {
    char module[MAX_PATH_TEXT];
    GetModuleFileName(nullptr, module, sizeof module);
    return file == module && access(file.c_str(), F_OK) != 0;
}

ShellResult ResolveTarget(const std::string& file, const std::string& directory, Target* t, ShellFailure* why) {
    if (file.empty())
        return Fail(why, ERROR_FILE_NOT_FOUND, ShellFailure::kFile, 0, file);
    if (IsLogicalModuleFile(file)) {
        t->path = t->argv0 = ProgramExecutablePath();
    } else if (file.find('/') != std::string::npos) {
        t->path = file[0] == '/' || directory.empty() ? file : directory + "/" + file;
        t->argv0 = t->path;
    } else if (auto found = FindProgramOnPath(file, true)) {
        t->path = *found;
        t->argv0 = file;
    } else if (!directory.empty()) {
        t->path = t->argv0 = directory + "/" + file;
    } else {
        return Fail(why, ERROR_FILE_NOT_FOUND, ShellFailure::kFile, ENOENT, file);
    }

    struct stat st;
    if (stat(t->path.c_str(), &st) != 0) {
        int error = errno;
        if (error == ENOENT && !IsDirectory(ParentOf(t->path)))
            return Fail(why, ERROR_PATH_NOT_FOUND, ShellFailure::kFile, error, t->path);
        return Fail(why, CodeForErrno(error), ShellFailure::kFile, error, t->path);
    }
    if (S_ISDIR(st.st_mode)) {
        t->kind = Target::kDocument;
        t->contentType = "inode/directory";
        return 0;
    }
    if (S_ISREG(st.st_mode) && EndsWith(t->path, ".desktop")) {
        t->kind = Target::kDesktopEntry;
        return 0;
    }
    std::string head = S_ISREG(st.st_mode) ? HeadOf(t->path, 4096) : std::string();
    bool mayRun = S_ISREG(st.st_mode) && (st.st_mode & 0111) && access(t->path.c_str(), X_OK) == 0;
    if (HasProgramMagic(head)) {
        if (!mayRun)
            return Fail(why, SE_ERR_ACCESSDENIED, ShellFailure::kFile, EACCES, t->path);
        t->kind = Target::kProgram;
        return 0;
    }
    if (mayRun && !NamedLikeOpenableDocument(t->path)) {
        t->kind = Target::kProgram;  // the exec tells whether it is one
        return 0;
    }
    t->kind = Target::kDocument;
    t->contentType = GuessContentType(t->path, head);
    return 0;
}

// A program named in a desktop entry: a path as it is, a bare name on PATH.
std::optional<std::string> LocateProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? std::optional<std::string>(name) : std::nullopt;
    return FindProgramOnPath(name, false);
}

// $TERMINAL is the user's choice; x-terminal-emulator is Debian's, and both
// take the command after -e as separate words, never through a shell.
std::string TerminalName() {
    const char* chosen = std::getenv("TERMINAL");
    return chosen && *chosen ? chosen : "x-terminal-emulator";
}

std::optional<std::vector<std::string>> TerminalCommand() {
    auto program = LocateProgram(TerminalName());
    if (!program)
        return std::nullopt;
    return std::vector<std::string>{*program, "-e"};
}

ShellResult StartDesktopEntry(const DesktopEntry& entry, const std::vector<std::string>& files,
                              const std::string& directory, const detail::ChildStart& start, ShellFailure* why);

ShellResult StartApp(GAppInfo* app, const std::vector<std::string>& files, const std::string& directory,
                     const detail::ChildStart& start, ShellFailure* why) {
    const char* location = Gio()->DesktopEntryFile(app);
    std::optional<DesktopEntry> entry;
    if (location)
        entry = detail::ReadDesktopEntry(location);
    if (!entry) {
        entry = DesktopEntry{};
        const char* commandLine = Gio()->app_info_get_commandline(app);
        entry->exec = commandLine ? commandLine : "";
        entry->name = Gio()->app_info_get_name(app);
    }
    if (entry->type == "Link")
        return NoAssociation(why, {}, entry->location);
    return StartDesktopEntry(*entry, files, directory, start, why);
}

ShellResult StartLink(const DesktopEntry& entry, const std::string& directory, const detail::ChildStart& start,
                      ShellFailure* why) {
    // A link to a local file opens that file as a document: no program
    // claims the file: scheme itself.
    if (gchar* local = g_filename_from_uri(entry.url.c_str(), nullptr, nullptr)) {
        const std::string path = local;
        g_free(local);
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            return Fail(why, ERROR_FILE_NOT_FOUND, ShellFailure::kFile, errno, path);
        const std::string type = S_ISDIR(st.st_mode) ? std::string("inode/directory")
                                                     : GuessContentType(path, HeadOf(path, 4096));
        GAppInfo* app = DefaultAppFor(type);
        if (!app)
            return NoAssociation(why, type, path);
        ShellResult r = StartApp(app, {path}, directory, start, why);
        Gio()->object_unref(app);
        return r;
    }
    gchar* scheme = g_uri_parse_scheme(entry.url.c_str());
    std::string handlerType = scheme ? std::string("x-scheme-handler/") + scheme : std::string();
    GAppInfo* app = scheme && Gio() ? Gio()->app_info_get_default_for_uri_scheme(scheme) : nullptr;
    g_free(scheme);
    if (!app)
        return NoAssociation(why, handlerType, entry.location);
    ShellResult r = StartApp(app, {entry.url}, directory, start, why);
    Gio()->object_unref(app);
    return r;
}

// The desktop file id as the desktop gives it to the windows of the program
// an entry starts: the file's name without ".desktop".
std::string DesktopIdOf(const std::string& location) {
    std::size_t slash = location.rfind('/');
    std::string name = slash == std::string::npos ? location : location.substr(slash + 1);
    return EndsWith(name, ".desktop") ? name.substr(0, name.size() - 8) : std::string();
}

ShellResult StartDesktopEntry(const DesktopEntry& entry, const std::vector<std::string>& files,
                              const std::string& directory, const detail::ChildStart& start, ShellFailure* why) {
    if (entry.type == "Link")
        return StartLink(entry, directory, start, why);
    if (!entry.type.empty() && entry.type != "Application")
        return NoAssociation(why, {}, entry.location);
    if (!entry.tryExec.empty() && !LocateProgram(entry.tryExec))
        return Fail(why, ERROR_FILE_NOT_FOUND, ShellFailure::kFile, ENOENT, entry.tryExec);
    std::string workDir = directory.empty() ? entry.path : directory;
    if (!workDir.empty() && !IsDirectory(workDir))
        return Fail(why, ERROR_PATH_NOT_FOUND, ShellFailure::kWorkingDirectory, ENOENT, workDir);
    auto commands = detail::ExpandExecLine(entry, files);
    if (commands.empty())
        return Fail(why, ERROR_BAD_FORMAT, ShellFailure::kStart, ENOEXEC, entry.location);
    detail::ChildStart child = start;
    child.appId = DesktopIdOf(entry.location);
    ShellResult first = 0;
    for (auto& command : commands) {
        auto program = LocateProgram(command.front());
        if (!program) {
            ShellResult missing = Fail(why, ERROR_FILE_NOT_FOUND, ShellFailure::kFile, ENOENT, command.front());
            return first > 32 ? first : missing;
        }
        if (entry.terminal) {
            auto terminal = TerminalCommand();
            if (!terminal) {
                ShellResult missing = Fail(why, ERROR_FILE_NOT_FOUND, ShellFailure::kTerminal, ENOENT, TerminalName());
                return first > 32 ? first : missing;
            }
            command.insert(command.begin(), terminal->begin(), terminal->end());
            program = terminal->front();
        }
        ShellResult r = detail::SpawnDetached(*program, command, workDir, child, why);
        if (r <= 32)
            return first > 32 ? first : r;
        if (first == 0)
            first = r;
    }
    return first;
}

ShellResult CheckDirectory(const std::string& directory, ShellFailure* why) {
    if (directory.empty() || IsDirectory(directory))
        return 0;
    return Fail(why, ERROR_PATH_NOT_FOUND, ShellFailure::kWorkingDirectory, ENOENT, directory);
}

std::optional<std::string> ProgramOfApp(GAppInfo* app);

// The program of an application GIO chose (none: no association); the
// reference to it is given up here.
ShellResult ProgramOfChosenApp(GAppInfo* app, std::string* program) {
    if (!app)
        return SE_ERR_NOASSOC;
    auto found = ProgramOfApp(app);
    Gio()->object_unref(app);
    if (!found)
        return SE_ERR_NOASSOC;
    *program = *found;
    return kFound;
}

// What FindExecutable answers for a desktop entry: the program its Exec
// names (for a link, the program that opens the link).
ShellResult ProgramOfDesktopEntry(const std::string& path, std::string* program) {
    auto entry = detail::ReadDesktopEntry(path);
    if (!entry)
        return ERROR_BAD_FORMAT;
    if (entry->type == "Link") {
        gchar* scheme = g_uri_parse_scheme(entry->url.c_str());
        GAppInfo* app = scheme && Gio() ? Gio()->app_info_get_default_for_uri_scheme(scheme) : nullptr;
        g_free(scheme);
        return ProgramOfChosenApp(app, program);
    }
    auto commands = detail::ExpandExecLine(*entry, {});
    if (commands.empty())
        return ERROR_BAD_FORMAT;
    auto found = LocateProgram(commands.front().front());
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    *program = Absolute(*found);
    return kFound;
}

// GIO's own idea of the program is the text before the first blank of Exec,
// quotes and all; the entry is read the way it is started instead.
std::optional<std::string> ProgramOfApp(GAppInfo* app) {
    const char* location = Gio()->DesktopEntryFile(app);
    std::string program;
    if (location)
        return ProgramOfDesktopEntry(location, &program) > 32 ? std::optional<std::string>(program) : std::nullopt;
    const char* executable = Gio()->app_info_get_executable(app);
    auto found = executable && *executable ? LocateProgram(executable) : std::nullopt;
    if (found)
        return Absolute(*found);
    return std::nullopt;
}

}  // namespace

ShellResult ShellExecute(HWND owner, const char* operation, const char* file, const char* parameters,
                         const char* directory, int showCommand) {
    return ShellExecute(owner, operation, file, parameters, directory, showCommand, nullptr);
}

ShellResult ShellExecute(HWND owner, const char* operation, const char* file, const char* parameters,
                         const char* directory, int showCommand, ShellFailure* why) {
    // Only the default action exists here; "print" and the like have no
    // program to carry them out.
    if (operation && *operation && g_ascii_strcasecmp(operation, "open") != 0)
        return NoAssociation(why, {}, file ? file : "");
    std::string dir = directory ? directory : "";
    if (ShellResult r = CheckDirectory(dir, why))
        return r;
    Target target;
    if (ShellResult r = ResolveTarget(file ? file : "", dir, &target, why))
        return r;
    std::vector<std::string> params = detail::SplitCommandLine(parameters ? parameters : "");
    const detail::ChildStart start{owner, showCommand, {}};

    switch (target.kind) {
    case Target::kProgram: {
        std::vector<std::string> argv{target.argv0};
        argv.insert(argv.end(), params.begin(), params.end());
        return detail::SpawnDetached(target.path, argv, dir, start, why);
    }
    case Target::kDesktopEntry: {
        auto entry = detail::ReadDesktopEntry(target.path);
        if (!entry)
            return Fail(why, ERROR_BAD_FORMAT, ShellFailure::kStart, ENOEXEC, target.path);
        return StartDesktopEntry(*entry, params, dir, start, why);
    }
    case Target::kDocument: {
        // A document opens as it is; the parameters belong to programs.
        GAppInfo* app = DefaultAppFor(target.contentType);
        if (!app)
            return NoAssociation(why, target.contentType, target.path);
        ShellResult r = StartApp(app, {Absolute(target.path)}, dir, start, why);
        Gio()->object_unref(app);
        return r;
    }
    }
    return ERROR_FILE_NOT_FOUND;
}

ShellResult FindExecutable(const char* file, const char* directory, char* result) {
    if (result)
        result[0] = '\0';
    std::string dir = directory ? directory : "";
    if (ShellResult r = CheckDirectory(dir, nullptr))
        return r;
    Target target;
    if (ShellResult r = ResolveTarget(file ? file : "", dir, &target, nullptr))
        return r;
    std::string program;
    switch (target.kind) {
    case Target::kProgram:
        program = Absolute(target.path);
        break;
    case Target::kDesktopEntry:
        if (ShellResult r = ProgramOfDesktopEntry(target.path, &program); r <= 32)
            return r;
        break;
    case Target::kDocument:
        if (ShellResult r = ProgramOfChosenApp(DefaultAppFor(target.contentType), &program); r <= 32)
            return r;
        break;
    }
    if (result)
        platform::text::CopyCut(program, result, MAX_PATH_TEXT);
    return kFound;
}

// The same resolution as a start, without starting: an item that would run
// a program can be handed files to open.
BOOL GetBinaryType(const char* file, const char* directory, DWORD* binaryType) {
    const std::string dir = directory ? directory : "";
    Target target;
    if (CheckDirectory(dir, nullptr) || ResolveTarget(file ? file : "", dir, &target, nullptr))
        return FALSE;
    if (target.kind == Target::kDocument)
        return FALSE;
    if (binaryType)
        *binaryType = target.kind == Target::kDesktopEntry ? SCS_DESKTOP_ENTRY : SCS_PROGRAM;
    return TRUE;
}

}  // namespace platform
