// The shell services: starting programs and opening documents, finding the
// program that opens a file, dropped files, the program's own file and the
// environment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/windef.h"

namespace platform {

// ---- The program's own file -----------------------------------------------

// The running executable (/proc/self/exe): what starts this program again and
// what holds its own icons.
std::string ProgramExecutablePath();
// Where group files named without a directory live: $XDG_DATA_HOME/quorlane/
// (default ~/.local/share/quorlane/), with the trailing "/".
std::string GroupHomeDirectory();
// Creates the group home (mode 0700) when it is missing.
bool EnsureGroupHome();

// The program's file as the logic places group files by it: the group home
// joined with the program's bare name, "<group home>qorn". Cut to size - 1
// bytes without splitting a UTF-8 character; returns the bytes copied.
int GetModuleFileName(HINSTANCE instance, char* buffer, int size);

// The name under which `directory` holds a file called `name` when the case
// of the letters A to Z is not looked at: `name` itself when that file is
// there, else the first such name in byte order. None when there is no such
// file or the directory cannot be read.
std::optional<std::string> FindFileNameIgnoringCase(const std::string& directory, const std::string& name);

// What is at the path, the path itself looked at (a symbolic link is there
// even when it leads nowhere): INVALID_FILE_ATTRIBUTES for nothing,
// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL for anything
// else.
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
DWORD GetFileAttributes(const char* path);

// The value of a variable, by its exact, case-sensitive name.
std::optional<std::string> GetEnvironmentVariable(const char* name);

// ---- Starting programs -----------------------------------------------------

// Above 32: a process was started (its exec succeeded); the value is its
// process id, or 33 when that id is 32 or less. Otherwise one of the codes
// below.
using ShellResult = std::intptr_t;
constexpr ShellResult ERROR_FILE_NOT_FOUND = 2;
constexpr ShellResult ERROR_PATH_NOT_FOUND = 3;
constexpr ShellResult SE_ERR_ACCESSDENIED = 5;
constexpr ShellResult SE_ERR_OOM = 8;
constexpr ShellResult ERROR_BAD_FORMAT = 11;
constexpr ShellResult SE_ERR_NOASSOC = 31;

// SW_SHOWMINNOACTIVE reaches a started qorn as its nCmdShow through this
// variable; other programs cannot be told, and the window layer minimises
// their first window where the display lets it (X11).
inline constexpr const char* kCmdShowVariable = "QORN_CMDSHOW";

// operation: null, "" or "open". file:
// - a program (a path, or a bare name found in the program's own directory,
//   then on PATH, then in `directory`) starts with `parameters` split by
//   shell-style quoting and never interpreted, and no shell in between;
// - a .desktop file starts as the desktop starts it (Exec with its field
//   codes, Path, Terminal), `parameters` being the files it is given;
// - a document or a directory opens with the default application for its
//   content type.
// directory: the working directory; it must exist (else 3). When empty, a
// desktop entry's Path applies, or this process's own.
// Children run in their own session with stdin from /dev/null and are reaped
// when they exit. A value above 32 is the started process's id. Pending profile writes are flushed before any child starts.
ShellResult ShellExecute(HWND owner, const char* operation, const char* file, const char* parameters,
                         const char* directory, int showCommand);

// Why a start failed, beyond its code: the code alone cannot tell a missing
// working directory from a missing file, nor name the type nothing opens.
struct ShellFailure {
    enum Step {
        kFile,              // finding the file, or the program that opens it
        kWorkingDirectory,  // the directory to start in
        kStart,             // starting the process (its exec)
        kTerminal,          // finding the terminal that an entry runs in
    };
    ShellResult code = 0;
    Step step = kFile;
    int error = 0;            // the errno behind the code; 0 when there is none
    std::string path;         // the file, program or directory concerned
    std::string contentType;  // for SE_ERR_NOASSOC: the type that nothing opens,
    std::string typeName;     // and its name in the user's language, if known
};

// ShellExecute that also tells why it failed; why means something only when
// the result is 32 or less.
ShellResult ShellExecute(HWND owner, const char* operation, const char* file, const char* parameters,
                         const char* directory, int showCommand, ShellFailure* why);

// The full path of the program that would open `file`, into result
// (MAX_PATH_TEXT bytes): the file itself for a program (made absolute, links
// not followed), the Exec program of a .desktop file, the default
// application's program for a document. Returns a value above 32 then;
// otherwise a code of 32 or less, and result is empty.
ShellResult FindExecutable(const char* file, const char* directory, char* result);

// The Name of a desktop entry (a ".desktop" file) in the user's language,
// as the desktop's menu shows it; empty when the file is none or names
// none.
std::string DesktopEntryName(const char* file);

// ---- Desktop entries of our own --------------------------------------------

struct DesktopEntryFields {
    std::string name;        // Name, as a menu or a file manager shows it
    std::string commandLine; // the program, a blank, its arguments in shell-style quoting
    std::string iconPath;    // a picture, a desktop entry, or anything else (then the program's icon)
    std::string workDir;     // Path; empty: the folder of the program or document, when the line names one
    std::string category;    // the main category; empty: none (a menu's Other)
};

// The text of a desktop entry that starts what the command line starts, as
// a started item starts it: a program with its arguments, a desktop entry
// alone as that entry does, a document or folder alone with the default
// application for it. None, with the rule that refused it in *why (a
// ShellRefusal, platform/dde/shell_refusal.h, which qorn-shell answers a
// refused AddItem with), when a value holds a control character or is not
// UTF-8, or the line names no program, entry, document or folder that
// exists.
std::optional<std::string> DesktopEntryText(const DesktopEntryFields& fields, BYTE* why = nullptr);
// The entry written for another program to take (a drag, the clipboard),
// in a folder of its own under the user's runtime directory, named after
// the entry: its path, or none. Such entries go a day later.
std::optional<std::string> WriteDesktopEntryFile(const DesktopEntryFields& fields);
// The name an entry's file is given from its Name ("my-editor"): ASCII
// letters and digits, the rest as single "-".
std::string DesktopEntrySlug(const std::string& name);
// Exec for these words by the Desktop Entry rules: each word quoted when it
// holds a reserved character, "%" written as "%%".
std::string QuoteExecLine(const std::vector<std::string>& words);
// The program that a command line starts: its longest leading part that
// names a file, else its first word.
std::string ProgramOfCommandLine(const std::string& commandLine);

// ---- Dropped files ---------------------------------------------------------

// What a drag or the clipboard carries beside files is named by a format:
// a MIME type, registered under a number that stays the same for the whole
// run. CF_HDROP stands for the files themselves (text/uri-list).
constexpr UINT CF_HDROP = 15;
// The number of the format of that name, the same for every call with the
// name; 0 for an empty name.
UINT RegisterClipboardFormat(const char* name);
// The MIME type of a registered format ("text/uri-list" for CF_HDROP); empty
// for a number no call registered.
std::string ClipboardFormatName(UINT format);
// Every format registered so far, in the order of registration.
std::vector<UINT> RegisteredClipboardFormats();

struct DropObject {
    // Local paths in the order of the drop; a file: URL of another computer
    // is given as its text.
    std::vector<std::string> files;
    POINT point;                     // client coordinates of the drop
    // The registered formats the drag offers. A drop holds the bytes of
    // each; the drag that WM_DRAGOVER tells of holds none yet.
    std::vector<UINT> formats;
    std::vector<std::string> data;   // beside formats, once dropped
    // What the drop was taken as; from the clipboard, what the program that
    // put it there asked for (a move for a cut).
    DWORD effect = DROPEFFECT_COPY;
    // Who offered the data, in the words of the room that lets a program
    // tell its source that it took the data (platform/transfer); empty when
    // the source is no instance of this program.
    std::string origin;
};

// index 0xFFFFFFFF or 0xFFFF gives the number of files. Otherwise the file's
// name is copied into buffer, cut to size - 1 bytes without splitting a UTF-8
// character, and its length in bytes is returned; with no buffer, the length
// it needs (without the terminating zero). An index past the end gives 0.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Whether the drag or drop offers the format (CF_HDROP: files).
BOOL DragQueryFormat(HDROP drop, UINT format);
// The bytes of a format the drop holds; false when it holds none.
bool DragQueryData(HDROP drop, UINT format, std::string* bytes);
DWORD DragQueryEffect(HDROP drop);
void DragFinish(HDROP drop);

// A local path as a file: URL ("/tmp/a b" gives "file:///tmp/a%20b"), as a
// program that takes URLs wants it; empty for a path that is not absolute.
std::string UrlCreateFromPath(const std::string& path);

// What a file is to start: TRUE with SCS_PROGRAM for a program (found as
// ShellExecute finds it: a path, or a bare name in the program's own
// directory or on PATH, else in `directory`), TRUE with SCS_DESKTOP_ENTRY
// for a desktop entry; FALSE for a document, a folder, or a file that is
// not there. Windows asks this of .exe files only.
constexpr DWORD SCS_PROGRAM = 6;
constexpr DWORD SCS_DESKTOP_ENTRY = 0x100;
BOOL GetBinaryType(const char* file, const char* directory, DWORD* binaryType);

namespace detail {
// The drag-and-drop room makes a drop handle for what a drag offers or a
// drop delivers; files alone make the drop of a file manager.
HDROP CreateDrop(DropObject contents);
HDROP CreateDrop(std::vector<std::string> files, POINT clientPoint);

// Where a display server hands out activation tokens (Wayland), the window
// layer asks it for one for each child that is to take the focus: owner is
// the window it is started from, appId the id of its desktop entry ("" when
// none). An empty answer starts the child without a token. On X11 the shell
// makes the child's startup id itself and never asks.
// A startup id of the startup-notification form, new at each call, whose
// "_TIME" is now on the clock X servers stamp events with (CLOCK_MONOTONIC
// in milliseconds): a window manager lets a window take the focus for the
// start it names.
std::string FreshStartupId();

using ActivationTokenSource = std::string (*)(HWND owner, const std::string& appId);
void SetActivationTokenSource(ActivationTokenSource source);

// A program other than this one that is to start minimised cannot be told
// so: the window layer is handed each such start (the window it was started
// from, the process), to minimise the program's first window where the
// display lets it.
using MinimizedStartHandler = void (*)(HWND owner, std::intptr_t process);
void SetMinimizedStartHandler(MinimizedStartHandler handler);
}  // namespace detail

}  // namespace platform
