// The icons a start-up draws are kept on disk for the next: used while the
// file, the theme and the scale stay the same, dropped when any changes,
// and a broken or unwritable cache costs nothing but speed.
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QIcon>
#include <QtTest>

#include "platform/icons/drawn_icon_cache.h"
#include "platform/icons/file_stamp.h"
#include "platform/icons/icons.h"
#include "tests/platform/icons/icon_fixtures.h"
#include "tests/support/test_env.h"

using namespace platform;
using namespace platform::detail;

namespace {

std::vector<IconImage> ImagesOf(QRgb color, int size) {
    HICON icon = CreateIconFromImage(icon_fixtures::Filled(color, size));
    std::vector<IconImage> images = icon->images;
    DestroyIcon(icon);
    return images;
}

QRgb Centre(const std::vector<IconImage>& images) {
    const QImage& c = images.at(0).color;
    return c.pixel(c.width() / 2, c.height() / 2);
}

// Files written moments ago are never cached (their stamp could hide a
// second write); the tests wait until theirs have settled.
bool Settled(const QStringList& paths) {
    QDeadlineTimer deadline(15000);
    for (const QString& path : paths)
        while (StampMayHideChanges(*StampOf(path)))
            if (deadline.hasExpired()) return false;
            else QTest::qWait(100);
    return true;
}

}  // namespace

