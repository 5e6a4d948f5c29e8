// The text of one profile file held as lines, so that everything the program
// does not change is written back exactly as it was read: comments, blank
// lines, unknown keys, damaged lines and their order. The one byte that may
// change is a CR ending that a change brings before an empty LF line: it is
// written as CR LF, or the two would read back as one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::profile {

inline constexpr std::string_view kBom = "\xEF\xBB\xBF";

// How a line ended in the file, kept so that lines the program does not
// change are written back byte for byte.
enum class LineEnd : unsigned char { kLf, kCrLf, kCr, kNone };  // kNone: the file's last line

struct IniLine {
    std::string text;            // the line without its line ending
    LineEnd end = LineEnd::kLf;
    bool isKey = false;          // "name=value" with a non-empty name
    std::size_t keyBegin = 0;    // the name, blanks around it excluded
    std::size_t keyEnd = 0;
    std::size_t valueBegin = 0;  // the value runs to the end of the line

    std::string_view Key() const { return std::string_view(text).substr(keyBegin, keyEnd - keyBegin); }
    std::string_view Value() const { return std::string_view(text).substr(valueBegin); }
};

// A section: its header line and the lines up to the next header. The lines
// before the first header form a block without a header.
struct IniBlock {
    bool hasHeader = false;
    std::string header;  // the header line as read
    LineEnd headerEnd = LineEnd::kLf;
    std::string name;    // folded to lower case, for lookups
    std::vector<IniLine> lines;
};

// One change to a file, kept so that it can be applied again to a newer text
// of the file written meanwhile by another process.
struct IniChange {
    enum Kind { kSet, kDeleteKey, kDeleteSection } kind = kSet;
    std::string section;
    std::string key;
    std::string value;
};

class IniDocument {
public:
    IniDocument();
    static IniDocument Parse(std::string_view text);
    std::string Serialize() const;

    // The first line of the section that holds the key, or none. Blocks of
    // one name count as one section, in file order.
    const IniLine* Find(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Whether Apply would change the text.
    bool WouldChange(const IniChange& change) const;
    // Each returns whether the text changed.
    bool Apply(const IniChange& change);
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

private:
    void Reindex();
    const std::vector<std::size_t>* BlocksOf(std::string_view section) const;

    std::vector<IniBlock> blocks_;  // blocks_[0] is the part before the first header
    std::unordered_map<std::string, std::vector<std::size_t>> index_;
    LineEnd newLineEnd_ = LineEnd::kLf;  // for new lines: the ending of the file's first line
    bool bom_ = false;                   // the file began with a UTF-8 byte-order mark, kept on writing
};

std::string_view TrimBlanks(std::string_view s);

}  // namespace platform::profile
