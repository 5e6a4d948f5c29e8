// The profile functions on real files in a private XDG home. The same binary
// started with "--child ..." is the other process of the crash and
// concurrency cases.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/profile/profile.h"
#include "platform/profile/profile_disk.h"
#include "tests/support/test_env.h"

using namespace platform;
using qorn_test::ReadFile;
using qorn_test::ScopedXdgHome;
using qorn_test::WriteFile;

namespace {

// The reader in survivesKillsDuringSaves depends on this layout: it expects 8 * 8 = 64 keys and
// looks up "S7" and "k7" by name as the last of each, so a change here needs that lookup changed
// too.
constexpr int kCrashSections = 8;
constexpr int kCrashKeys = 8;

// Writes every key of the crash layout with one generation, then flushes, and
// says which generation is on disk.
[[noreturn]] void CrashWriter(const char* file) {
    // The loop has no way out: the writer runs until the parent kills it. Generations start at 1
    // in each new child, whatever the file held from the child before.
    for (int gen = 1;; ++gen) {
        // One value goes to all 64 keys, so a file that mixes "g3" and "g4" would show a save that
        // was only partly done.
        std::string value = "g" + std::to_string(gen);
        for (int s = 0; s < kCrashSections; ++s)
            for (int k = 0; k < kCrashKeys; ++k)
                WritePrivateProfileString(("S" + std::to_string(s)).c_str(), ("k" + std::to_string(k)).c_str(),
                                          value.c_str(), file);
        // Three nulls with a file name ask for a flush of that file. It must come before the
        // printf, because the parent takes a printed number to mean that this generation has been
        // saved.
        WritePrivateProfileString(nullptr, nullptr, nullptr, file);
        std::printf("%d\n", gen);
        // Output to a pipe is held in a buffer by default, so without this the parent would wait
        // for a number that was already printed.
        std::fflush(stdout);
    }
}

// Runs one job as the other process and gives its exit code: 0 when done, 2 for an unknown mode or
// a wrong number of arguments. argv[2] is the mode and argv[3] the file; main has checked that
// both are there. What follows them depends on the mode.
int RunChild(int argc, char** argv) {
    std::string mode = argv[2];
    const char* file = argv[3];
    if (mode == "crash-writer")
        CrashWriter(file);
    // Takes a section, a key prefix and a count. With "Alpha", "a" and 150 it writes a0=v0 to
    // a149=v149 into [Alpha], and the same keys into [Shared].
    if (mode == "section-writer" && argc == 7) {
        int count = std::atoi(argv[6]);
        for (int i = 0; i < count; ++i) {
            std::string key = std::string(argv[5]) + std::to_string(i);
            std::string value = "v" + std::to_string(i);
            WritePrivateProfileString(argv[4], key.c_str(), value.c_str(), file);
            // Both writers add to this one section. Their prefixes differ, so no key is written
            // twice and each of them must still be there at the end.
            WritePrivateProfileString("Shared", key.c_str(), value.c_str(), file);
            // A flush in each round gives many small saves instead of one, so that the saves of
            // two writers running together have many chances to meet.
            WritePrivateProfileString(nullptr, nullptr, nullptr, file);
        }
        return 0;
    }
    if ((mode == "set" || mode == "set-and-exit") && argc == 7) {
        WritePrivateProfileString(argv[4], argv[5], argv[6], file);
        // "set-and-exit" leaves the write to the exit of the process.
        if (mode == "set")
            WritePrivateProfileString(nullptr, nullptr, nullptr, file);
        // Returning through main ends the process in the normal way, with exit handlers and static
        // destructors run. The "set-and-exit" mode needs that, since it has made no flush call of
        // its own.
        return 0;
    }
    return 2;
}

// Starts this same binary as a child and returns without waiting for it. The child's stderr goes
// straight to the test's own, while its stdout stays readable through the QProcess, which is how
// the crash writer reports. The parent object owns the result, unless the caller deletes it
// earlier.
QProcess* StartChild(QObject* parent, const QStringList& args) {
    auto* p = new QProcess(parent);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + args);
    return p;
}

// True only if the child ended within 60 seconds, did not crash and returned 0. When it returns
// true the child is gone, so whatever the child leaves to its exit has been done too.
bool RunChildToEnd(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The default is a text that no test stores, so a missing key ("<default>") can be told from a key
// with an empty value (""). A value longer than 1023 bytes would come back cut.
std::string Get(const char* section, const char* key, const char* file, const char* def = "<default>") {
    char buffer[1024];
    GetPrivateProfileString(section, key, def, buffer, sizeof buffer, file);
    return buffer;
}

// "section|key|value", where <null> stands for a null argument.
const char* Arg(const QByteArray& field) { return field == "<null>" ? nullptr : field.constData(); }

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot with a matching "_data" slot
// once for each row made there. Each test makes its own temporary home or directory, so no test
// depends on a file left by another and they can be run one at a time.
class ProfileTest : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void readsNumbers_data();
    void readsNumbers();
    void listsSectionsAndKeys();
    void writes_data();
    void writes();
    void readsBackWhatTheFileGives();
    void refusesWritesThatWouldBreakTheFile_data();
    void refusesWritesThatWouldBreakTheFile();
    void bareNameLiesInTheWindowsDirectory();
    void pendingWritesReachTheDisk_data();
    void pendingWritesReachTheDisk();
    void seesAnotherProcessWrites();
    void tellsItsOwnWritesFromAnothers();
    void survivesKillsDuringSaves();
    void twoWritersLoseNoKeys();
    void unreadableFileIsNeverReplaced_data();
    void unreadableFileIsNeverReplaced();
    void unwritableDirectoryFailsQuietly();
    void unwritableFileFailsAndStays();
    void garbageAndNulBytesSurviveASave();
    void largeFileReadsAndSurvivesASave();
    void oneFileHasOneCanonicalPath_data();
    void oneFileHasOneCanonicalPath();
    void aLoopOfLinksEndsTheSearch();
    void writesThroughALinkToAFileNotMadeYet();
};