class DrawnIconCacheTest : public QObject {
    Q_OBJECT

private:
    qorn_test::ScopedXdgHome home_;
    QString themes_;
    QString tool_;
    QString entry_;
    QString cacheFile_;
    QString Path(const QString& name) const { return home_.root() + "/" + name; }

private slots:
    void initTestCase() {
        themes_ = Path("themes");
        for (const char* theme : {"red", "blue"}) {
            qorn_test::WriteFile(themes_ + "/" + theme + "/index.theme",
                                 "[Icon Theme]\nName=T\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
            qorn_test::WriteFile(themes_ + "/" + theme + "/32x32/apps/cached-tool.png",
                                 icon_fixtures::FilledPng(QString(theme) == "red" ? qRgb(255, 0, 0) : qRgb(0, 0, 255), 32));
        }
        QIcon::setThemeSearchPaths({themes_});
        QIcon::setThemeName("red");
        tool_ = qorn_test::WriteFile(Path("bin/cached-tool"), "#!/bin/sh\nexit 0\n");
        ::chmod(QFile::encodeName(tool_).constData(), 0755);
        entry_ = qorn_test::WriteFile(Path("cached.desktop"),
                                      "[Desktop Entry]\nType=Application\nName=T\nExec=x\nIcon=cached-tool\n");
        cacheFile_ = Path("cache/quorlane/drawn-icons");
        QVERIFY(Settled({tool_, entry_, themes_ + "/red/32x32/apps/cached-tool.png"}));
    }

    // Through ExtractIcon: the second time an icon comes from the cache,
    // which is on disk once saved; another theme or a changed file is not
    // answered from it.
    void extractIconUsesTheCache() {
        for (const QString& file : {tool_, entry_}) {
            const QByteArray name = file.toUtf8();
            const int hits = DrawnIconHits();
            for (int pass = 0; pass < 2; ++pass) {
                HICON icon = ExtractIcon(nullptr, name, 0);
                QVERIFY(icon);
                QCOMPARE(Centre(icon->images) | 0xFF000000u, qRgb(255, 0, 0));
                DestroyIcon(icon);
            }
            QCOMPARE(DrawnIconHits(), hits + 1);
        }
        SaveDrawnIcons();
        QVERIFY(QFile::exists(cacheFile_));

        QIcon::setThemeName("blue");
        const int hits = DrawnIconHits();
        HICON icon = ExtractIcon(nullptr, tool_.toUtf8(), 0);
        QVERIFY(icon);
        QCOMPARE(Centre(icon->images) | 0xFF000000u, qRgb(0, 0, 255));
        QCOMPARE(DrawnIconHits(), hits);
        DestroyIcon(icon);
        QIcon::setThemeName("red");
    }

    // A second reader of the file (the next start) finds what the first
    // stored, for the same file in the same stamp and context only.
    void keysOfAnEntry() {
        const QString file = Path("keys/drawn-icons");
        const FileStamp stamp = *StampOf(tool_);
        const QByteArray context = DrawnIconContext("red", 32);
        {
            DrawnIconCache cache(file, context);
            cache.Store(tool_, stamp, ImagesOf(qRgb(0, 200, 0), 32), {}, 32);
            cache.Store(entry_, *StampOf(entry_), {}, {}, 32);
            QVERIFY(cache.Save());
        }
        DrawnIconCache again(file, context);
        const std::optional<std::vector<IconImage>> hit = again.Find(tool_, stamp);
        QVERIFY(hit && hit->size() == 1);
        QCOMPARE(Centre(*hit) | 0xFF000000u, qRgb(0, 200, 0));
        QCOMPARE(hit->at(0).color.width(), 32);
        // "No icon" is remembered too.
        const std::optional<std::vector<IconImage>> none = again.Find(entry_, *StampOf(entry_));
        QVERIFY(none && none->empty());

        FileStamp touched = stamp;
        touched.modifiedNs += 1;
        QVERIFY(!DrawnIconCache(file, context).Find(tool_, touched));
        FileStamp rewritten = stamp;
        rewritten.size += 1;
        QVERIFY(!DrawnIconCache(file, context).Find(tool_, rewritten));
        FileStamp replaced = stamp;
        replaced.inode += 1;
        QVERIFY(!DrawnIconCache(file, context).Find(tool_, replaced));
        QVERIFY(!DrawnIconCache(file, DrawnIconContext("blue", 32)).Find(tool_, stamp));
        QVERIFY(!DrawnIconCache(file, DrawnIconContext("red", 64)).Find(tool_, stamp));
    }

    // The context follows the theme, the scale, and icons added to the
    // theme's directories.
    void contextFollowsTheTheme() {
        const QByteArray before = DrawnIconContext("red", 32);
        QCOMPARE(DrawnIconContext("red", 32), before);
        QVERIFY(DrawnIconContext("blue", 32) != before);
        QVERIFY(DrawnIconContext("red", 64) != before);
        qorn_test::WriteFile(themes_ + "/red/32x32/apps/new-icon.png", icon_fixtures::FilledPng(qRgb(1, 2, 3), 32));
        QVERIFY(DrawnIconContext("red", 32) != before);
        QFile::remove(themes_ + "/red/32x32/apps/new-icon.png");

        // An installed theme is known by its own cache file, which a package
        // that adds icons remakes.
        const QString cache = themes_ + "/red/icon-theme.cache";
        qorn_test::WriteFile(cache, "first");
        const QByteArray withCache = DrawnIconContext("red", 32);
        qorn_test::WriteFile(cache + ".new", "second");
        QFile::remove(cache);
        QFile::rename(cache + ".new", cache);
        QVERIFY(DrawnIconContext("red", 32) != withCache);
        QFile::remove(cache);
    }

    // An icon named by its path is valid while that file is unchanged.
    void dependencyByPath() {
        const QString file = Path("dependency/drawn-icons");
        const QString png = qorn_test::WriteFile(Path("files/named.png"), icon_fixtures::FilledPng(qRgb(9, 9, 9), 32));
        QVERIFY(Settled({png}));
        const QByteArray context = DrawnIconContext("red", 32);
        {
            DrawnIconCache cache(file, context);
            cache.Store(entry_, *StampOf(entry_), ImagesOf(qRgb(9, 9, 9), 32), png, 32);
            QVERIFY(cache.Save());
        }
        QVERIFY(DrawnIconCache(file, context).Find(entry_, *StampOf(entry_)));
        qorn_test::WriteFile(png, icon_fixtures::FilledPng(qRgb(8, 8, 8), 48));
        QVERIFY(!DrawnIconCache(file, context).Find(entry_, *StampOf(entry_)));
    }

    // Broken, foreign and truncated files are ignored, and the next save
    // replaces them with a good one.
    void corruptFilesAreIgnoredAndRewritten_data() {
        QTest::addColumn<int>("damage");
        QTest::newRow("garbage") << 0;
        QTest::newRow("truncated") << 1;
        QTest::newRow("one byte changed") << 2;
        QTest::newRow("empty") << 3;
        QTest::newRow("huge count, checksum right") << 4;
    }

    void corruptFilesAreIgnoredAndRewritten() {
        QFETCH(int, damage);
        const QString file = Path(QString("corrupt%1/drawn-icons").arg(damage));
        const FileStamp stamp = *StampOf(tool_);
        const QByteArray context = DrawnIconContext("red", 32);
        {
            DrawnIconCache cache(file, context);
            cache.Store(tool_, stamp, ImagesOf(qRgb(0, 200, 0), 32), {}, 32);
            QVERIFY(cache.Save());
        }
        QByteArray bytes = qorn_test::ReadFile(file);
        switch (damage) {
        case 0: bytes = QByteArray(4096, '\x5a'); break;
        case 1: bytes.chop(100); break;
        case 2: bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10); break;
        case 3: bytes.clear(); break;
        case 4: {
            // A file that passes the checksum but claims more than it holds.
            QByteArray body = bytes.left(bytes.size() - 8);
            const qsizetype countAt = 8 + 8 + context.size();
            const std::int64_t huge = 1000;
            std::memcpy(body.data() + countAt, &huge, sizeof huge);
            // The file's sum: FNV-1a over eight bytes a step, the rest bytewise.
            std::uint64_t h = 1469598103934665603ull;
            qsizetype i = 0;
            for (; i + 8 <= body.size(); i += 8) {
                std::uint64_t word;
                std::memcpy(&word, body.constData() + i, sizeof word);
                h = (h ^ word) * 1099511628211ull;
            }
            for (; i < body.size(); ++i) h = (h ^ static_cast<unsigned char>(body[i])) * 1099511628211ull;
            bytes = body + QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
            break;
        }
        }
        qorn_test::WriteFile(file, bytes);
        {
            DrawnIconCache cache(file, context);
            QVERIFY(!cache.Find(tool_, stamp));
            cache.Store(tool_, stamp, ImagesOf(qRgb(0, 0, 200), 32), {}, 32);
            QVERIFY(cache.Save());
        }
        const std::optional<std::vector<IconImage>> hit = DrawnIconCache(file, context).Find(tool_, stamp);
        QVERIFY(hit && hit->size() == 1);
        QCOMPARE(Centre(*hit) | 0xFF000000u, qRgb(0, 0, 200));
    }

