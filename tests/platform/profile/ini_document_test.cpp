// The profile text against a plain model of it: random files of mixed line
// ends, blank lines, comments and sections, random writes, and the bytes a
// reader of the file then finds, compared with the model's.
#include <QRandomGenerator>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/ini_document.h"

using platform::profile::IniChange;
using platform::profile::IniDocument;

namespace {

// A line as a reader of the file sees it: LF, CR LF and CR alone each end
// one; "" for a last line without an ending.
struct Line {
    std::string text;
    std::string end;
};

std::vector<Line> ReadLines(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t stop = bytes.find_first_of("\r\n", at);
        if (stop == std::string_view::npos) {
            lines.push_back({std::string(bytes.substr(at)), ""});
            break;
        }
        std::size_t endLength = bytes.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({std::string(bytes.substr(at, stop - at)), std::string(bytes.substr(stop, endLength))});
        at = stop + endLength;
    }
    return lines;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool IsHeader(const Line& l) { return Trim(l.text).substr(0, 1) == "["; }

std::string SectionOf(const Line& header) {
    std::string_view rest = Trim(header.text).substr(1);
    return Lower(Trim(rest.substr(0, rest.find(']'))));
}

// The key a line names, lower case; "" for none.
std::string KeyOf(const Line& l) {
    std::string_view t = Trim(l.text);
    if (IsHeader(l) || t.empty() || t[0] == ';' || t[0] == '#' || t.find('=') == std::string_view::npos)
        return "";
    return Lower(Trim(t.substr(0, t.find('='))));
}

// The file as the model holds it: the lines, and for each the section it
// lies in ("" before the first header, the header itself included).
struct Model {
    std::vector<Line> lines;
    // New lines end as the file's first line did.
    std::string newEnd = lines.empty() || lines[0].end.empty() ? "\n" : lines[0].end;

    std::string SectionAt(std::size_t i) const {
        for (std::size_t j = i + 1; j-- > 0;)
            if (IsHeader(lines[j]))
                return SectionOf(lines[j]);
        return "\x01";  // before the first header: no name a write can give
    }
    void Set(const std::string& section, const std::string& key, const std::string& value) {
        const std::string s = Lower(section), k = Lower(key);
        for (Line& l : lines) {
            if (SectionAt(&l - lines.data()) == s && KeyOf(l) == k) {
                std::size_t eq = l.text.find('=') + 1;
                while (eq < l.text.size() && (l.text[eq] == ' ' || l.text[eq] == '\t'))
                    ++eq;
                l.text = l.text.substr(0, eq) + value;
                return;
            }
        }
        const std::string& end = newEnd;
        for (std::size_t h = 0; h < lines.size(); ++h) {
            if (!IsHeader(lines[h]) || SectionOf(lines[h]) != s)
                continue;
            // The first block of the section: after its last key, or before
            // the blank lines that end it.
            std::size_t stop = h + 1;
            while (stop < lines.size() && !IsHeader(lines[stop]))
                ++stop;
            std::size_t at = stop;
            while (at > h + 1 && KeyOf(lines[at - 1]).empty())
                --at;
            if (at == h + 1) {
                at = stop;
                while (at > h + 1 && Trim(lines[at - 1].text).empty())
                    --at;
            }
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), {key + "=" + value, end});
            return;
        }
        if (!lines.empty() && (IsHeader(lines.back()) || !Trim(lines.back().text).empty()))
            lines.push_back({"", end});
        lines.push_back({"[" + section + "]", end});
        lines.push_back({key + "=" + value, end});
    }

    void DeleteKey(const std::string& section, const std::string& key) {
        std::vector<Line> kept;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (SectionAt(i) != Lower(section) || KeyOf(lines[i]) != Lower(key))
                kept.push_back(lines[i]);
        lines = kept;
    }

    void DeleteSection(const std::string& section) {
        std::vector<Line> kept;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (SectionAt(i) != Lower(section))
                kept.push_back(lines[i]);
        lines = kept;
    }

    // Every line is written as it is, with two exceptions: a last line
    // without an ending gets one once a line follows it; and a CR ending
    // before an empty line that ends in LF would read as one CR LF, the
    // empty line lost, so that CR is written as CR LF.
    std::string Bytes() const {
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out += lines[i].text;
            const bool last = i + 1 == lines.size();
            std::string end = lines[i].end.empty() && !last ? newEnd : lines[i].end;
            if (end == "\r" && !last && lines[i + 1].text.empty() && lines[i + 1].end == "\n")
                end = "\r\n";
            out += end;
        }
        return out;
    }
};

const char* const kLines[] = {"[a]", "[A]", " [b] ", "[[", "[c", "k=1", "K = 2", "j=", "; k=3", "# j=4",
                              "+",   "",    "  ",    "x=y=z", "=v", "n\t=\t5"};
const char* const kEnds[] = {"\n", "\r\n", "\r"};
const char* const kSections[] = {"a", "B", "c", "["};
const char* const kKeys[] = {"k", "J", "n", ":"};
const char* const kValues[] = {"1", "", "two words", " "};

// Line ends made visible, for the failure message.
std::string Shown(const std::string& bytes) {
    std::string out;
    for (char c : bytes)
        out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return out;
}

template <typename T, std::size_t N>
const T& Pick(QRandomGenerator& random, const T (&items)[N]) {
    return items[random.bounded(static_cast<quint32>(N))];
}

}  // namespace

class IniDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void writesWhatAReaderExpects() {
        QRandomGenerator random(20240921);
        for (int round = 0; round < 20000; ++round) {
            std::string file;
            for (int n = random.bounded(9); n > 0; --n)
                file += std::string(Pick(random, kLines)) + Pick(random, kEnds);
            if (random.bounded(3) == 0)
                file += Pick(random, kLines);

            IniDocument document = IniDocument::Parse(file);
            QCOMPARE(document.Serialize(), file);
            Model model{ReadLines(file)};
            std::string done;
            for (int step = 1 + random.bounded(3); step > 0; --step) {
                IniChange change;
                change.section = Pick(random, kSections);
                change.key = Pick(random, kKeys);
                change.value = Pick(random, kValues);
                switch (random.bounded(4)) {
                case 0: change.kind = IniChange::kDeleteKey; model.DeleteKey(change.section, change.key); break;
                case 1: change.kind = IniChange::kDeleteSection; model.DeleteSection(change.section); break;
                default: model.Set(change.section, change.key, change.value); break;
                }
                document.Apply(change);
                done += " " + change.section + "|" + change.key + "|" + change.value + "|" +
                        std::to_string(change.kind);
                if (document.Serialize() != model.Bytes())
                    QFAIL(("round " + std::to_string(round) + ", file " + Shown(file) + ", changes" + done +
                           "\n got " + Shown(document.Serialize()) + "\nwant " + Shown(model.Bytes()))
                              .c_str());
            }
        }
    }
};

QTEST_APPLESS_MAIN(IniDocumentTest)
#include "ini_document_test.moc"