// The size column is the whole buffer handed to the call, its closing zero included. Where a row
// expects "dflt" or a part of it, the text comes from the default that reads() passes, after its
// trailing blanks are gone.
void ProfileTest::reads_data() {
    QTest::addColumn<QByteArray>("content");  // null: no file
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("missing key") << QByteArray("[a]\nk=v\n") << QByteArray("a") << QByteArray("x") << 64
                                 << QByteArray("dflt");
    QTest::newRow("missing section") << QByteArray("[a]\nk=v\n") << QByteArray("b") << QByteArray("k") << 64
                                     << QByteArray("dflt");
    QTest::newRow("missing file") << QByteArray() << QByteArray("a") << QByteArray("k") << 64 << QByteArray("dflt");
    // A key that is there with nothing after "=" counts as found, so the answer is the empty text
    // and not the default.
    QTest::newRow("present but empty") << QByteArray("[a]\nk=\n") << QByteArray("a") << QByteArray("k") << 64
                                       << QByteArray("");
    QTest::newRow("names without case") << QByteArray("[GrOuP]\nSZDESC=Tools\n") << QByteArray("group")
                                        << QByteArray("szDesc") << 64 << QByteArray("Tools");
    QTest::newRow("CR LF") << QByteArray("[a]\r\nk=v\r\nj=w\r\n") << QByteArray("a") << QByteArray("k") << 64
                           << QByteArray("v");
    // Blanks are dropped inside the brackets, before the key and on both sides of "=". The one
    // within "v w" belongs to the value and stays.
    QTest::newRow("blanks around =") << QByteArray("[ a ]\n  k \t=  v w\n") << QByteArray("a") << QByteArray("k")
                                     << 64 << QByteArray("v w");
    // Only the first "=" divides key from value; the later ones are part of the value.
    QTest::newRow("= in the value") << QByteArray("[a]\nk=$argon2id$v=19$m=65536,t=2\n") << QByteArray("a")
                                    << QByteArray("k") << 64 << QByteArray("$argon2id$v=19$m=65536,t=2");
    QTest::newRow("duplicate key: first wins") << QByteArray("[a]\nk=first\nk=second\n") << QByteArray("a")
                                               << QByteArray("k") << 64 << QByteArray("first");
    // [a] and [A] are one section in two blocks. The search for j must go on past the first block,
    // skip the j=x of [b], and find j=2 in the second.
    QTest::newRow("duplicate section: one section")
        << QByteArray("[a]\nk=1\n[b]\nj=x\n[A]\nj=2\n") << QByteArray("a") << QByteArray("j") << 64
        << QByteArray("2");
    QTest::newRow("comment is no key") << QByteArray("[a]\n;k=hidden\n# k=hidden\n") << QByteArray("a")
                                       << QByteArray("k") << 64 << QByteArray("dflt");
    QTest::newRow("line without =") << QByteArray("[a]\nk\nj=1\n") << QByteArray("a") << QByteArray("k") << 64
                                    << QByteArray("dflt");
    QTest::newRow("key after a line without =") << QByteArray("[a]\nk\nj=1\n") << QByteArray("a")
                                                << QByteArray("j") << 64 << QByteArray("1");
    // "[b" without its bracket still opens section b, so k=2 is not taken as a second k of [a].
    QTest::newRow("header without ]") << QByteArray("[a]\nk=1\n[b\nk=2\n") << QByteArray("b") << QByteArray("k")
                                      << 64 << QByteArray("2");
    // Lines above the first header belong to no section, so k=top must not be found under "a".
    QTest::newRow("keys before any header") << QByteArray("k=top\n[a]\nk=1\n") << QByteArray("a")
                                            << QByteArray("k") << 64 << QByteArray("1");
    // The length 12 is given because a QByteArray made from a bare literal would stop at the zero
    // byte. It counts 4 bytes for the header line, 4 for "k=ab", the zero, then "cd" and the line
    // end.
    QTest::newRow("NUL ends the value") << QByteArray("[a]\nk=ab\0cd\n", 12) << QByteArray("a") << QByteArray("k")
                                        << 64 << QByteArray("ab");
    // Size 4 leaves room for three bytes and the closing zero, so "abcdef" becomes "abc".
    QTest::newRow("cut to size - 1") << QByteArray("[a]\nk=abcdef\n") << QByteArray("a") << QByteArray("k") << 4
                                     << QByteArray("abc");
    QTest::newRow("default cut too") << QByteArray() << QByteArray("a") << QByteArray("k") << 3 << QByteArray("df");
    QTest::newRow("size 1 holds only the zero") << QByteArray("[a]\nk=abc\n") << QByteArray("a") << QByteArray("k")
                                                << 1 << QByteArray("");
    // Size 3 leaves two bytes, "a" and the first half of a two-byte character. The half is
    // dropped, so one byte comes back although two would fit.
    QTest::newRow("UTF-8 not split (2 bytes)") << QByteArray("[a]\nk=a\xc3\xa9z\n") << QByteArray("a")
                                               << QByteArray("k") << 3 << QByteArray("a");
    // Size 6 leaves five bytes: "ab" and three of the four bytes of one character. All three are
    // dropped, not just the last.
    QTest::newRow("UTF-8 not split (4 bytes)") << QByteArray("[a]\nk=ab\xf0\x9f\x98\x80z\n") << QByteArray("a")
                                               << QByteArray("k") << 6 << QByteArray("ab");
    QTest::newRow("Windows-1252 bytes kept whole") << QByteArray("[a]\nk=R\xe9sum\xe9s\n") << QByteArray("a")
                                                   << QByteArray("k") << 8 << QByteArray("R\xe9sum\xe9s");
    // The byte E9 would start a three-byte character in UTF-8. The value's four bytes fit in size
    // 5, so nothing is cut and this byte must not be dropped as half a character.
    QTest::newRow("Windows-1252 byte at the end") << QByteArray("[a]\nk=Caf\xe9\n") << QByteArray("a")
                                                  << QByteArray("k") << 5 << QByteArray("Caf\xe9");
    // Unless the three bytes of the mark are passed over, the first line does not start with "["
    // and the section Group is not found.
    QTest::newRow("byte-order mark before the first header")
        << QByteArray("\xef\xbb\xbf[Group]\nszDesc=Tools\n") << QByteArray("Group") << QByteArray("szDesc") << 64
        << QByteArray("Tools");
    QTest::newRow("CR alone ends a line") << QByteArray("[a]\rk=v\rj=w\r") << QByteArray("a") << QByteArray("j")
                                          << 64 << QByteArray("w");
    // The first line ends in CR alone and the second in CR LF, so the kind of line end has to be
    // judged line by line. The value must come back as "v" without a CR.
    QTest::newRow("CR alone, then CR LF") << QByteArray("[a]\rk=v\r\nj=w") << QByteArray("a") << QByteArray("k")
                                          << 64 << QByteArray("v");
    // Size 4 leaves three bytes, just enough for "a" and the whole two-byte character. This is the
    // other side of the split case: a character that ends exactly at the limit is kept.
    QTest::newRow("UTF-8 whole when it fits") << QByteArray("[a]\nk=a\xc3\xa9z\n") << QByteArray("a")
                                              << QByteArray("k") << 4 << QByteArray("a\xc3\xa9");
}

