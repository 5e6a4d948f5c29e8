/*
 * Numbers the formats that drags and the clipboard name, in one table for the whole run, and
 * answers questions about drop handles. A handle is a heap-allocated DropObject: CreateDrop makes
 * it, the queries read it without changing it, and DragFinish frees it, so no query may follow
 * that call.
 */
#include <climits>

#include "platform/shell/shell_internal.h"
#include "platform/text/utf8.h"

// After our headers: GLib defines TRUE and FALSE as macros.
#include <glib.h>

namespace platform {

namespace {

// Windows numbers its registered formats from 0xC000 on.
constexpr UINT kFirstRegisteredFormat = 0xC000;

// A name's position plus 0xC000 is its number, so entries may only be appended: removing or
// reordering them would change numbers already handed out.
std::vector<std::string>& RegisteredFormats() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

namespace detail {

HDROP CreateDrop(DropObject contents) { return new DropObject(std::move(contents)); }

HDROP CreateDrop(std::vector<std::string> files, POINT clientPoint) {
    DropObject contents;
    contents.files = std::move(files);
    contents.point = clientPoint;
    return CreateDrop(std::move(contents));
}

}  // namespace detail

UINT RegisterClipboardFormat(const char* name) {
    if (!name || !*name)
        return 0;
    std::vector<std::string>& names = RegisteredFormats();
    // A name seen before gets its old number, compared with case. The first name registered is
    // 0xC000, the second 0xC001.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return kFirstRegisteredFormat + static_cast<UINT>(i);
    names.emplace_back(name);
    return kFirstRegisteredFormat + static_cast<UINT>(names.size() - 1);
}

std::string ClipboardFormatName(UINT format) {
    if (format == CF_HDROP)
        return "text/uri-list";
    const std::vector<std::string>& names = RegisteredFormats();
    // The lower bound is tested first because the unsigned subtraction would wrap. With two names,
    // 0xC001 gives index 1 and 0xC002 is refused.
    if (format < kFirstRegisteredFormat || format - kFirstRegisteredFormat >= names.size())
        return {};
    return names[format - kFirstRegisteredFormat];
}

std::vector<UINT> RegisteredClipboardFormats() {
    std::vector<UINT> formats;
    for (std::size_t i = 0; i < RegisteredFormats().size(); ++i)
        formats.push_back(kFirstRegisteredFormat + static_cast<UINT>(i));
    return formats;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
    if (!drop)
        return 0;
    // Windows 3.1 asked with 0xFFFF, later versions with 0xFFFFFFFF.
    if (index == 0xFFFFFFFFu || index == 0xFFFFu)
        return static_cast<UINT>(drop->files.size());
    if (index >= drop->files.size())
        return 0;
    const std::string& name = drop->files[index];
    if (!buffer)
        return static_cast<UINT>(name.size());
    // CopyCut is given an int; without the clamp a size above INT_MAX could turn negative.
    int room = size > static_cast<UINT>(INT_MAX) ? INT_MAX : static_cast<int>(size);
    return static_cast<UINT>(platform::text::CopyCut(name, buffer, room));
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
    if (!drop || !point)
        return FALSE;
    *point = drop->point;
    return TRUE;
}

BOOL DragQueryFormat(HDROP drop, UINT format) {
    if (!drop)
        return FALSE;
    // Files are answered from the list itself, so CF_HDROP need not appear in formats.
    if (format == CF_HDROP)
        return drop->files.empty() ? FALSE : TRUE;
    for (UINT f : drop->formats)
        if (f == format)
            return TRUE;
    return FALSE;
}

bool DragQueryData(HDROP drop, UINT format, std::string* bytes) {
    if (!drop)
        return false;
    // formats and data run side by side. While data is still empty the loop ends at once, so an
    // offered format yields no bytes yet.
    for (std::size_t i = 0; i < drop->formats.size() && i < drop->data.size(); ++i) {
        if (drop->formats[i] == format) {
            if (bytes)
                *bytes = drop->data[i];
            return true;
        }
    }
    return false;
}

DWORD DragQueryEffect(HDROP drop) { return drop ? drop->effect : DROPEFFECT_NONE; }

void DragFinish(HDROP drop) { delete drop; }

std::string UrlCreateFromPath(const std::string& path) {
    if (path.empty() || path[0] != '/')
        return {};
    // The result is null when the conversion fails, which becomes an empty string; g_free accepts
    // null.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string url = uri ? uri : "";
    g_free(uri);
    return url;
}

}  // namespace platform
