// The one ASCII case rule of group names, file names, profile names and
// class names: only A to Z and a to z change.
#include <QTest>

#include "platform/text/compare.h"

using namespace platform::text;

// Runs a table of byte-string pairs through the case-blind comparison and the lower-casing
// function, then checks the single-character folds by themselves. A row holds two strings, whether
// they count as equal, and the first one in lower case, so it ties both functions to one rule. The
// columns are QByteArray and not QString, so UTF-8 and Windows-1252 bytes reach the functions
// unconverted.
class CompareTest : public QObject {
    Q_OBJECT

private slots:
    void foldsOnlyAsciiLetters_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<QByteArray>("lower");  // LowerCaseAscii(a)

        QTest::newRow("letters of both cases") << QByteArray("GaMeS") << QByteArray("games") << true
                                               << QByteArray("games");
        QTest::newRow("digits and signs stay") << QByteArray("Item-04_Z") << QByteArray("item-04_z") << true
                                               << QByteArray("item-04_z");
        // A fold by the 0x20 bit would take "[" for "{" and "@" for "`".
        QTest::newRow("brackets are no letters") << QByteArray("[@") << QByteArray("{`") << false
                                                 << QByteArray("[@");
        QTest::newRow("UTF-8 letters keep their case") << QByteArray("\xc3\x84rger") << QByteArray("\xc3\xa4rger")
                                                       << false << QByteArray("\xc3\x84rger");
        QTest::newRow("Windows-1252 bytes keep their case") << QByteArray("Caf\xc9") << QByteArray("caf\xe9") << false
                                                            << QByteArray("caf\xc9");
        // The first three letters match, so a comparison that stopped at the end of the shorter
        // string would wrongly report equality.
        QTest::newRow("a prefix is not equal") << QByteArray("Games") << QByteArray("gam") << false
                                               << QByteArray("games");
        QTest::newRow("empty") << QByteArray() << QByteArray() << true << QByteArray();
    }
    void foldsOnlyAsciiLetters() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        QFETCH(QByteArray, lower);
        const std::string_view av(a.constData(), static_cast<std::size_t>(a.size()));
        const std::string_view bv(b.constData(), static_cast<std::size_t>(b.size()));
        QCOMPARE(EqualsIgnoringAsciiCase(av, bv), equal);
        // The swapped call puts the shorter string of the prefix row first as well.
        QCOMPARE(EqualsIgnoringAsciiCase(bv, av), equal);
        QCOMPARE(QByteArray::fromStdString(LowerCaseAscii(av)), lower);
    }

    void changesOneLetter() {
        QCOMPARE(ToLowerAscii('Q'), 'q');
        QCOMPARE(ToUpperAscii('q'), 'Q');
        QCOMPARE(ToLowerAscii('q'), 'q');
        QCOMPARE(ToUpperAscii('['), '[');
        // 0xC9 and 0xE9 differ by 0x20 just as 'Q' and 'q' do, but lie outside the ASCII letters
        // and must come back unchanged.
        QCOMPARE(ToLowerAscii('\xc9'), '\xc9');
        QCOMPARE(ToUpperAscii('\xe9'), '\xe9');
    }
};

// No application object is created: the functions work on plain bytes and need no event loop.
QTEST_APPLESS_MAIN(CompareTest)
#include "compare_test.moc"