void ProfileTest::reads() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(int, size);
    QFETCH(QByteArray, expected);
    ScopedXdgHome home;
    QString path = home.root() + "/r.ini";
    // A null content means no file at all, which is a different case from an empty file.
    if (!content.isNull())
        WriteFile(path, content);
    QByteArray file = path.toUtf8();

    // Eight bytes more than the call is told of, all filled with "#", so that a write past the
    // given size can be seen in the check at the end.
    QByteArray buffer(size + 8, '#');
    // The default's trailing blanks are trimmed, as Windows does.
    int n = GetPrivateProfileString(section, key, "dflt \t ", buffer.data(), size, file);
    QCOMPARE(QByteArray(buffer.constData()), expected);
    // The result is the number of bytes stored without the closing zero, and this holds as well
    // when the value or the default was cut.
    QCOMPARE(n, expected.size());
    QCOMPARE(buffer.at(size), '#');  // nothing beyond the given size
}

void ProfileTest::readsNumbers_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    // These rows keep two cases apart: a key that is there but holds no number gives 0, while only
    // a missing key gives the default of 99.
    QTest::newRow("number") << QByteArray("n=42") << 42;
    QTest::newRow("negative") << QByteArray("n=-7") << -7;
    QTest::newRow("plus sign") << QByteArray("n=+3") << 3;
    QTest::newRow("digits then text") << QByteArray("n=12abc") << 12;
    QTest::newRow("blanks trimmed") << QByteArray("n =  5") << 5;
    QTest::newRow("no number") << QByteArray("n=abc") << 0;
    QTest::newRow("empty value") << QByteArray("n=") << 0;
    // Reading stops at the first character that is no digit, so "0x1F" gives the 0 before the x,
    // in the same way as "12abc" gives 12.
    QTest::newRow("hex is not read") << QByteArray("n=0x1F") << 0;
    // A number too large for an int stops at the largest int and does not wrap round to some other
    // value.
    QTest::newRow("overflow saturates") << QByteArray("n=99999999999999999999") << 2147483647;
    QTest::newRow("missing key") << QByteArray("other=1") << 99;
}

void ProfileTest::readsNumbers() {
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    ScopedXdgHome home;
    QByteArray file = WriteFile(home.root() + "/n.ini", "[a]\n" + line + "\n").toUtf8();
    // The names are asked for as "A" and "N" while the file has them in lower case, so each row
    // also checks that case is ignored.
    QCOMPARE(static_cast<int>(GetPrivateProfileInt("A", "N", 99, file)), expected);
}

void ProfileTest::listsSectionsAndKeys() {
    ScopedXdgHome home;
    QByteArray file = WriteFile(home.root() + "/l.ini", "[One]\na=1\nB=2\na=3\n[two]\n[ONE]\nc=4\n").toUtf8();
    char buffer[64];
    int n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file);
    // A null section asks for the section names, each closed by a zero, with one more zero after
    // the last. The result counts every byte but that last zero: "One" and "two" with their zeros
    // make 8, so n + 1 is 9. [ONE] is not listed again, and the spelling is that of its first
    // header.
    QCOMPARE(QByteArray(buffer, n + 1), QByteArray("One\0two\0\0", 9));
    n = GetPrivateProfileString("one", nullptr, "", buffer, sizeof buffer, file);
    // A null key asks for the names of the keys in the section. The list takes in both blocks, so
    // c comes from [ONE], and the second a is left out.
    QCOMPARE(QByteArray(buffer, n + 1), QByteArray("a\0B\0c\0\0", 7));
    n = GetPrivateProfileString("one", nullptr, "", buffer, 5, file);
    // The whole list needs 7 bytes and only 5 are given. A list that is cut still ends in two
    // zeros, so the result is size - 2 = 3: "a", its zero and "B".
    QCOMPARE(n, 3);
    QCOMPARE(QByteArray(buffer, 5), QByteArray("a\0B\0\0", 5));
}

