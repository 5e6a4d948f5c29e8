// How parameters are split into words, and how a desktop entry's Exec turns
// into the commands that are started.
#include <QTest>

#include "platform/shell/shell_internal.h"

using namespace platform;
using Commands = QList<QStringList>;

namespace {

// QString::fromStdString reads the bytes as UTF-8 and toStdString writes UTF-8, so non-ASCII rows
// survive the round trip. Comparing as QStringList lets QCOMPARE report the first index that
// differs.
QStringList ToList(const std::vector<std::string>& words) {
    QStringList l;
    for (const std::string& w : words)
        l << QString::fromStdString(w);
    return l;
}

std::vector<std::string> ToVector(const QStringList& l) {
    std::vector<std::string> v;
    for (const QString& s : l)
        v.push_back(s.toStdString());
    return v;
}

}  // namespace

// Qt Test runs the private slots. A slot ending in _data fills a table, and the slot of the same
// name without that suffix then runs once per row.
class ShellCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void splitCommandLine_data() {
        // Column names and types must match the QFETCH calls in the test slot, and each row must
        // stream its values in column order.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("only blanks") << " \t\n " << QStringList{};
        QTest::newRow("blanks, tabs and line breaks separate") << " a\tb\nc  d " << QStringList{"a", "b", "c", "d"};
        QTest::newRow("double quotes group") << "\"a b\" c" << QStringList{"a b", "c"};
        // Inside single quotes a backslash is an ordinary character, so the one before the last
        // quote does not keep the quote open.
        QTest::newRow("single quotes keep backslashes") << "'a\\b \\'" << QStringList{"a\\b \\"};
        QTest::newRow("quotes join the word around them") << "pre\"mid dle\"'post'" << QStringList{"premid dlepost"};
        // Only the first four pairs lose their backslash; \q is no escape here and keeps both
        // characters.
        QTest::newRow("escapes inside double quotes") << "\"\\\" \\\\ \\$ \\` \\q\"" << QStringList{"\" \\ $ ` \\q"};
        QTest::newRow("backslash outside quotes") << "a\\ b \\\"c" << QStringList{"a b", "\"c"};
        // Quotes alone start a word, so this gives three words, two of them empty.
        QTest::newRow("empty quotes are a word") << "a '' \"\"" << QStringList{"a", "", ""};
        // Backslash and newline vanish together: ab and cd join, while the second pair, standing
        // between blanks, must not leave an empty word.
        QTest::newRow("line continuation") << "ab\\\ncd \\\n e" << QStringList{"abcd", "e"};
        QTest::newRow("trailing backslash stays") << "end\\" << QStringList{"end\\"};
        QTest::newRow("unclosed double quote runs to the end") << "x \"a b" << QStringList{"x", "a b"};
        QTest::newRow("unclosed single quote runs to the end") << "x 'a b" << QStringList{"x", "a b"};
        QTest::newRow("nothing is expanded") << "$HOME ~ *.txt $(id) `id` ${X}"
                                             << QStringList{"$HOME", "~", "*.txt", "$(id)", "`id`", "${X}"};
        // Only blanks separate words, so a;b stays whole.
        QTest::newRow("operators are words") << "a;b && c | d > e" << QStringList{"a;b", "&&", "c", "|", "d", ">", "e"};
        QTest::newRow("no comments") << "x #y" << QStringList{"x", "#y"};
        QTest::newRow("utf-8") << "\"Grüße Welt\" 日本語" << QStringList{"Grüße Welt", "日本語"};
    }
    void splitCommandLine() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(ToList(detail::SplitCommandLine(text.toStdString())), words);
    }

    void expandExecLine_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<Commands>("commands");
        QTest::newRow("no codes, no files") << "prog -a" << QStringList{} << Commands{{"prog", "-a"}};
        QTest::newRow("no codes: files are not added") << "prog" << QStringList{"x"} << Commands{{"prog"}};
        QTest::newRow("%f with one file") << "prog %f" << QStringList{"a b.txt"} << Commands{{"prog", "a b.txt"}};
        QTest::newRow("%f with none drops the word") << "prog %f -z" << QStringList{} << Commands{{"prog", "-z"}};
        // Quoted empty words survive while the bare %f disappears, so dropping every word that
        // ends up empty would break this row.
        QTest::newRow("an empty argument stays") << "prog \"\" %f ''" << QStringList{}
                                                  << Commands{{"prog", "", ""}};
        // With no file the code becomes empty text, but the word stays because it holds other
        // characters.
        QTest::newRow("%f inside a word") << "prog --file=%f" << QStringList{} << Commands{{"prog", "--file="}};
        QTest::newRow("%f with two files starts twice") << "prog %f" << QStringList{"x", "y"}
                                                        << Commands{{"prog", "x"}, {"prog", "y"}};
        QTest::newRow("%u with two files starts twice") << "prog %u" << QStringList{"x", "y"}
                                                        << Commands{{"prog", "x"}, {"prog", "y"}};
        QTest::newRow("%F takes all") << "prog %F end" << QStringList{"x", "y z"} << Commands{{"prog", "x", "y z", "end"}};
        QTest::newRow("%U takes all as given") << "prog %U" << QStringList{"file:///a", "/b"}
                                               << Commands{{"prog", "file:///a", "/b"}};
        // The scheme is removed and %20 decoded to a blank, yet the result is still one argument.
        QTest::newRow("%F turns file urls into paths") << "prog %F" << QStringList{"file:///tmp/a%20b"}
                                                       << Commands{{"prog", "/tmp/a b"}};
        // %i yields two arguments, --icon and the icon name; the other values come from the entry
        // set up in expandExecLine().
        QTest::newRow("%i, %c, %k") << "prog %i %c %k" << QStringList{}
                                    << Commands{{"prog", "--icon", "viewer", "Viewer", "/apps/viewer.desktop"}};
        // The percent sign produced by %% must not be read again as the start of a code: %%f ends
        // as the text %f, and file x goes unused.
        QTest::newRow("%% is a percent sign") << "prog 100%% %%f" << QStringList{"x"} << Commands{{"prog", "100%", "%f"}};
        QTest::newRow("deprecated codes are removed") << "prog %d %D %n %N %v %m x" << QStringList{}
                                                      << Commands{{"prog", "x"}};
        QTest::newRow("quoted program") << "\"/opt/my app/run\" %U" << QStringList{} << Commands{{"/opt/my app/run"}};
        // Each name stays one argument whatever blanks or shell characters it holds, so two files
        // give a single command of three words.
        QTest::newRow("file names are inserted, never split or run")
            << "prog %F" << QStringList{"; rm -rf ~", "$(touch pwned)"}
            << Commands{{"prog", "; rm -rf ~", "$(touch pwned)"}};
        QTest::newRow("empty Exec") << "" << QStringList{"x"} << Commands{};
        // The first word is a file code, so the result is no command at all, neither /bin/sh nor
        // -x.
        QTest::newRow("a file never becomes the program") << "%f -x" << QStringList{"/bin/sh"} << Commands{};
    }
    void expandExecLine() {
        QFETCH(QString, exec);
        QFETCH(QStringList, files);
        QFETCH(Commands, commands);
        detail::DesktopEntry entry;
        entry.exec = exec.toStdString();
        entry.name = "Viewer";
        entry.icon = "viewer";
        entry.location = "/apps/viewer.desktop";
        Commands got;
        for (const auto& c : detail::ExpandExecLine(entry, ToVector(files)))
            got << ToList(c);
        // Compares the order of the commands as well as the words in each.
        QCOMPARE(got, commands);
    }

    void iconCodeWithoutIconIsRemoved() {
        detail::DesktopEntry entry;
        entry.exec = "prog %i x";
        auto commands = detail::ExpandExecLine(entry, {});
        // QCOMPARE leaves the test on failure, so commands[0] is read only when exactly one
        // command exists.
        QCOMPARE(commands.size(), std::size_t(1));
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
        QCOMPARE(ToList(commands[0]), (QStringList{"prog", "x"}));
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include follows
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ShellCommandLineTest)
#include "shell_command_line_test.moc"
