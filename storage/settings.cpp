#include "storage/settings.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/profile/profile.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "storage/group_file.h"
#include "storage/password.h"

namespace qorn {

using namespace platform;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Coordinates were 16-bit numbers on Windows 3.1, where 0x8000 was
// CW_USEDEFAULT: a stored value keeps its low 16 bits, read as signed, so
// negative positions come back as written and 32768 stays "default".
int PlacementValue(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && IsSpace(field[i]))
        ++i;
    if (i == field.size())
        return CW_USEDEFAULT;
    bool negative = false;
    if (field[i] == '+' || field[i] == '-')
        negative = field[i++] == '-';
    unsigned long long n = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        n = n * 10 + static_cast<unsigned>(field[i] - '0');
    if (negative)
        n = 0 - n;
    auto low = static_cast<short>(static_cast<unsigned short>(n & 0xFFFF));
    return low == -32768 ? CW_USEDEFAULT : low;
}

// The "%X" scan: blanks, an optional sign and 0x, then hexadecimal digits.
// False when no digit follows.
bool ScanHex(const char* text, unsigned* value) {
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digit(p[2]) >= 0)
        p += 2;
    if (digit(*p) < 0)
        return false;
    unsigned n = 0;
    for (; digit(*p) >= 0; ++p)
        n = n * 16 + static_cast<unsigned>(digit(*p));
    *value = negative ? 0u - n : n;
    return true;
}

// A digest must never be cut, so the buffer grows until the value fits.
std::string ReadWholeValue(const char* section, const char* key, const char* file) {
    std::string buffer(256, '\0');
    for (;;) {
        int size = static_cast<int>(buffer.size());
        int n = GetPrivateProfileString(section, key, "", buffer.data(), size, file);
        // A cut never splits a UTF-8 character, so it can stop up to four
        // bytes short of the end.
        if (n + 4 < size || size >= (1 << 20)) {
            std::string value(buffer.data(), static_cast<std::size_t>(n));
            WipeString(&buffer);
            return value;
        }
        WipeString(&buffer);
        buffer.assign(static_cast<std::size_t>(size) * 2, '\0');
    }
}

}  // namespace

void LoadWindowPlacement(int* x, int* y, int* width, int* height) {
    int* const out[4] = {x, y, width, height};
    char fallback[64];
    std::snprintf(fallback, sizeof fallback, "%u,%u,%u,%u", 0x8000u, 0x8000u, 0x8000u, 0x8000u);
    int n = GetPrivateProfileString(g.group.groupName, "Window", fallback, g_textBuffer, kTextBufferSize,
                                    kSettingsFile);
    for (int* v : out)
        *v = CW_USEDEFAULT;
    if (n <= 0)
        return;
    // Fields are taken by position: a missing or empty field stays
    // CW_USEDEFAULT instead of the next field moving into its place.
    std::string_view text(g_textBuffer, static_cast<std::size_t>(n));
    for (int field = 0; field < 4; ++field) {
        std::size_t comma = text.find(',');
        *out[field] = PlacementValue(text.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
}

// The placement is in device-independent pixels, as the windows are: the
// window comes back at the same apparent size at any scale factor. Where
// the display never tells where the window stands (Wayland), the position
// stored before (from an X11 session) stays as it was, or none is stored;
// the size is the window's.
bool SaveWindowPlacement(HWND window) {
    if (IsIconic(window) || IsZoomed(window))
        return true;
    RECT r;
    if (!GetWindowRect(window, &r))
        return true;
    int x = r.left, y = r.top;
    if (!IsWindowPositionKnown()) {
        int width, height;
        LoadWindowPlacement(&x, &y, &width, &height);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", x, y, r.right - r.left, r.bottom - r.top);
    return WritePrivateProfileString(g.group.groupName, "Window", text, kSettingsFile) != FALSE;
}

void LoadGroupSettings(HWND window) {
    int onUse = static_cast<int>(GetPrivateProfileInt(g.group.groupName, "nOnUse", 0, kSettingsFile));
    if (onUse < kStayInFront || onUse > kShutdown)
        onUse = kMoveBack;
    g.group.nOnUse = static_cast<short>(onUse);
    CheckMenuItem(GetMenu(window), IDM_ONUSE_MOVEBACK + onUse, MF_BYCOMMAND | MF_CHECKED);
    LoadGroupProtection();
}

void LoadGroupProtection() {
    const char* file = g.groupFilePath.c_str();
    GetPrivateProfileString("Group", "uAuthority", "0", g_textBuffer, kTextBufferSize, file);
    unsigned flags = 0;
    g.group.uAuthority = ScanHex(g_textBuffer, &flags) ? static_cast<unsigned short>(flags & 0xFFFF) : 0;

    WipeString(&g.group.szPassword);
    g.group.szPassword = ReadWholeValue("Group", "szPassword", file);
}

bool SaveOnUse() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", g.group.nOnUse);
    return WritePrivateProfileString(g.group.groupName, "nOnUse", text, kSettingsFile) != FALSE;
}

bool FlushSettings() { return FlushPrivateProfile(kSettingsFile); }

void NoteKeptCopy(const std::string& path) {
    WritePrivateProfileString(g.group.groupName, "szKeptCopy", path.empty() ? nullptr : path.c_str(), kSettingsFile);
    FlushSettings();
}

std::string KeptCopyNote() {
    GetPrivateProfileString(g.group.groupName, "szKeptCopy", "", g_textBuffer, kTextBufferSize, kSettingsFile);
    return g_textBuffer;
}

bool WriteGroupProtection(const char* file) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(g.group.uAuthority));
    if (!WritePrivateProfileString("Group", "uAuthority", text, file))
        return false;
    const std::string& password = g.group.szPassword;
    return WritePrivateProfileString("Group", "szPassword", password.empty() ? nullptr : password.c_str(), file) !=
           FALSE;
}

SettingsSave SaveGroupSettings(HWND) {
    // The profile makes no folders but its own; the group home is ours, and
    // the first save of a new group may come before any item's.
    EnsureGroupHome();
    SettingsSave result;
    if (!SaveOnUse())
        result = SettingsSave{SettingsSave::kSettingsFileFailed, errno};
    std::string& password = g.group.szPassword;
    // A clear value that cannot be made a digest is what the file holds
    // already: writing it again loses nothing, but the user must hear that
    // it is still readable.
    bool clearKept = false;
    if (IsClearPassword(password)) {
        std::string digest = MakeStoredPassword(password);
        clearKept = digest.empty();
        if (!clearKept) {
            WipeString(&password);
            password = std::move(digest);
        }
    }
    if (!WriteGroupProtection(g.groupFilePath.c_str()))
        return SettingsSave{SettingsSave::kGroupFileFailed, errno};
    return clearKept ? SettingsSave{SettingsSave::kClearPasswordKept, 0} : result;
}

std::string UnsavedSettingsMessage(int error) {
    return text::FormatText(Translate("Settings", "Unable to save the settings of the group %s in %s: %s."),
                            {g.group.groupName, ResolveProfilePath(kSettingsFile), WriteFailureReason(error)});
}

std::string ClearPasswordKeptMessage() {
    const char* failure = PasswordLibraryFailure();
    return text::FormatText(
        Translate("Settings", "The password of the group %s stays in %s as it was typed, readable to anyone who "
                              "can read the file: %s."),
        {g.group.groupName, ResolveProfilePath(g.groupFilePath.c_str()),
         failure ? failure : Translate("Settings", "there was not enough memory to turn it into a digest")});
}

}  // namespace qorn