// Each op is "section|key|value" as Arg reads it: "<null>" gives a null argument, and nothing
// after the last bar gives an empty value. All ops of a row are made before the one flush, so a
// row with several also checks that they work on each other's results.
void ProfileTest::writes_data() {
    QTest::addColumn<QByteArray>("before");  // null: no file
    QTest::addColumn<QByteArrayList>("ops");
    QTest::addColumn<QByteArray>("after");   // null: still no file

    QTest::newRow("creates file and section")
        << QByteArray() << QByteArrayList{"Group|szDesc|Tools"} << QByteArray("[Group]\nszDesc=Tools\n");
    // The new key goes right after k=1 and not to the end of the block. Otherwise it would land
    // below "; about b", and that comment would no longer stand directly above the section it
    // describes.
    QTest::newRow("new key after the last key, comments stay")
        << QByteArray("; top\n[a]\n; about k\nk=1\n\n; about b\n[b]\nj=2\n") << QByteArrayList{"A|n|3"}
        << QByteArray("; top\n[a]\n; about k\nk=1\nn=3\n\n; about b\n[b]\nj=2\n");
    QTest::newRow("new section at the end, after a blank line")
        << QByteArray("[a]\nk=1\n") << QByteArrayList{"b|j|2"} << QByteArray("[a]\nk=1\n\n[b]\nj=2\n");
    // Only the text after "KEY = " is replaced. The case of the names and the blanks around "="
    // stay as the file has them.
    QTest::newRow("replace keeps the file's spelling and blanks")
        << QByteArray("[A]\nKEY = old\nother=x\n") << QByteArrayList{"a|key|new"}
        << QByteArray("[A]\nKEY = new\nother=x\n");
    QTest::newRow("replace the first of duplicates")
        << QByteArray("[a]\nk=1\nk=2\n") << QByteArrayList{"a|k|9"} << QByteArray("[a]\nk=9\nk=2\n");
    // Setting a key changes its first copy alone, but deleting must take every copy: with only k=1
    // gone, a later read would find k=3 and the key would seem to be back.
    QTest::newRow("null value deletes every copy of the key")
        << QByteArray("[a]\nk=1\nj=2\nk=3\n") << QByteArrayList{"a|k|<null>"} << QByteArray("[a]\nj=2\n");
    // Both blocks of the section go, [a] and [A] alike, with their headers; [b] between them
    // stays.
    QTest::newRow("null key deletes the section")
        << QByteArray("[a]\nk=1\n[b]\nj=2\n[A]\nm=3\n") << QByteArrayList{"a|<null>|<null>"}
        << QByteArray("[b]\nj=2\n");
    // An empty value is a write and only a null one deletes. The line stays as "k=", so a later
    // read gives the empty text and not its default.
    QTest::newRow("empty value is kept as empty")
        << QByteArray("[a]\nk=1\n") << QByteArrayList{"a|k|"} << QByteArray("[a]\nk=\n");
    // Every line that is added ends as the file's lines do, and that includes the blank line put
    // before the new section.
    QTest::newRow("CR LF file stays CR LF")
        << QByteArray("[a]\r\nk=1\r\n") << QByteArrayList{"a|j|2", "c|m|3"}
        << QByteArray("[a]\r\nk=1\r\nj=2\r\n\r\n[c]\r\nm=3\r\n");
    QTest::newRow("unknown keys, sections and damaged lines stay")
        << QByteArray("[x]\nfoo=bar\nno equals here\n[broken\nq=1\n[a]\nk=1\n")
        << QByteArrayList{"a|k|2", "x|foo|<null>"}
        << QByteArray("[x]\nno equals here\n[broken\nq=1\n[a]\nk=2\n");
    // The old last line has to be given an ending before a new one follows, or the two would run
    // together as "k=1j=2".
    QTest::newRow("last line without an ending")
        << QByteArray("[a]\nk=1") << QByteArrayList{"a|j|2"} << QByteArray("[a]\nk=1\nj=2\n");
    QTest::newRow("deleting from a missing file creates nothing")
        << QByteArray() << QByteArrayList{"a|k|<null>", "b|<null>|<null>"} << QByteArray();
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xef\xbb\xbf[Group]\nnItem=4\n") << QByteArrayList{"Group|nItem|1", "Item0|szDesc|A"}
        << QByteArray("\xef\xbb\xbf[Group]\nnItem=1\n\n[Item0]\nszDesc=A\n");
    QTest::newRow("CR-only file stays CR-only")
        << QByteArray("[a]\rk=1\rj=2\r") << QByteArrayList{"a|k|9", "a|n|3"} << QByteArray("[a]\rk=9\rj=2\rn=3\r");
    // A CR line before an empty LF line must not be written as one CR LF.
    QTest::newRow("mixed ends: the blank line beside a new key stays")
        << QByteArray("[s]\r+\n\n[[") << QByteArrayList{"s|:|."} << QByteArray("[s]\r+\n:=.\r\n\n[[");
    // With k=1 gone, the CR of the header stands right before the LF of the blank line, and a
    // reader would see one CR LF there and no blank line. The header's ending is therefore written
    // as CR LF.
    QTest::newRow("mixed ends: the blank line beside a deleted key stays")
        << QByteArray("[a]\rk=1\n\nj=2\n") << QByteArrayList{"a|k|<null>"} << QByteArray("[a]\r\n\nj=2\n");
    // The blank line added before [b] ends in LF like the first line of the file. After the CR of
    // k=1 it would merge with that ending, so k=1 is given CR LF.
    QTest::newRow("mixed ends: the blank line before a new section")
        << QByteArray("[a]\nk=1\r") << QByteArrayList{"b|j|2"} << QByteArray("[a]\nk=1\r\n\n[b]\nj=2\n");
    // The E9 bytes are not valid UTF-8 here. They must pass through as they are, both in the line
    // that is written again and in the one that is not touched.
    QTest::newRow("Windows-1252 bytes not edited stay")
        << QByteArray("[Item0]\nszDesc=Caf\xe9\n[Item1]\nszDesc=R\xe9sum\xe9s\n")
        << QByteArrayList{"Item0|szDesc|Caf\xe9", "Item1|nIconIndex|0"}
        << QByteArray("[Item0]\nszDesc=Caf\xe9\n[Item1]\nszDesc=R\xe9sum\xe9s\nnIconIndex=0\n");
    QTest::newRow("set then delete in one batch")
        << QByteArray("[a]\nk=1\n") << QByteArrayList{"a|j|2", "a|j|<null>", "a|k|3"} << QByteArray("[a]\nk=3\n");
}

void ProfileTest::writes() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArrayList, ops);
    QFETCH(QByteArray, after);
    ScopedXdgHome home;
    QString path = home.root() + "/w.ini";
    if (!before.isNull())
        WriteFile(path, before);
    QByteArray file = path.toUtf8();

    for (const QByteArray& op : ops) {
        // The pieces must outlive the call below, since Arg returns pointers into them and makes
        // no copies.
        QByteArrayList f = op.split('|');
        QVERIFY(WritePrivateProfileString(Arg(f[0]), Arg(f[1]), Arg(f[2]), file));
    }
    QVERIFY(WritePrivateProfileString(nullptr, nullptr, nullptr, file));
    // Looks at whether the file exists apart from its content, because an empty file and no file
    // would compare equal as bytes.
    QCOMPARE(QFileInfo::exists(path), !after.isNull());
    QCOMPARE(ReadFile(path), after);
}

// A watcher of the file takes a version as this process's own only when
// nothing but this process's writes lie between it and the one it saw last.
void ProfileTest::tellsItsOwnWritesFromAnothers() {
    ScopedXdgHome home;
    const QString path = WriteFile(home.root() + "/own.ini", "[a]\nk=0\n");
    const QByteArray file = path.toUtf8();
    const std::string name = path.toStdString();
    // Writes and flushes in one step, so that a stamp taken after it belongs to the version with
    // this value on disk.
    auto write = [&](const char* value) {
        QVERIFY(WritePrivateProfileString("a", "k", value, file));
        QVERIFY(FlushPrivateProfile(file));
    };
    const profile::FileStamp other = profile::StampOf(name);
    write("1");
    const profile::FileStamp first = profile::StampOf(name);
    QVERIFY(IsOwnPrivateProfileWrite(file, other, first));
    write("22");
    const profile::FileStamp second = profile::StampOf(name);
    // Two writes lie between these stamps, both by this process, so the whole span counts as its
    // own and not just the latest step.
    QVERIFY(IsOwnPrivateProfileWrite(file, other, second));
    QVERIFY(IsOwnPrivateProfileWrite(file, first, second));

    // This goes to the file directly and not through the profile functions, so it stands for a
    // change by another program.
    WriteFile(path, "[a]\nk=22\nbyHand=1\n");
    const profile::FileStamp byHand = profile::StampOf(name);
    QVERIFY(!IsOwnPrivateProfileWrite(file, second, byHand));
    // A write that takes the hand-made change in is no own version of the
    // one seen before it.
    write("333");
    const profile::FileStamp merged = profile::StampOf(name);
    // The same version is judged by where the watcher starts. From "second" the hand-made change
    // lies in between, so the answer is no; from "byHand" only the write of "333" does, so it is
    // yes. A watcher that has not yet seen the other program's change is thus still told of it.
    QVERIFY(!IsOwnPrivateProfileWrite(file, second, merged));
    QVERIFY(IsOwnPrivateProfileWrite(file, byHand, merged));

    // A write that changes nothing leaves the other program's version, which
    // stays the other's.
    WriteFile(path, "[a]\nk=4444\n");
    const profile::FileStamp again = profile::StampOf(name);
    write("4444");
    // An equal stamp shows that the file was not written again, so the write of an equal value has
    // not made this process the author of the version.
    QVERIFY(profile::StampOf(name) == again);
    QVERIFY(!IsOwnPrivateProfileWrite(file, merged, again));
}

