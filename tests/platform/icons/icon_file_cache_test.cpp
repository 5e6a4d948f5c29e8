// ExtractIcon remembers what it learnt from a file while the file stays as
// it was: every change to the file is seen, each icon handed out is an
// object of its own, and what is remembered stays bounded.
#include <QBuffer>
#include <QFile>
#include <QtTest>

#include "platform/icons/file_stamp.h"
#include "platform/icons/icon_file_cache.h"
#include "platform/icons/icons.h"
#include "tests/platform/icons/icon_fixtures.h"
#include "tests/support/test_env.h"

using namespace platform;

namespace {

// Uncompressed, so that pictures of one size and another colour are files of
// the same length.
QByteArray Bmp(QRgb color, int size = 32) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray Svg(const char* fill) {
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                      "<rect width='16' height='16' fill='") +
           fill + "'/></svg>";
}

QByteArray TwoGroupModule() {
    using namespace icon_fixtures;
    ResourceMap r;
    r[3][1] = DibIconImage(32, 8);
    r[3][2] = DibIconImage(16, 4);
    r[14][1] = GroupDirectory({1}, {32});
    r[14][2] = GroupDirectory({2}, {16});
    return TinyPe(r);
}

QByteArray OneGroupModule() {
    using namespace icon_fixtures;
    ResourceMap r;
    r[3][1] = DibIconImage(32, 8);
    r[14][1] = GroupDirectory({1}, {32});
    return TinyPe(r);
}

QRgb Centre(HICON icon) {
    const IconImage* image = icon->Largest();
    return image->color.pixel(image->color.width() / 2, image->color.height() / 2) | 0xFF000000u;
}

// Count of the file, and the centre of its icon 0 (0 when it holds none).
std::pair<int, QRgb> Look(const QString& path) {
    const QByteArray file = path.toUtf8();
    const int count = ExtractIconCount(nullptr, file);
    HICON icon = ExtractIcon(nullptr, file, 0);
    const QRgb centre = icon ? Centre(icon) : 0;
    DestroyIcon(icon);
    return {count, centre};
}

enum class Change { InPlace, RenamedOver, Removed };

}  // namespace

Q_DECLARE_METATYPE(Change)

class IconFileCacheTest : public QObject {
    Q_OBJECT

private:
    qorn_test::ScopedXdgHome home_;
    QString Path(const QString& name) const { return home_.root() + "/files/" + name; }

private slots:
    void cleanup() { QCOMPARE(LiveIconCount(), 0); }

