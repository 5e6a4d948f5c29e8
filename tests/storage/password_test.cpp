// The stored password form: the three kinds of stored value and the digests.
#include <QTest>
#include <string>

#include "storage/password.h"

using qorn::MakeStoredPassword;
using qorn::VerifyPassword;

namespace {

// Digests take a noticeable moment each, so the table shares one.
const std::string& DigestOfSecret() {
    // Built on the first call and returned by reference afterwards. Every row therefore sees the
    // same salt, and the row that enters the digest itself gets exactly the text that is stored.
    static const std::string digest = MakeStoredPassword("Secret");
    return digest;
}

// Counts copies of s, not bytes: 30 copies of the two-byte sequence used below give 60 bytes. A
// count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

}  // namespace

class PasswordTest : public QObject {
    Q_OBJECT

private slots:
    void verifies_data();
    void verifies();
    void digestsAreFreshAndSalted();
    void emptyPasswordHasNoStoredValue();
};

void PasswordTest::verifies_data() {
    QTest::addColumn<QByteArray>("stored");  // "<digest>": a digest of "Secret"
    QTest::addColumn<QByteArray>("entered");
    QTest::addColumn<bool>("match");

    QTest::newRow("no password, empty entry") << QByteArray("") << QByteArray("") << true;
    QTest::newRow("no password, any entry") << QByteArray("") << QByteArray("x") << false;
    QTest::newRow("clear, exact") << QByteArray("Secret") << QByteArray("Secret") << true;
    QTest::newRow("clear, other case") << QByteArray("Secret") << QByteArray("secret") << false;
    QTest::newRow("clear, trailing blank") << QByteArray("Secret") << QByteArray("Secret ") << false;
    QTest::newRow("clear, prefix") << QByteArray("Secret") << QByteArray("Secre") << false;
    QTest::newRow("clear, empty entry") << QByteArray("Secret") << QByteArray("") << false;
    QTest::newRow("clear, 30 characters")
        << QByteArray(Repeat("a", 30).c_str()) << QByteArray(Repeat("a", 30).c_str()) << true;
    // Thirty characters are 60 bytes here: still a clear value, not a digest.
    QTest::newRow("clear, 30 two-byte characters")
        << QByteArray(Repeat("\xc3\xa4", 30).c_str()) << QByteArray(Repeat("\xc3\xa4", 30).c_str()) << true;
    // Longer than 30 characters is a digest by definition; text that is no
    // digest then verifies nothing, not even itself.
    QTest::newRow("31 characters are no clear value")
        << QByteArray(Repeat("a", 31).c_str()) << QByteArray(Repeat("a", 31).c_str()) << false;
    QTest::newRow("digest, right password") << QByteArray("<digest>") << QByteArray("Secret") << true;
    QTest::newRow("digest, other case") << QByteArray("<digest>") << QByteArray("SECRET") << false;
    QTest::newRow("digest, empty entry") << QByteArray("<digest>") << QByteArray("") << false;
    // Both cells expand to the same string, so this row would match if a stored digest were ever
    // compared as plain text.
    QTest::newRow("digest entered as the password") << QByteArray("<digest>") << QByteArray("<digest>") << false;
}

void PasswordTest::verifies() {
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, entered);
    QFETCH(bool, match);
    // Only a cell that is exactly the marker is replaced, and other bytes pass through unchanged.
    // Expanding here keeps the slow digest out of the building of the table.
    auto expand = [](const QByteArray& s) { return s == "<digest>" ? DigestOfSecret() : s.toStdString(); };
    QCOMPARE(VerifyPassword(expand(entered), expand(stored)), match);
}

void PasswordTest::digestsAreFreshAndSalted() {
    const std::string first = MakeStoredPassword("Open sesame");
    const std::string second = MakeStoredPassword("Open sesame");
    // The same password must give two different texts, so a digest can't be checked by making
    // another and comparing. Both must still verify in the loop below.
    QVERIFY(first != second);
    for (const std::string& d : {first, second}) {
        // The length matters as much as the prefix: a stored value of up to 30 characters is taken
        // as a clear password.
        QVERIFY(d.size() > 30);
        QVERIFY(d.rfind("$argon2id$", 0) == 0);
        QVERIFY(d.find("Open sesame") == std::string::npos);
        QVERIFY(VerifyPassword("Open sesame", d));
        QVERIFY(!VerifyPassword("open sesame", d));
    }
}

// The empty result is itself a valid stored value: in the table above it matches an empty entry
// and rejects "x".
void PasswordTest::emptyPasswordHasNoStoredValue() { QCOMPARE(MakeStoredPassword(""), std::string()); }

QTEST_GUILESS_MAIN(PasswordTest)

#include "password_test.moc"