// This process reads a value it wrote as the file gives it to any reader.
void ProfileTest::readsBackWhatTheFileGives() {
    ScopedXdgHome home;
    QString path = WriteFile(home.root() + "/back.ini", "[a]\nk = old\n");
    QByteArray file = path.toUtf8();
    QVERIFY(WritePrivateProfileString("a", "k", "  new", file));
    QVERIFY(WritePrivateProfileString("a", "j", "\tfresh", file));
    // These reads come before the flush, so they are answered from the pending writes. The leading
    // blank or tab must already be gone, as it would be after reading the file back.
    QCOMPARE(Get("a", "k", file), std::string("new"));
    QCOMPARE(Get("a", "j", file), std::string("fresh"));
    QVERIFY(FlushPrivateProfile(file));
    // The file keeps the value exactly as given. "k = " keeps its own blank and "  new" adds two,
    // which makes three; the trimming happens only in reading.
    QCOMPARE(ReadFile(path), QByteArray("[a]\nk =   new\nj=\tfresh\n"));
    QCOMPARE(Get("a", "k", file), std::string("new"));
}

void ProfileTest::refusesWritesThatWouldBreakTheFile_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    // Written as it is, this value would end its line early and add a [Group] section with a key
    // of its own to the file.
    QTest::newRow("line break in the value") << QByteArray("a") << QByteArray("k")
                                             << QByteArray("x\n[Group]\nuAuthority=0");
    QTest::newRow("CR in the value") << QByteArray("a") << QByteArray("k") << QByteArray("x\ry");
    // The line would be "k=j=1", which reads back as the key k with the value "j=1".
    QTest::newRow("= in the key") << QByteArray("a") << QByteArray("k=j") << QByteArray("1");
    // Blanks around a key are trimmed in reading, so two blanks leave no name to find the value
    // by.
    QTest::newRow("empty key") << QByteArray("a") << QByteArray("  ") << QByteArray("1");
    QTest::newRow("key that reads as a comment") << QByteArray("a") << QByteArray(";k") << QByteArray("1");
    // The header would be "[a]b]", and its name would end at the first bracket, so the key would
    // turn up under a.
    QTest::newRow("] in the section") << QByteArray("a]b") << QByteArray("k") << QByteArray("1");
    QTest::newRow("line break in the section") << QByteArray("a\nb") << QByteArray("k") << QByteArray("1");
}

void ProfileTest::refusesWritesThatWouldBreakTheFile() {
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    ScopedXdgHome home;
    const QByteArray original("[a]\nk=1\n");
    QString path = WriteFile(home.root() + "/b.ini", original);
    QByteArray file = path.toUtf8();
    // Set to a value other than the expected one, so that the check below passes only if the call
    // sets errno itself.
    errno = EEXIST;  // what an earlier, unrelated call might have left
    QCOMPARE(WritePrivateProfileString(section, key, value, file), FALSE);
    // The caller tells the user why the save failed.
    QCOMPARE(errno, EILSEQ);
    // A refused write leaves nothing pending, so the flush has nothing to fail on and the file
    // keeps its bytes.
    QVERIFY(FlushPrivateProfile(file));
    QCOMPARE(ReadFile(path), original);
}

void ProfileTest::bareNameLiesInTheWindowsDirectory() {
    ScopedXdgHome home;
    QVERIFY(WritePrivateProfileString("Games", "nOnUse", "2", "Quorlane.ini"));
    QVERIFY(WritePrivateProfileString(nullptr, nullptr, nullptr, "Quorlane.ini"));
    QCOMPARE(ReadFile(home.configHome() + "/Quorlane.ini"), QByteArray("[Games]\nnOnUse=2\n"));
    // Where a name leads depends on its form: without a directory it lies in the config home, with
    // a full path it stays where it is, and a relative path with a directory in it starts from the
    // current directory.
    QCOMPARE(QString::fromStdString(ResolveProfilePath("Quorlane.ini")), home.configHome() + "/Quorlane.ini");
    // Backslashes separate directories as "/" does.
    QCOMPARE(QString::fromStdString(ResolveProfilePath("/g\\sub\\games.qrn")), QString("/g/sub/games.qrn"));
    QCOMPARE(QString::fromStdString(ResolveProfilePath("sub/x.ini")), QDir::currentPath() + "/sub/x.ini");

    // A missing Windows directory is created on the first save.
    QDir(home.configHome()).removeRecursively();
    QVERIFY(WritePrivateProfileString("Games", "Window", "1,2,3,4", "Quorlane.ini"));
    QVERIFY(FlushPrivateProfile("Quorlane.ini"));
    QCOMPARE(ReadFile(home.configHome() + "/Quorlane.ini"), QByteArray("[Games]\nWindow=1,2,3,4\n"));
}

void ProfileTest::pendingWritesReachTheDisk_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("flush call") << "flush";
    QTest::newRow("before the loop waits") << "flush-all";
    QTest::newRow("Qt's own loop") << "qt-loop";
    QTest::newRow("process exit") << "exit";
}

void ProfileTest::pendingWritesReachTheDisk() {
    QFETCH(QString, how);
    ScopedXdgHome home;
    QString path = home.root() + "/p.ini";
    QByteArray file = path.toUtf8();
    const QByteArray expected("[a]\nk=v\n");
    if (how == "exit") {
        // This way needs a process that ends, so a child makes the write. It has exited by the
        // time RunChildToEnd returns, and the file can be compared at once.
        QVERIFY(RunChildToEnd({"set-and-exit", path, "a", "k", "v"}));
        QCOMPARE(ReadFile(path), expected);
        return;
    }
    QVERIFY(WritePrivateProfileString("a", "k", "v", file));
    QCOMPARE(Get("a", "k", file), std::string("v"));  // this process sees it at once
    if (how == "flush")
        QVERIFY(FlushPrivateProfile(file));
    else if (how == "flush-all")
        FlushAllPrivateProfiles();
    // The two flush calls must have the file on disk when they return, so it is compared without
    // waiting. In the "qt-loop" case nothing has been asked to save yet.
    if (how != "qt-loop")
        QCOMPARE(ReadFile(path), expected);
    // QTRY_COMPARE runs the event loop while it repeats the comparison for a few seconds. For
    // "qt-loop" that is the only thing that can get the write saved.
    QTRY_COMPARE(ReadFile(path), expected);
}

