#include "platform/profile/ini_document.h"

#include <algorithm>
#include <unordered_set>

#include "platform/text/compare.h"

namespace platform::profile {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A header without its "]" still names a section (the rest of the line), so
// the keys under a damaged header stay with it instead of joining the
// section before.
std::string_view HeaderName(std::string_view line) {
    // The line must have passed IsHeader: its first character after blanks is dropped unseen, and
    // an empty line would have none to drop. "[ Main ] x" gives "Main", and so does "[Main".
    std::string_view rest = TrimBlanks(line);
    rest.remove_prefix(1);
    std::size_t close = rest.find(']');
    if (close != std::string_view::npos)
        rest = rest.substr(0, close);
    return TrimBlanks(rest);
}

// Parse asks this before it looks for a key, so "[x]=1" starts a section and is not a key named
// "[x]".
bool IsHeader(std::string_view line) {
    std::string_view t = TrimBlanks(line);
    return !t.empty() && t.front() == '[';
}

// Comments (";" and "#"), blank lines and lines without "=" are kept as they
// are but name no key.
IniLine ClassifyLine(std::string text) {
    IniLine line;
    line.text = std::move(text);
    std::string_view s = line.text;
    std::size_t first = 0;
    while (first < s.size() && IsBlank(s[first]))
        ++first;
    if (first == s.size() || s[first] == ';' || s[first] == '#')
        return line;
    // The first "=" splits the line, so "a=b=c" is the key "a" with the value "b=c".
    std::size_t eq = s.find('=', first);
    if (eq == std::string_view::npos)
        return line;
    std::size_t keyEnd = eq;
    while (keyEnd > first && IsBlank(s[keyEnd - 1]))
        --keyEnd;
    // A line such as "=x" has no name and stays a plain line that no lookup finds.
    if (keyEnd == first)
        return line;
    std::size_t valueBegin = eq + 1;
    while (valueBegin < s.size() && IsBlank(s[valueBegin]))
        ++valueBegin;
    line.isKey = true;
    // Offsets are stored, not views, because they stay right when the line and its text are moved
    // or copied. "  Name = x " gives 2, 6 and 9: the key is "Name" and the value "x ", its
    // trailing blank kept.
    line.keyBegin = first;
    line.keyEnd = keyEnd;
    line.valueBegin = valueBegin;
    return line;
}

bool IsBlankLine(std::string_view s) { return TrimBlanks(s).empty(); }

// A line as it is written: its text, and the ending it had or, for the last
// line of the file read without one, the ending new lines get once another
// line follows it.
struct OutLine {
    const std::string* text;
    LineEnd end;
};

void AppendLine(std::string& out, const OutLine& line, const OutLine* next) {
    out += *line.text;
    LineEnd end = line.end;
    // A CR before an empty line that ends in LF reads back as one CR LF, and
    // the empty line is gone: a line written or deleted beside them in a
    // file of mixed endings brings them together. The CR takes the LF too,
    // so every line reads back as it stands.
    if (end == LineEnd::kCr && next && next->text->empty() && next->end == LineEnd::kLf)
        end = LineEnd::kCrLf;
    if (end == LineEnd::kCrLf)
        out += "\r\n";
    else if (end == LineEnd::kLf)
        out += '\n';
    else if (end == LineEnd::kCr)
        out += '\r';
}

}  // namespace

