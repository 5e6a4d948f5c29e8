// The text rule every limit of the program goes through: UTF-8 characters
// whole, any other byte one character that is kept and shown as
// Windows-1252.
#include <QTest>

#include "platform/text/display_text.h"
#include "platform/text/utf8.h"

using namespace platform::text;

// Checks how text is measured, cut and shown when it may hold bytes that are not UTF-8. Each row
// of the first table goes through CountChars, FirstChars, ValidPrefix and CopyCut, so these have
// to agree on what one character is; the second table goes through DisplayText. The rows are byte
// arrays turned into string views by size, and the slots share no state.
class Utf8Test : public QObject {
    Q_OBJECT

private slots:
    void measuresAndCuts_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("chars");      // CountChars
        QTest::addColumn<int>("firstN");     // FirstChars(text, firstN)...
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<int>("maxBytes");   // ValidPrefix(text, maxBytes)...
        QTest::addColumn<QByteArray>("prefix");

        QTest::newRow("ASCII") << QByteArray("Tools") << 5 << 3 << QByteArray("Too") << 4 << QByteArray("Tool");
        // Six bytes, four characters. The first 2 characters take 3 bytes, while a limit of 4
        // bytes reaches through the "b". The literal is split because the hex escape would swallow
        // the "b" as another digit.
        QTest::newRow("two-byte characters") << QByteArray("a\xc3\xa4" "b\xc3\xa4") << 4 << 2
                                             << QByteArray("a\xc3\xa4") << 4 << QByteArray("a\xc3\xa4" "b");
        // A limit of 5 ends after three of the four bytes of the character at offset 2, so the
        // prefix goes back to 2 bytes.
        QTest::newRow("never splits a character") << QByteArray("ab\xf0\x9f\x98\x80z") << 4 << 3
                                                  << QByteArray("ab\xf0\x9f\x98\x80") << 5 << QByteArray("ab");
        QTest::newRow("Windows-1252 byte at the end") << QByteArray("Caf\xe9") << 4 << 30
                                                      << QByteArray("Caf\xe9") << 4 << QByteArray("Caf\xe9");
        QTest::newRow("Windows-1252 bytes inside") << QByteArray("R\xe9sum\xe9s") << 7 << 6
                                                   << QByteArray("R\xe9sum\xe9") << 6 << QByteArray("R\xe9sum\xe9");
        // C3 is followed by no continuation byte and E2 82 lacks its third byte, so the 4 bytes
        // count as 4 characters and a cut between them is allowed.
        QTest::newRow("lead byte without its continuation") << QByteArray("\xc3z\xe2\x82") << 4 << 3
                                                            << QByteArray("\xc3z\xe2") << 1 << QByteArray("\xc3");
        QTest::newRow("stray continuation bytes") << QByteArray("\x80\xbf" "a") << 3 << 1 << QByteArray("\x80") << 2
                                                  << QByteArray("\x80\xbf");
        // C0 AF would be a slash in two bytes and ED A0 80 the surrogate U+D800, both invalid in
        // UTF-8. The 5 bytes are thus 5 characters, and the limit of 3 may fall after ED.
        QTest::newRow("overlong and surrogate forms are bytes") << QByteArray("\xc0\xaf\xed\xa0\x80") << 5 << 2
                                                                << QByteArray("\xc0\xaf") << 3
                                                                << QByteArray("\xc0\xaf\xed");
        QTest::newRow("beyond U+10FFFF is bytes") << QByteArray("\xf4\x90\x80\x80") << 4 << 1
                                                  << QByteArray("\xf4") << 2 << QByteArray("\xf4\x90");
        QTest::newRow("empty") << QByteArray("") << 0 << 8 << QByteArray("") << 0 << QByteArray("");
    }
    void measuresAndCuts() {
        QFETCH(QByteArray, text);
        QFETCH(int, chars);
        QFETCH(int, firstN);
        QFETCH(QByteArray, first);
        QFETCH(int, maxBytes);
        QFETCH(QByteArray, prefix);
        const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
        QCOMPARE(static_cast<int>(CountChars(view)), chars);
        const std::string_view cut = FirstChars(view, static_cast<std::size_t>(firstN));
        QCOMPARE(QByteArray(cut.data(), static_cast<qsizetype>(cut.size())), first);
        const std::string_view valid = ValidPrefix(view, static_cast<std::size_t>(maxBytes));
        QCOMPARE(QByteArray(valid.data(), static_cast<qsizetype>(valid.size())), prefix);

        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        // The size given to CopyCut counts the terminator, so it is one more than the bytes of
        // text. The largest limit in the table is 6, giving size 7; a row with a limit above 14
        // would put the check of buffer[size] outside the 16 bytes.
        const int size = maxBytes + 1;
        QCOMPARE(CopyCut(view, buffer, size), static_cast<int>(prefix.size()));
        QCOMPARE(QByteArray(buffer), prefix);
        QCOMPARE(buffer[size], '#');
    }

    void showsOtherBytesAsWindows1252_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8 as it is") << QByteArray("Caf\xc3\xa9 \xe2\x82\xac") << QString::fromUtf8("Café €");
        QTest::newRow("Latin-1 range") << QByteArray("Caf\xe9") << QString::fromUtf8("Café");
        QTest::newRow("0x80 to 0x9F") << QByteArray("\x80\x96\x9f") << QString::fromUtf8("€–Ÿ");
        // Windows-1252 assigns nothing to these two, so they become U+0081 and U+009D instead of
        // being lost.
        QTest::newRow("undefined bytes keep their code points") << QByteArray("\x81\x9d")
                                                                 << QString(QChar(0x81)) + QChar(0x9d);
        QTest::newRow("mixed") << QByteArray("R\xe9sum\xc3\xa9") << QString::fromUtf8("Résumé");
    }
    void showsOtherBytesAsWindows1252() {
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        QCOMPARE(DisplayText(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))), shown);
    }
};

QTEST_APPLESS_MAIN(Utf8Test)
#include "utf8_test.moc"