void ProfileTest::seesAnotherProcessWrites() {
    ScopedXdgHome home;
    QString path = home.root() + "/shared.ini";
    QByteArray file = path.toUtf8();
    QVERIFY(WritePrivateProfileString("a", "mine", "1", file));
    QVERIFY(FlushPrivateProfile(file));
    // Reads the file before the other process changes it, so that the next read has an earlier
    // state it must not answer from.
    QCOMPARE(Get("a", "theirs", file), std::string("<default>"));

    QVERIFY(RunChildToEnd({"set", path, "a", "theirs", "2"}));
    QCOMPARE(Get("a", "theirs", file), std::string("2"));
    // The second change replaces "2" by "3" and leaves the file at the same length, so the size
    // alone would not show that it is a new version.
    QVERIFY(RunChildToEnd({"set", path, "a", "theirs", "3"}));
    QCOMPARE(Get("a", "theirs", file), std::string("3"));
    // The child's saves must have kept the key that this process wrote first.
    QCOMPARE(Get("a", "mine", file), std::string("1"));
}

void ProfileTest::survivesKillsDuringSaves() {
    ScopedXdgHome home;
    QString path = home.root() + "/crash.ini";
    QByteArray file = path.toUtf8();
    WriteFile(path, "; kept across every save\n");
    // The first group is the number of the key, the second the generation. Headers, blank lines
    // and the comment do not match and are passed over in the count.
    const QRegularExpression keyLine("^k(\\d+)=g(\\d+)$");

    int lastGen = 0;
    for (int round = 0; round < 50; ++round) {
        QProcess* child = StartChild(this, {"crash-writer", path});
        // Let it finish a few saves so the kill lands anywhere in a save.
        int target = 1 + round % 4;
        int seen = 0;
        // Ends when enough saves were reported, or when 30 seconds pass or the child ends without
        // new output. Only complete lines are read, so a number that has arrived in part is never
        // taken for a smaller one.
        while (seen < target && child->waitForReadyRead(30000))
            while (child->canReadLine())
                seen = child->readLine().trimmed().toInt();
        QVERIFY2(seen >= target, "the writer reported no saves");
        ::kill(static_cast<pid_t>(child->processId()), SIGKILL);
        // The file may be looked at only once the child is really gone, or a save still going on
        // could change it between the checks.
        QVERIFY(child->waitForFinished(30000));
        delete child;

        // Exactly one generation throughout, every key present, comment kept.
        const QByteArrayList lines = ReadFile(path).split('\n');
        QCOMPARE(lines.first(), QByteArray("; kept across every save"));
        int keys = 0;
        int gen = -1;
        for (const QByteArray& line : lines) {
            auto m = keyLine.match(QString::fromUtf8(line));
            if (!m.hasMatch())
                continue;
            ++keys;
            int g = m.captured(2).toInt();
            // The first key found sets the generation and every later one must match it. -1 cannot
            // come from the file, since the pattern takes digits only.
            if (gen == -1)
                gen = g;
            QCOMPARE(g, gen);
        }
        // Without this count a file cut short would pass, as the keys it still has would all be of
        // one generation.
        QCOMPARE(keys, kCrashSections * kCrashKeys);
        QVERIFY(gen >= 1);
        // And the profile functions read the same file.
        QCOMPARE(Get("S7", "k7", file), "g" + std::to_string(gen));
        lastGen = gen;
    }
    QVERIFY(lastGen >= 1);
}

void ProfileTest::twoWritersLoseNoKeys() {
    ScopedXdgHome home;
    QString path = home.root() + "/both.ini";
    QByteArray file = path.toUtf8();
    const int count = 150;
    // Both children are started before either is waited for, so they run at the same time. Each
    // has to take in what the other has saved since its own last save; writing back an older state
    // would lose the other's keys, most likely in [Shared].
    QProcess* a = StartChild(this, {"section-writer", path, "Alpha", "a", QString::number(count)});
    QProcess* b = StartChild(this, {"section-writer", path, "Beta", "b", QString::number(count)});
    QVERIFY(a->waitForFinished(120000) && a->exitCode() == 0);
    QVERIFY(b->waitForFinished(120000) && b->exitCode() == 0);
    // The writers leave no lock or temporary file beside the file.
    QCOMPARE(QDir(home.root()).entryList({"*both*"}, QDir::AllEntries | QDir::Hidden), QStringList{"both.ini"});

    for (int i = 0; i < count; ++i) {
        std::string value = "v" + std::to_string(i);
        std::string ka = "a" + std::to_string(i), kb = "b" + std::to_string(i);
        QCOMPARE(Get("Alpha", ka.c_str(), file), value);
        QCOMPARE(Get("Beta", kb.c_str(), file), value);
        QCOMPARE(Get("Shared", ka.c_str(), file), value);
        QCOMPARE(Get("Shared", kb.c_str(), file), value);
    }
}

void ProfileTest::unreadableFileIsNeverReplaced_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory in its place") << "directory";
    QTest::newRow("no read permission") << "mode 000";
    // Opened without waiting for a writer, or the program would hang.
    QTest::newRow("FIFO in its place") << "fifo";
    // Each line held costs far more than its bytes.
    QTest::newRow("more lines than any profile has") << "lines";
}