// The result points into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The block without a header exists from the start, so Parse can add lines to blocks_.back()
// before it has met a header.
IniDocument::IniDocument() { blocks_.emplace_back(); }

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument doc;
    // Editors on Windows put a byte-order mark before the first header; it
    // belongs to the file, not to the first line.
    if (text.substr(0, kBom.size()) == kBom) {
        doc.bom_ = true;
        text.remove_prefix(kBom.size());
    }
    bool firstLine = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A line ends in LF, CR LF or CR alone, as Windows reads them.
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, (end == std::string_view::npos ? text.size() : end) - pos);
        LineEnd lineEnd = LineEnd::kNone;
        std::size_t next = text.size();
        if (end != std::string_view::npos) {
            if (text[end] == '\n') {
                lineEnd = LineEnd::kLf;
                next = end + 1;
            } else if (end + 1 < text.size() && text[end + 1] == '\n') {
                lineEnd = LineEnd::kCrLf;
                next = end + 2;
            } else {
                lineEnd = LineEnd::kCr;
                next = end + 1;
            }
        }
        // New lines end as the file's first line does.
        if (firstLine && lineEnd != LineEnd::kNone)
            doc.newLineEnd_ = lineEnd;
        firstLine = false;
        if (IsHeader(line)) {
            IniBlock block;
            block.hasHeader = true;
            block.header = std::string(line);
            block.headerEnd = lineEnd;
            block.name = text::LowerCaseAscii(HeaderName(line));
            doc.blocks_.push_back(std::move(block));
        } else {
            IniLine l = ClassifyLine(std::string(line));
            l.end = lineEnd;
            doc.blocks_.back().lines.push_back(std::move(l));
        }
        pos = next;
    }
    doc.Reindex();
    return doc;
}

std::string IniDocument::Serialize() const {
    std::vector<OutLine> lines;
    std::size_t total = 0;
    for (const IniBlock& b : blocks_) {
        if (b.hasHeader)
            lines.push_back({&b.header, b.headerEnd});
        for (const IniLine& l : b.lines)
            lines.push_back({&l.text, l.end});
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        total += lines[i].text->size() + 2;
        if (lines[i].end == LineEnd::kNone && i + 1 < lines.size())
            lines[i].end = newLineEnd_;
    }
    std::string out;
    out.reserve(total + kBom.size());
    if (bom_)
        out += kBom;
    for (std::size_t i = 0; i < lines.size(); ++i)
        AppendLine(out, lines[i], i + 1 < lines.size() ? &lines[i + 1] : nullptr);
    return out;
}

// Blocks are visited in file order, so each list of positions ascends. Find relies on that for its
// first match, DeleteSection for erasing from the back. The block without a header is left out, so
// no section name reaches its keys.
void IniDocument::Reindex() {
    index_.clear();
    for (std::size_t i = 0; i < blocks_.size(); ++i)
        if (blocks_[i].hasHeader)
            index_[blocks_[i].name].push_back(i);
}

const std::vector<std::size_t>* IniDocument::BlocksOf(std::string_view section) const {
    auto it = index_.find(text::LowerCaseAscii(TrimBlanks(section)));
    return it == index_.end() ? nullptr : &it->second;
}

const IniLine* IniDocument::Find(std::string_view section, std::string_view key) const {
    const std::vector<std::size_t>* blocks = BlocksOf(section);
    if (!blocks)
        return nullptr;
    key = TrimBlanks(key);
    for (std::size_t b : *blocks)
        for (const IniLine& l : blocks_[b].lines)
            if (l.isKey && text::EqualsIgnoringAsciiCase(l.Key(), key))
                return &l;
    return nullptr;
}

bool IniDocument::HasSection(std::string_view section) const { return BlocksOf(section) != nullptr; }

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    // Names are compared folded but returned as the first header spells them, in file order.
    for (const IniBlock& b : blocks_)
        if (b.hasHeader && seen.insert(b.name).second)
            names.emplace_back(HeaderName(b.header));
    return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    const std::vector<std::size_t>* blocks = BlocksOf(section);
    if (!blocks)
        return names;
    std::unordered_set<std::string> seen;
    for (std::size_t b : *blocks)
        for (const IniLine& l : blocks_[b].lines)
            if (l.isKey && seen.insert(text::LowerCaseAscii(l.Key())).second)
                names.emplace_back(l.Key());
    return names;
}

// Makes the same tests as the edits below without touching the text; a new rule in one of them has
// to be repeated here.
bool IniDocument::WouldChange(const IniChange& change) const {
    switch (change.kind) {
    case IniChange::kSet: {
        const IniLine* line = Find(change.section, change.key);
        return !line || line->Value() != change.value;
    }
    case IniChange::kDeleteKey: return Find(change.section, change.key) != nullptr;
    case IniChange::kDeleteSection: return HasSection(change.section);
    }
    return false;
}

