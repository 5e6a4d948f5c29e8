#include "platform/shell/shell_internal.h"

// After our headers: GLib defines TRUE and FALSE as macros.
#include <glib.h>

#include <string_view>

namespace platform::detail {

namespace {

const char* const kGroup = "Desktop Entry";

std::string TakeString(gchar* value) {
    std::string s = value ? value : "";
    g_free(value);
    return s;
}

std::string ReadKey(GKeyFile* file, const char* key) {
    return TakeString(g_key_file_get_string(file, kGroup, key, nullptr));
}

// %f is given a path; a file: URL among the parameters is turned into one.
std::string AsLocalPath(const std::string& file) {
    if (file.rfind("file:", 0) != 0)
        return file;
    gchar* path = g_filename_from_uri(file.c_str(), nullptr, nullptr);
    return path ? TakeString(path) : file;
}

bool HasFieldCode(const std::string& word) {
    for (std::size_t i = 0; i + 1 < word.size(); ++i) {
        if (word[i] == '%') {
            if (word[i + 1] != '%')
                return true;
            ++i;
        }
    }
    return false;
}

enum class Codes { kNone, kSingle, kList };

Codes FileCodesOf(const std::vector<std::string>& words) {
    Codes found = Codes::kNone;
    for (const std::string& w : words) {
        for (std::size_t i = 0; i + 1 < w.size(); ++i) {
            if (w[i] != '%')
                continue;
            char code = w[i + 1];
            if (code == 'F' || code == 'U')
                return Codes::kList;
            if (code == 'f' || code == 'u')
                found = Codes::kSingle;
            ++i;  // "%%" is a literal: its second "%" starts no code
        }
    }
    return found;
}

// One word of Exec with its codes replaced. The files are inserted as they
// are: nothing in a file name is ever split or interpreted again.
void ExpandWord(const std::string& word, const DesktopEntry& entry, const std::vector<std::string>& files,
                std::vector<std::string>* out) {
    if (word == "%F" || word == "%U") {
        for (const std::string& f : files)
            out->push_back(word == "%F" ? AsLocalPath(f) : f);
        return;
    }
    if (word == "%i") {
        if (!entry.icon.empty()) {
            out->push_back("--icon");
            out->push_back(entry.icon);
        }
        return;
    }
    std::string result;
    // An empty word ("") is an argument of its own, as the menu gives it.
    bool onlyCodes = !word.empty();
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%' || i + 1 == word.size()) {
            result += word[i];
            onlyCodes = false;
            continue;
        }
        char code = word[++i];
        switch (code) {
        case '%': result += '%'; onlyCodes = false; break;
        case 'f':
        case 'F': if (!files.empty()) result += AsLocalPath(files.front()); break;
        case 'u':
        case 'U': if (!files.empty()) result += files.front(); break;
        case 'c': result += entry.name; break;
        case 'k': result += entry.location; break;
        case 'i': result += entry.icon; break;
        default: break;  // deprecated and unknown codes are removed
        }
    }
    // A word that was only a code for something absent (%f with no file)
    // disappears instead of becoming an empty argument.
    if (!result.empty() || !onlyCodes)
        out->push_back(std::move(result));
}

}  // namespace

std::optional<DesktopEntry> ReadDesktopEntry(const std::string& file) {
    GKeyFile* keys = g_key_file_new();
    bool loaded = g_key_file_load_from_file(keys, file.c_str(), G_KEY_FILE_NONE, nullptr) &&
                  g_key_file_has_group(keys, kGroup);
    std::optional<DesktopEntry> entry;
    if (loaded) {
        DesktopEntry e;
        gchar* absolute = g_canonicalize_filename(file.c_str(), nullptr);
        e.location = TakeString(absolute);
        e.type = ReadKey(keys, "Type");
        e.exec = ReadKey(keys, "Exec");
        e.tryExec = ReadKey(keys, "TryExec");
        e.name = TakeString(g_key_file_get_locale_string(keys, kGroup, "Name", nullptr, nullptr));
        e.icon = ReadKey(keys, "Icon");
        e.path = ReadKey(keys, "Path");
        e.url = ReadKey(keys, "URL");
        e.terminal = g_key_file_get_boolean(keys, kGroup, "Terminal", nullptr);
        entry = std::move(e);
    }
    g_key_file_free(keys);
    return entry;
}

std::vector<std::vector<std::string>> ExpandExecLine(const DesktopEntry& entry,
                                                     const std::vector<std::string>& files) {
    std::vector<std::string> words = SplitCommandLine(entry.exec);
    std::vector<std::vector<std::string>> commands;
    // The program is named by Exec itself, never by a file it is given: an
    // empty first word ("" %f) would be dropped and let the file take its
    // place, as a field code would put it there.
    if (words.empty() || words.front().empty() || HasFieldCode(words.front()))
        return commands;
    // The Desktop Entry rules: a program that takes one file at a time is
    // started once for each.
    std::vector<std::vector<std::string>> batches;
    if (FileCodesOf(words) == Codes::kSingle && files.size() > 1) {
        for (const std::string& f : files)
            batches.push_back({f});
    } else {
        batches.push_back(files);
    }
    for (const auto& batch : batches) {
        std::vector<std::string> argv;
        for (const std::string& w : words)
            ExpandWord(w, entry, batch, &argv);
        if (argv.empty() || argv.front().empty())
            return {};
        commands.push_back(std::move(argv));
    }
    return commands;
}

}  // namespace platform::detail

namespace platform {

std::string DesktopEntryName(const char* file) {
    const std::string path = file ? file : "";
    constexpr std::string_view kSuffix = ".desktop";
    if (path.size() <= kSuffix.size() || path.compare(path.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return {};
    const std::optional<detail::DesktopEntry> entry = detail::ReadDesktopEntry(path);
    return entry ? entry->name : std::string();
}

}  // namespace platform