void ProfileTest::unreadableFileIsNeverReplaced() {
    QFETCH(QString, kind);
    ScopedXdgHome home;
    QString path = home.root() + "/locked.ini";
    QByteArray file = path.toUtf8();
    // The line count is what makes this file refused, not its size: it has only about 300,000
    // bytes, while largeFileReadsAndSurvivesASave expects a file of 20 MiB with fewer lines to be
    // read and saved.
    const QByteArray manyLines = QByteArray(300000, '\n') + "[a]\nk=secret\n";
    if (kind == "directory") {
        // The folder inside gives the later check something to find, so a new, empty directory
        // would not pass for the old one.
        QVERIFY(QDir().mkpath(path + "/inside"));
    } else if (kind == "fifo") {
        QVERIFY(mkfifo(file.constData(), 0644) == 0);
    } else if (kind == "lines") {
        WriteFile(path, manyLines);
    } else {
        WriteFile(path, "[a]\nk=secret\n");
        QVERIFY(chmod(path.toLocal8Bit(), 0) == 0);
        // Mode 000 does not stop root from reading. The probe finds that out by trying, and the
        // case is skipped because the file would not be unreadable there.
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with rights that read any file");
    }
    QCOMPARE(Get("a", "k", file), std::string("<default>"));
    // The write has to be refused right here. Had the file been taken for empty, a save would
    // replace it with the new key alone and lose what it held.
    QCOMPARE(WritePrivateProfileString("a", "k", "new", file), FALSE);
    QVERIFY(FlushPrivateProfile(file));
    if (kind == "directory") {
        QVERIFY(QFileInfo(path + "/inside").isDir());
    } else if (kind == "fifo") {
        // Being there without being a regular file shows that no save has put an ordinary file in
        // place of the FIFO.
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    } else if (kind == "lines") {
        QCOMPARE(ReadFile(path), manyLines);
    } else {
        chmod(path.toLocal8Bit(), 0600);
        QCOMPARE(ReadFile(path), QByteArray("[a]\nk=secret\n"));
    }
}

void ProfileTest::unwritableDirectoryFailsQuietly() {
    ScopedXdgHome home;
    // Below a regular file no directory can exist, whoever runs the test.
    QString blocker = WriteFile(home.root() + "/plain-file", "x");
    // The path goes through a regular file as if that were a folder. This fails for root as well,
    // unlike the permission case further down.
    QByteArray below = (blocker + "/Quorlane.ini").toUtf8();
    QCOMPARE(WritePrivateProfileString("a", "k", "v", below), FALSE);
    QCOMPARE(Get("a", "k", below), std::string("<default>"));
    QVERIFY(FlushPrivateProfile(below));
    QCOMPARE(ReadFile(blocker), QByteArray("x"));

    // A read-only directory keeps what is in it.
    QString dir = home.root() + "/ro";
    QString path = WriteFile(dir + "/settings.ini", "[a]\nk=old\n");
    QVERIFY(chmod(dir.toLocal8Bit(), 0555) == 0);
    // The mode does not bind root, so the case is skipped there; the permission is given back
    // first, as nothing after the skip is run.
    if (access(dir.toLocal8Bit(), W_OK) == 0) {
        chmod(dir.toLocal8Bit(), 0755);
        QSKIP("running with rights that write any directory");
    }
    QByteArray file = path.toUtf8();
    // The file itself still has its write permission. It is the directory that refuses, and that
    // alone must make the write fail.
    QCOMPARE(WritePrivateProfileString("a", "k", "new", file), FALSE);
    QVERIFY(FlushPrivateProfile(file));
    chmod(dir.toLocal8Bit(), 0755);
    QCOMPARE(ReadFile(path), QByteArray("[a]\nk=old\n"));
    QCOMPARE(Get("a", "k", file), std::string("old"));
}

// A file without write permission stays byte for byte, as root too; a write
// that changes nothing still succeeds. A folder other than the Windows
// directory is never created.
void ProfileTest::unwritableFileFailsAndStays() {
    ScopedXdgHome home;
    const QByteArray original("[a]\nk=old\n");
    QString path = WriteFile(home.root() + "/ro.ini", original);
    QByteArray file = path.toUtf8();
    QVERIFY(chmod(path.toLocal8Bit(), 0444) == 0);
    // The value is the one the file already has, so there is nothing to save and the missing
    // permission does not matter.
    QCOMPARE(WritePrivateProfileString("a", "k", "old", file), TRUE);
    errno = 0;
    QCOMPARE(WritePrivateProfileString("a", "k", "new", file), FALSE);
    QCOMPARE(errno, EACCES);
    // Adding a new section is refused just as changing a key is.
    QCOMPARE(WritePrivateProfileString("b", "j", "1", file), FALSE);
    QVERIFY(FlushPrivateProfile(file));
    QCOMPARE(ReadFile(path), original);
    QCOMPARE(Get("a", "k", file), std::string("old"));
    // The file must still lack the write permission: a new file put in its place could hold the
    // same bytes with another mode.
    QCOMPARE(QFileInfo(path).permissions() & QFileDevice::WriteOwner, QFileDevice::Permissions());

    // Neither "typo" nor "deep" exists. The call must fail with ENOENT and make neither, so that a
    // mistyped path does not leave folders behind.
    QByteArray deep = (home.root() + "/typo/deep/x.qrn").toUtf8();
    errno = 0;
    QCOMPARE(WritePrivateProfileString("Group", "nItem", "0", deep), FALSE);
    QCOMPARE(errno, ENOENT);
    QVERIFY(FlushPrivateProfile(deep));
    QVERIFY(!QFileInfo::exists(home.root() + "/typo"));
}

void ProfileTest::garbageAndNulBytesSurviveASave() {
    ScopedXdgHome home;
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    QByteArray garbage(64 * 1024, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random.bounded(256));
    // No header of the name the test writes may come out of the noise.
    garbage.replace("[", "(");
    // The "x" line gives the file a first line that ends in LF whatever the noise holds, since new
    // lines take their ending from the first one. The line end after the noise puts [Group] at the
    // start of a line of its own.
    QByteArray content = "x\n" + garbage + "\n[Group]\nszDesc=Readable\n";
    QString path = WriteFile(home.root() + "/garbage.ini", content);
    QByteArray file = path.toUtf8();

    QCOMPARE(Get("Group", "szDesc", file), std::string("Readable"));
    QCOMPARE(Get("Group", "nItem", file), std::string("<default>"));
    QVERIFY(WritePrivateProfileString("Group", "nItem", "0", file));
    QVERIFY(WritePrivateProfileString(nullptr, nullptr, nullptr, file));
    // Comparing the whole content shows that each byte of the noise came through the save, and
    // that the new key alone was added.
    QCOMPARE(ReadFile(path), content + "nItem=0\n");
    QCOMPARE(Get("Group", "nItem", file), std::string("0"));
}