    // A cache folder that cannot be made (its parent is a file) leaves the
    // icons as they are.
    void unwritableFolderCostsOnlySpeed() {
        const QString blocker = qorn_test::WriteFile(Path("blocker"), "a file, not a folder");
        const QString file = blocker + "/quorlane/drawn-icons";
        const FileStamp stamp = *StampOf(tool_);
        DrawnIconCache cache(file, DrawnIconContext("red", 32));
        cache.Store(tool_, stamp, ImagesOf(qRgb(0, 200, 0), 32), {}, 32);
        QVERIFY(!cache.Save());
        QVERIFY(cache.Find(tool_, stamp));

        const QByteArray saved = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", blocker.toUtf8());
        // Another theme, so that the process's cache is read again from the
        // unwritable place.
        QIcon::setThemeName("blue");
        for (int pass = 0; pass < 2; ++pass) {
            HICON icon = ExtractIcon(nullptr, tool_.toUtf8(), 0);
            QVERIFY(icon);
            QCOMPARE(Centre(icon->images) | 0xFF000000u, qRgb(0, 0, 255));
            DestroyIcon(icon);
        }
        SaveDrawnIcons();
        QVERIFY(QFileInfo(blocker).isFile());
        QIcon::setThemeName("red");
        qputenv("XDG_CACHE_HOME", saved);
    }
};

QTEST_MAIN(DrawnIconCacheTest)
#include "drawn_icon_cache_test.moc"