    void changedFileIsReadAgain_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("count");
        QTest::addColumn<QRgb>("centre");
        const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0);
        QTest::newRow("same length, in place") << "a.bmp" << Bmp(red) << Bmp(green) << Change::InPlace << 1 << green;
        QTest::newRow("longer, in place") << "b.bmp" << Bmp(red) << Bmp(green, 48) << Change::InPlace << 1 << green;
        QTest::newRow("renamed over") << "c.bmp" << Bmp(red) << Bmp(green) << Change::RenamedOver << 1 << green;
        QTest::newRow("another kind") << "d.bmp" << Bmp(red) << Svg("#00ff00") << Change::InPlace << 1 << green;
        QTest::newRow("no longer an icon") << "e.bmp" << Bmp(red) << QByteArray(Bmp(red).size(), 'x')
                                           << Change::InPlace << 0 << QRgb(0);
        QTest::newRow("emptied") << "f.bmp" << Bmp(red) << QByteArray() << Change::InPlace << 0 << QRgb(0);
        QTest::newRow("removed") << "g.bmp" << Bmp(red) << QByteArray() << Change::Removed << 0 << QRgb(0);
        QTest::newRow("module loses a group") << "h.exe" << TwoGroupModule() << OneGroupModule() << Change::InPlace
                                              << 1 << QRgb(0);
    }

    void changedFileIsReadAgain() {
        QFETCH(QString, name);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(Change, change);
        QFETCH(int, count);
        QFETCH(QRgb, centre);
        const QString path = qorn_test::WriteFile(Path(name), before);
        const std::pair<int, QRgb> first = Look(path);
        QVERIFY(first.first >= 1);
        // Asked again, the file gives the same answer.
        QCOMPARE(Look(path), first);

        if (change == Change::InPlace) {
            qorn_test::WriteFile(path, after);
        } else if (change == Change::RenamedOver) {
            qorn_test::WriteFile(path + ".new", after);
            QFile::remove(path);
            QVERIFY(QFile::rename(path + ".new", path));
        } else {
            QVERIFY(QFile::remove(path));
        }
        const std::pair<int, QRgb> now = Look(path);
        QCOMPARE(now.first, count);
        if (centre) QCOMPARE(now.second, centre);
    }

    // Files written long ago are known by their stamp alone; a rewrite of the
    // same length moves the stamp.
    void settledFileChangeIsSeen() {
        const QString path = qorn_test::WriteFile(Path("settled.bmp"), Bmp(qRgb(255, 0, 0)));
        QCOMPARE(Look(path).second, qRgb(255, 0, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!detail::StampMayHideChanges(*detail::StampOf(path)), 10000);
        QCOMPARE(Look(path).second, qRgb(255, 0, 0));
        qorn_test::WriteFile(path, Bmp(qRgb(0, 0, 255)));
        QCOMPARE(Look(path).second, qRgb(0, 0, 255));
    }

    // File times advance in ticks: a rewrite of the same length within one
    // tick keeps the stamp, and only the bytes tell. The stamp taken before
    // the rewrite stands for such a stamp.
    void sameStampOtherBytesIsSeen() {
        const QString path = qorn_test::WriteFile(Path("tick.bmp"), Bmp(qRgb(255, 0, 0)));
        const detail::FileStamp stamp = *detail::StampOf(path);
        QVERIFY(detail::StampMayHideChanges(stamp));
        detail::IconFileCache cache;
        auto facts = std::make_shared<detail::FileFacts>();
        facts->stamp = stamp;
        facts->bytes = qorn_test::ReadFile(path);
        cache.Insert(path, facts);
        QCOMPARE(cache.Find(path, stamp), facts);
        qorn_test::WriteFile(path, Bmp(qRgb(0, 255, 0)));
        QCOMPARE(cache.Find(path, stamp), nullptr);
        QCOMPARE(cache.size(), 0);
    }

    // The entry is remembered, the picture it names is a file of its own.
    void desktopEntryFollowsItsIcon() {
        const QString picture = qorn_test::WriteFile(Path("entry-icon.bmp"), Bmp(qRgb(255, 0, 0)));
        const QString entry = qorn_test::WriteFile(
            Path("tool.desktop"), ("[Desktop Entry]\nType=Application\nName=T\nExec=t\nIcon=" + picture + "\n").toUtf8());
        QCOMPARE(Look(entry), std::make_pair(1, qRgb(255, 0, 0)));
        qorn_test::WriteFile(picture, Bmp(qRgb(0, 255, 0)));
        QCOMPARE(Look(entry), std::make_pair(1, qRgb(0, 255, 0)));
        QFile::remove(picture);
        QCOMPARE(Look(entry).first, 0);
    }

    // A name the theme lacks is looked up in the desktop's pixmap
    // directories, whose files are pictures whatever their first bytes say
    // (this drawing opens with a long comment).
    void pixmapDirectoryPictureFollowsItsFile() {
        const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
        const QString share = home_.root() + "/share";
        qputenv("XDG_DATA_DIRS", QFile::encodeName(share));
        const auto drawing = [](const char* fill) {
            return "<!-- " + QByteArray(5000, 'x') + " -->" + Svg(fill);
        };
        const QString picture = qorn_test::WriteFile(share + "/pixmaps/cachepix.svg", drawing("#ff0000"));
        const QString entry = qorn_test::WriteFile(
            Path("pix.desktop"), "[Desktop Entry]\nType=Application\nName=P\nExec=p\nIcon=cachepix\n");
        const std::pair<int, QRgb> before = Look(entry);
        qorn_test::WriteFile(picture, drawing("#00ff00"));
        const std::pair<int, QRgb> after = Look(entry);
        qputenv("XDG_DATA_DIRS", savedDirs);
        QCOMPARE(before, std::make_pair(1, qRgb(255, 0, 0)));
        QCOMPARE(after, std::make_pair(1, qRgb(0, 255, 0)));
    }

    // An entry that names an executable is seen as soon as it is written,
    // and its going too.
    void executableFollowsTheDesktopEntries() {
        const QString tool = qorn_test::WriteFile(Path("bin/cachetool"), "#!/bin/sh\n");
        QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
        const QString picture = qorn_test::WriteFile(Path("tool-icon.bmp"), Bmp(qRgb(0, 0, 255)));
        QCOMPARE(Look(tool).first, 0);
        const QString entry = home_.dataHome() + "/applications/cachetool.desktop";
        qorn_test::WriteFile(entry, ("[Desktop Entry]\nType=Application\nName=T\nExec=" + tool + "\nIcon=" +
                                     picture + "\n")
                                        .toUtf8());
        QCOMPARE(Look(tool), std::make_pair(1, qRgb(0, 0, 255)));
        QVERIFY(QFile::remove(entry));
        QCOMPARE(Look(tool).first, 0);
    }

    // Icons of one file share their pixels but not their lives.
    void iconsOfOneFileAreTheirOwn_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("picture") << "own.bmp";
        QTest::newRow("built-in") << "qorn";
    }

    void iconsOfOneFileAreTheirOwn() {
        QFETCH(QString, file);
        QByteArray name = file.toUtf8();
        if (file.endsWith(".bmp")) name = qorn_test::WriteFile(Path(file), Bmp(qRgb(255, 0, 0))).toUtf8();
        HICON first = ExtractIcon(nullptr, name, 0);
        HICON second = ExtractIcon(nullptr, name, 0);
        QVERIFY(first && second && first != second);
        QCOMPARE(LiveIconCount(), 2);
        const QRgb centre = Centre(first);
        QCOMPARE(DestroyIcon(first), TRUE);
        QVERIFY(!IsIcon(first));
        QVERIFY(IsIcon(second));
        QCOMPARE(LiveIconCount(), 1);
        QCOMPARE(Centre(second), centre);
        HICON third = ExtractIcon(nullptr, name, 0);
        QCOMPARE(Centre(third), centre);
        DestroyIcon(second);
        DestroyIcon(third);
    }

    void staysBounded() {
        const int files = detail::IconFileCache::kMaxEntries + 40;
        QStringList paths;
        for (int i = 0; i < files; ++i)
            paths << qorn_test::WriteFile(Path(QString("many/%1.bmp").arg(i)), Bmp(qRgb(0, 0, 255), 4));
        for (const QString& path : paths) QCOMPARE(ExtractIconCount(nullptr, path.toUtf8()), 1);
        QVERIFY(detail::FileCache().size() <= detail::IconFileCache::kMaxEntries);
        // A file that was dropped is simply read again.
        QCOMPARE(Look(paths.front()), std::make_pair(1, qRgb(0, 0, 255)));
    }
};

QTEST_MAIN(IconFileCacheTest)
#include "icon_file_cache_test.moc"