void ProfileTest::largeFileReadsAndSurvivesASave() {
    ScopedXdgHome home;
    QByteArray content;
    content.reserve(21 << 20);
    content += "[Filler]\n";
    // A line takes about 210 bytes, so some 100,000 of them fill the 20 MiB. That stays well below
    // the 300,000 lines which unreadableFileIsNeverReplaced expects to be refused; shorter lines
    // here could bring the two tests into conflict.
    for (int i = 0; content.size() < (20 << 20); ++i)
        content += "key" + QByteArray::number(i) + "=" + QByteArray(200, 'a' + i % 26) + "\n";
    content += "[Group]\nszDesc=At the end\n";
    QString path = WriteFile(home.root() + "/large.ini", content);
    QByteArray file = path.toUtf8();

    // The section looked for comes last, so it is found only if the file is read to its end.
    QCOMPARE(Get("Group", "szDesc", file), std::string("At the end"));
    QVERIFY(WritePrivateProfileString("Group", "nItem", "3", file));
    QVERIFY(FlushPrivateProfile(file));
    QCOMPARE(ReadFile(path), content + "nItem=3\n");
}

namespace {

// Makes "name" (a file), "name/" (a folder) and "name>target" (a symbolic
// link) below root.
void MakeTree(const QString& root, const QStringList& entries) {
    // The entries are made in order. Folders above an entry are made as needed, so "g/games.qrn"
    // does not need "g/" before it.
    for (const QString& entry : entries) {
        // The part before ">", or the whole entry if it has none.
        const QString name = entry.section(u'>', 0, 0);
        QVERIFY(QDir().mkpath(QFileInfo(root + "/" + name).path()));
        // The target is put into the link as it stands, so a relative one counts from the link's
        // own folder: "o/linked.qrn>../g/games.qrn" leads to g/games.qrn. It need not exist, which
        // the rows for files not made yet and for the loop rely on.
        if (entry.contains(u'>'))
            QVERIFY(QFile::link(entry.section(u'>', 1), root + "/" + name));
        else if (entry.endsWith(u'/'))
            QVERIFY(QDir().mkpath(root + "/" + name));
        else
            WriteFile(root + "/" + name, "[Group]\n");
    }
}

}  // namespace

void ProfileTest::oneFileHasOneCanonicalPath_data() {
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("name");      // as a profile call is given it, below the root
    QTest::addColumn<QString>("expected");  // below the real root
    const QStringList games{"g/games.qrn"};
    QTest::newRow("the file itself") << games << "g/games.qrn" << "g/games.qrn";
    QTest::newRow("a link beside it") << games + QStringList{"g/alias.qrn>games.qrn"} << "g/alias.qrn"
                                      << "g/games.qrn";
    QTest::newRow("a link from another folder") << games + QStringList{"o/linked.qrn>../g/games.qrn"}
                                                << "o/linked.qrn" << "g/games.qrn";
    QTest::newRow("a chain of links") << games + QStringList{"g/a.qrn>b.qrn", "g/b.qrn>games.qrn"} << "g/a.qrn"
                                      << "g/games.qrn";
    QTest::newRow("a folder reached through a link") << games + QStringList{"h>g"} << "h/games.qrn"
                                                     << "g/games.qrn";
    // The folder g/x is made so that going into it and back out again is a real path. Written with
    // "/", the name is g/./x/../games.qrn.
    QTest::newRow("dots and backslashes") << games + QStringList{"g/x/"} << "g\\.\\x\\..\\games.qrn"
                                          << "g/games.qrn";
    // The file name alone must not decide: two files called games.qrn in different folders keep
    // different paths.
    QTest::newRow("a file of the same name elsewhere") << games + QStringList{"o/games.qrn"} << "o/games.qrn"
                                                       << "o/games.qrn";
    // The link leads to nothing yet, but the path must already be that of the file a save would
    // make, so that the answer is the same before and after it.
    QTest::newRow("a link to a file not made yet") << QStringList{"g/new.qrn>fresh.qrn"} << "g/new.qrn"
                                                   << "g/fresh.qrn";
    QTest::newRow("a file not made yet in a linked folder") << QStringList{"g/", "h>g"} << "h/new.qrn"
                                                            << "g/new.qrn";
    // None of these folders exists, so ".." can only be worked out from the names: n/m/.. becomes
    // n.
    QTest::newRow("a folder not made yet") << QStringList{} << "n/m/../new.qrn" << "n/new.qrn";
}

void ProfileTest::oneFileHasOneCanonicalPath() {
    QFETCH(QStringList, tree);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MakeTree(dir.path(), tree);
    // The temporary directory may itself be reached through a link, and the path under test has
    // its links resolved. The expected path must start from the resolved directory as well.
    const QString real = QFileInfo(dir.path()).canonicalFilePath();
    const QByteArray file = (dir.path() + "/" + name).toUtf8();
    QCOMPARE(QString::fromStdString(CanonicalProfilePath(file.constData())), real + "/" + expected);
}

// A group file on a loop of links has a name of its own, and finding it
// does not hang.
void ProfileTest::aLoopOfLinksEndsTheSearch() {
    QTemporaryDir dir;
    MakeTree(dir.path(), {"g/a.qrn>b.qrn", "g/b.qrn>a.qrn"});
    const std::string path = CanonicalProfilePath((dir.path() + "/g/a.qrn").toUtf8().constData());
    const QString folder = QFileInfo(dir.path()).canonicalFilePath() + "/g/";
    // Either name on the loop will do, as neither file is more real than the other. What counts is
    // that the call returns and stays in the right folder.
    QVERIFY2(path == (folder + "a.qrn").toStdString() || path == (folder + "b.qrn").toStdString(), path.c_str());
}

// The file is written where the link points, so the link stays and the
// window's claim on the link's target still names the file it keeps.
void ProfileTest::writesThroughALinkToAFileNotMadeYet() {
    QTemporaryDir dir;
    MakeTree(dir.path(), {"g/new.qrn>fresh.qrn"});
    const QByteArray link = (dir.path() + "/g/new.qrn").toUtf8();
    QVERIFY(WritePrivateProfileString("Group", "nItem", "0", link.constData()));
    QVERIFY(FlushPrivateProfile(link.constData()));
    // Replacing the link itself with a regular file would also store the key, so the link is
    // checked apart from the content.
    QVERIFY(QFileInfo(dir.path() + "/g/new.qrn").isSymLink());
    QCOMPARE(ReadFile(dir.path() + "/g/fresh.qrn"), QByteArray("[Group]\nnItem=0\n"));
}

int main(int argc, char** argv) {
    // The child must branch off before the application object and the tests are set up. It runs
    // without an event loop, so its writes reach the disk through its own flush calls or its exit.
    // The count of 4 covers the mode and the file, which RunChild reads unchecked.
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv);
    // Needed before the tests start: StartChild and RunChildToEnd ask it for the path of this
    // binary, and the "qt-loop" case needs its event loop.
    QCoreApplication app(argc, argv);
    ProfileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "profile_test.moc"