bool IniDocument::Apply(const IniChange& change) {
    switch (change.kind) {
    case IniChange::kSet:
        return Set(change.section, change.key, change.value);
    case IniChange::kDeleteKey:
        return DeleteKey(change.section, change.key);
    case IniChange::kDeleteSection:
        return DeleteSection(change.section);
    }
    return false;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    std::string newLine = std::string(key) + "=" + std::string(value);
    if (const std::vector<std::size_t>* blocks = BlocksOf(section)) {
        for (std::size_t b : *blocks) {
            for (IniLine& l : blocks_[b].lines) {
                if (!l.isKey || !text::EqualsIgnoringAsciiCase(l.Key(), key))
                    continue;
                if (l.Value() == value)
                    return false;
                // The line keeps its own spelling of the name and its blanks.
                // Classified again, so that this process reads the value as
                // a reader of the file will (blanks after "=" trimmed).
                std::string text = l.text.substr(0, l.valueBegin);
                text.append(value);
                LineEnd end = l.end;
                l = ClassifyLine(std::move(text));
                l.end = end;
                return true;
            }
        }
        // A new key goes after the last key of the section, so comments and
        // blank lines that lead into the next section stay with it.
        std::vector<IniLine>& lines = blocks_[blocks->front()].lines;
        std::size_t at = lines.size();
        auto lastKey = std::find_if(lines.rbegin(), lines.rend(), [](const IniLine& l) { return l.isKey; });
        if (lastKey != lines.rend()) {
            at = static_cast<std::size_t>(lines.rend() - lastKey);
        } else {
            while (at > 0 && IsBlankLine(lines[at - 1].text))
                --at;
        }
        IniLine added = ClassifyLine(std::move(newLine));
        added.end = newLineEnd_;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
        return true;
    }

    const IniLine* last = nullptr;
    for (auto b = blocks_.rbegin(); b != blocks_.rend() && !last; ++b) {
        if (!b->lines.empty())
            last = &b->lines.back();
        else if (b->hasHeader)
            break;  // a header ends the file: not blank
    }
    bool fileEmpty = blocks_.size() == 1 && blocks_[0].lines.empty();
    if (!fileEmpty && !(last && IsBlankLine(last->text))) {
        IniLine gap;
        gap.end = newLineEnd_;
        blocks_.back().lines.push_back(std::move(gap));
    }
    IniBlock block;
    block.hasHeader = true;
    block.header.assign(1, '[').append(section).append(1, ']');
    block.headerEnd = newLineEnd_;
    block.name = text::LowerCaseAscii(section);
    IniLine added = ClassifyLine(std::move(newLine));
    added.end = newLineEnd_;
    block.lines.push_back(std::move(added));
    blocks_.push_back(std::move(block));
    index_[blocks_.back().name].push_back(blocks_.size() - 1);
    return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    const std::vector<std::size_t>* blocks = BlocksOf(section);
    if (!blocks)
        return false;
    key = TrimBlanks(key);
    bool changed = false;
    // Every copy goes: a later duplicate must not come back into view.
    for (std::size_t b : *blocks) {
        std::vector<IniLine>& lines = blocks_[b].lines;
        auto end = std::remove_if(lines.begin(), lines.end(),
                                  [&](const IniLine& l) { return l.isKey && text::EqualsIgnoringAsciiCase(l.Key(), key); });
        changed |= end != lines.end();
        lines.erase(end, lines.end());
    }
    return changed;
}

bool IniDocument::DeleteSection(std::string_view section) {
    const std::vector<std::size_t>* blocks = BlocksOf(section);
    if (!blocks)
        return false;
    std::vector<std::size_t> doomed = *blocks;
    // Erased from the back, because each removal shifts the blocks after it: with positions 1 and
    // 3, erasing 1 first would leave 3 naming the former block 4.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(*it));
    Reindex();
    return true;
}

}  // namespace platform::profile
