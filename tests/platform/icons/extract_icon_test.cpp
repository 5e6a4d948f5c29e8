// ExtractIcon's sources beside the Windows formats: pictures, desktop
// entries, executables the desktop knows, documents by their type and the
// program's own file; and the life of icon objects.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/icons/built_in_drawings.h"
#include "platform/icons/icon_sources.h"
#include "platform/icons/icons.h"
#include "platform/windef.h"
#include "tests/platform/icons/icon_fixtures.h"
#include "tests/support/test_env.h"

using namespace platform;

namespace {

// Only the left half is painted; the right half stays transparent. Tests must therefore sample
// near the left edge to find red.
const char* kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
    "<rect x='0' y='0' width='8' height='16' fill='#ff0000'/></svg>";

// Four by four pixels, two colours, one character for each pixel. The dots make the two left
// columns blue and the spaces leave the rest transparent.
const char* kXpm =
    "/* XPM */\n"
    "static char *x[] = {\n"
    "\"4 4 2 1\",\n"
    "\". c #0000FF\",\n"
    "\"  c None\",\n"
    "\"..  \",\n\"..  \",\n\"..  \",\n\"..  \"};\n";

// The ARGB32 format has an alpha channel, and the named colours passed in fill it with full
// opacity.
QImage Opaque(QColor color, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Encodes in memory, so that data rows can carry the finished file bytes and the test itself
// decides where to write them.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The colour of the largest image near a point given as a fraction of its
// size.
QRgb ColorNear(HICON icon, double fx, double fy) {
    const IconImage* image = icon->Largest();
    // Scaling by the size minus one keeps a fraction of 1.0 inside the image. For a 32 pixel icon,
    // 0.5 gives int(15.5), pixel 15, and 0.1 gives pixel 3.
    return image->color.pixel(int(fx * (image->color.width() - 1)), int(fy * (image->color.height() - 1)));
}

}  // namespace

class ExtractIconTest : public QObject {
    Q_OBJECT

private:
    // One home serves the whole run, so files written by one test are still there for the next.
    // Tests that share a name, such as icon.png, simply write it again.
    qorn_test::ScopedXdgHome home_;
    // Passes back the path that WriteFile returns, so a call can be used directly as the argument
    // for ExtractIcon.
    QString Write(const QString& name, const QByteArray& bytes) {
        return qorn_test::WriteFile(home_.root() + "/files/" + name, bytes);
    }

private slots:
    void pictures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        // The expected edge of the largest image, used for both width and height because icons
        // come out square.
        QTest::addColumn<int>("largest");
        QTest::addColumn<QRgb>("leftColor");
        QTest::newRow("png") << Encoded(Opaque(Qt::red, 48, 48), "PNG") << "a.png" << 48 << qRgb(255, 0, 0);
        QTest::newRow("bmp") << Encoded(Opaque(Qt::green, 16, 16), "BMP") << "a.bmp" << 16 << qRgb(0, 255, 0);
        // Small pictures are not enlarged: four pixels stay four. The SVG below has no fixed
        // resolution and is drawn at 32 although it declares 16.
        QTest::newRow("xpm") << QByteArray(kXpm) << "a.xpm" << 4 << qRgb(0, 0, 255);
        // Rendered at the size the grid draws, at a scale of 1 here.
        QTest::newRow("svg") << QByteArray(kSvg) << "a.svg" << 32 << qRgb(255, 0, 0);
        // A wide picture keeps its proportions, centred in a square.
        QTest::newRow("wide png") << Encoded(Opaque(Qt::red, 64, 32), "PNG") << "w.png" << 64 << qRgb(255, 0, 0);
        // Larger pictures are scaled down.
        QTest::newRow("big png") << Encoded(Opaque(Qt::red, 2000, 2000), "PNG") << "big.png" << 256
                                 << qRgb(255, 0, 0);
        // Qt's PNG reader scales palette pictures wrongly while it reads them.
        QImage mono(1000, 1000, QImage::Format_Mono);
        // Index 0 is red and index 1 blue, and the fill below sets every pixel to index 0. Any
        // blue or mixed colour in the scaled icon would mean that palette indexes were mishandled.
        mono.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        mono.fill(0);
        QTest::newRow("big 1-bit palette png") << Encoded(mono, "PNG") << "mono.png" << 256 << qRgb(255, 0, 0);
    }

    void pictures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(int, largest);
        QFETCH(QRgb, leftColor);
        const QByteArray path = Write(name, bytes).toUtf8();
        QCOMPARE(ExtractIconCount(nullptr, path), 1);
        HICON icon = ExtractIcon(nullptr, path, 0);
        QVERIFY(icon);
        QCOMPARE(icon->Largest()->color.width(), largest);
        QCOMPARE(icon->Largest()->color.height(), largest);
        // Sampled at a tenth of the width and half the height. The 64 by 32 picture is centred in
        // a 64 square, so it fills rows 16 to 47 and the sample at (6, 31) hits it; the top rows
        // would be padding. The OR sets alpha on both sides, so only the colour is compared.
        QCOMPARE(ColorNear(icon, 0.1, 0.5) | 0xFF000000u, leftColor | 0xFF000000u);
        // A picture file holds one icon, at index 0. The null result needs no DestroyIcon.
        QVERIFY(!ExtractIcon(nullptr, path, 1));
        DestroyIcon(icon);
    }

    void picturesOutsideTheListHoldNone() {
        // These are real JPEG bytes, so the 0 does not come from a damaged file. With a theme that
        // has an image-jpeg icon the answer would be 1, as documentTypes shows.
        const QByteArray path = Write("a.jpg", Encoded(Opaque(Qt::red, 16, 16), "JPG")).toUtf8();
        QCOMPARE(ExtractIconCount(nullptr, path), 0);
    }

    void desktopEntries_data() {
        // The @ stands for the home's root folder, which the test fills in, so the rows can name
        // absolute paths.
        QTest::addColumn<QString>("iconLine");
        QTest::addColumn<int>("count");
        QTest::newRow("absolute png") << "Icon=@/files/icon.png" << 1;
        QTest::newRow("absolute ico") << "Icon=@/files/icon.ico" << 1;
        QTest::newRow("name the theme does not have") << "Icon=no-such-icon-anywhere" << 0;
        QTest::newRow("missing file") << "Icon=@/files/none.png" << 0;
        QTest::newRow("no icon key") << "Name=Nothing" << 0;
    }

    void desktopEntries() {
        QFETCH(QString, iconLine);
        QFETCH(int, count);
        // Both icon files are written for every row, so a count of 0 comes from the Icon line and
        // not from a missing fixture.
        Write("icon.png", Encoded(Opaque(Qt::blue, 32, 32), "PNG"));
        Write("icon.ico", icon_fixtures::IcoFile({icon_fixtures::DibIconImage(32, 8)}, {32}));
        // The line is copied first because replace() changes the string it is called on.
        // "Icon=@/files/icon.png" becomes the full path of the PNG written above.
        const QString entry = "[Desktop Entry]\nType=Application\nName=Tool\nExec=tool\n" +
                              QString(iconLine).replace('@', home_.root()) + "\n";
        const QByteArray path = Write("tool.desktop", entry.toUtf8()).toUtf8();
        QCOMPARE(ExtractIconCount(nullptr, path), count);
        HICON icon = ExtractIcon(nullptr, path, 0);
        // The count and the extraction must agree: an entry counted as 0 also has to give a null
        // icon. DestroyIcon below then receives that null, and its result is not looked at.
        QCOMPARE(icon != nullptr, count == 1);
        DestroyIcon(icon);
    }

    // An executable is known when a desktop entry's TryExec or Exec names
    // it; that entry's Icon is its icon.
    void executablesTheDesktopKnows() {
        const QString tool = Write("bin/mytool", "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
        // Same contents and same permissions as mytool; only the desktop entry is lacking. Its
        // count of 0 shows that the entry is what supplies the icon.
        const QString stranger = Write("bin/stranger", "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(stranger, QFile::permissions(stranger) | QFile::ExeOwner);
        Write("icon.png", Encoded(Opaque(Qt::blue, 32, 32), "PNG"));
        // The Exec line puts the program in quotes and adds a %U field code, so a match requires
        // taking the command apart, not comparing the whole line.
        qorn_test::WriteFile(home_.dataHome() + "/applications/mytool.desktop",
                             ("[Desktop Entry]\nType=Application\nName=My tool\nExec=\"" + tool +
                              "\" %U\nIcon=" + home_.root() + "/files/icon.png\n")
                                 .toUtf8());
        QCOMPARE(ExtractIconCount(nullptr, tool.toUtf8()), 1);
        HICON icon = ExtractIcon(nullptr, tool.toUtf8(), 0);
        QVERIFY(icon);
        QCOMPARE(ColorNear(icon, 0.5, 0.5) | 0xFF000000u, qRgb(0, 0, 255));
        DestroyIcon(icon);
        QCOMPARE(ExtractIconCount(nullptr, stranger.toUtf8()), 0);

        // Bare names are looked up on PATH.
        const QByteArray oldPath = qgetenv("PATH");
        // The test's folder goes in front of the existing PATH, so "mytool" is found there first.
        // The old value is put back because the environment is shared by all tests in the process.
        qputenv("PATH", QFile::encodeName(home_.root() + "/files/bin:") + oldPath);
        QCOMPARE(ExtractIconCount(nullptr, "mytool"), 1);
        qputenv("PATH", oldPath);
    }

    // Names go through the icon theme: a desktop entry's Icon, and the base
    // name of an executable no entry names.
    void themeIcons() {
        const QString themes = home_.root() + "/themes";
        // Describes a theme with a single folder of fixed 32 pixel icons; the PNG below must lie
        // in exactly that folder to be found by its name.
        qorn_test::WriteFile(themes + "/qorntest/index.theme",
                             "[Icon Theme]\nName=Test\nDirectories=32x32/apps\n\n"
                             "[32x32/apps]\nSize=32\nType=Fixed\n");
        qorn_test::WriteFile(themes + "/qorntest/32x32/apps/themed-tool.png",
                             Encoded(Opaque(Qt::green, 32, 32), "PNG"));
        // Qt keeps the theme settings for the whole process. They are saved here and restored at
        // the end so that later tests do not look icons up in this fixture.
        const QStringList savedPaths = QIcon::themeSearchPaths();
        const QString savedTheme = QIcon::themeName();
        QIcon::setThemeSearchPaths({themes});
        QIcon::setThemeName("qorntest");

        const QByteArray entry =
            Write("themed.desktop", "[Desktop Entry]\nType=Application\nName=T\nExec=x\nIcon=themed-tool\n").toUtf8();
        // No desktop entry names this program. It gets its icon only because its file name equals
        // the icon's name in the theme.
        const QString tool = Write("bin/themed-tool", "#!/bin/sh\n");
        QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
        for (const QByteArray& file : {entry, tool.toUtf8()}) {
            QCOMPARE(ExtractIconCount(nullptr, file), 1);
            HICON icon = ExtractIcon(nullptr, file, 0);
            QVERIFY(icon);
            QVERIFY(icon->ImageOfSize(32, 32));
            QCOMPARE(ColorNear(icon, 0.5, 0.5) | 0xFF000000u, qRgb(0, 255, 0));
            DestroyIcon(icon);
        }

        QIcon::setThemeName(savedTheme);
        QIcon::setThemeSearchPaths(savedPaths);
    }

    // A document without an icon of its own shows its type's theme icon:
    // the type's own name first, the generic one of its kind after it.
    void documentTypes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<QString>("theme");  // the one chosen; the icons lie in qorndocs
        // The theme holds both text-plain and text-x-generic. Blue means that the exact type was
        // tried before the generic one, which is yellow.
        QTest::newRow("text: its own icon") << "notes.txt" << QByteArray("hello\n") << 1 << qRgb(0, 0, 255)
                                            << "qorndocs";
        // The fixture has no icon for markdown itself, so the lookup goes on to text-x-generic and
        // finds yellow.
        QTest::newRow("markdown: the generic text icon") << "readme.md" << QByteArray("# Title\n") << 1
                                                          << qRgb(255, 255, 0) << "qorndocs";
        // The length is given because the data contains zero bytes, which would otherwise end the
        // string early. The .dat name says nothing about pictures, so red can come only from the
        // contents.
        QTest::newRow("JPEG by its bytes, whatever its name")
            << "photo.dat" << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00", 14) << 1
            << qRgb(255, 0, 0) << "qorndocs";
        // With a count of 0 no icon is returned and the colour is not compared, so its value here
        // does not matter.
        QTest::newRow("a type the theme has no icon for") << "tune.mp3" << QByteArray("ID3\x04\0\0\0\0\0\0", 10)
                                                          << 0 << QRgb(0) << "qorndocs";
        QTest::newRow("bytes of no known type") << "blob" << QByteArray("\x00\x01\x02\xfe\xff\x00", 6) << 0
                                                << QRgb(0) << "qorndocs";
        // A bare window manager names no theme, and hicolor has no file
        // types: the theme GTK programs fall back to is looked in last.
        QTest::newRow("no theme named: the last resort's icon") << "notes.txt" << QByteArray("hello\n") << 1
                                                                << qRgb(0, 0, 255) << "hicolor";
    }

    void documentTypes() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(QRgb, color);
        QFETCH(QString, theme);
        // Themes are read once for each list of folders.
        const QString themes = home_.root() + "/doctypes-" + theme;
        // In the hicolor row the icons are placed in the last-resort theme while hicolor is the
        // one selected. Finding blue then proves that the search went beyond the selected theme.
        const QString iconsTheme = theme == "hicolor" ? detail::kLastResortTheme : QString("qorndocs");
        qorn_test::WriteFile(themes + "/" + iconsTheme + "/index.theme",
                             "[Icon Theme]\nName=Docs\nDirectories=32x32/mimetypes\n\n"
                             "[32x32/mimetypes]\nSize=32\nType=Fixed\n");
        // One colour for each icon name, so the pixel read back tells which name the lookup
        // settled on.
        const std::pair<const char*, QColor> icons[] = {
            {"text-plain", Qt::blue}, {"text-x-generic", Qt::yellow}, {"image-jpeg", Qt::red}};
        for (const auto& [icon, fill] : icons)
            qorn_test::WriteFile(themes + "/" + iconsTheme + "/32x32/mimetypes/" + icon + ".png",
                                 Encoded(Opaque(fill, 32, 32), "PNG"));
        const QStringList savedPaths = QIcon::themeSearchPaths();
        const QString savedTheme = QIcon::themeName();
        QIcon::setThemeSearchPaths({themes});
        QIcon::setThemeName(theme);

        const QByteArray file = Write("documents/" + name, bytes).toUtf8();
        QCOMPARE(ExtractIconCount(nullptr, file), count);
        HICON icon = ExtractIcon(nullptr, file, 0);
        QCOMPARE(bool(icon), count == 1);
        if (icon) {
            QCOMPARE(ColorNear(icon, 0.5, 0.5) | 0xFF000000u, color);
            DestroyIcon(icon);
        }
        // A document has at most one icon, so index 1 is null in every row, including those whose
        // count is 0.
        QVERIFY(!ExtractIcon(nullptr, file, 1));

        QIcon::setThemeName(savedTheme);
        QIcon::setThemeSearchPaths(savedPaths);
    }

    void ownFile_data() {
        // Every spelling must reach the same built-in icons: case, the .exe ending and a Windows
        // directory make no difference.
        QTest::addColumn<QString>("name");
        QTest::newRow("real path") << QCoreApplication::applicationFilePath();
        QTest::newRow("qorn") << "qorn";
        QTest::newRow("Qorn.exe") << "Qorn.exe";
        QTest::newRow("qorn.exe") << "qorn.exe";
        QTest::newRow("a Windows path to it") << "D:\\TOOLS\\QORN.EXE";
    }

    // The built-in icons: the group icon, the empty window, and fourteen
    // more for the kinds of program a group holds.
    void ownFile() {
        QFETCH(QString, name);
        const QByteArray file = name.toUtf8();
        QCOMPARE(ExtractIconCount(nullptr, file), 16);
        for (int i = 0; i < 16; ++i) {
            HICON icon = ExtractIcon(nullptr, file, i);
            QVERIFY2(icon, qPrintable(QString::number(i)));
            QVERIFY(icon->ImageOfSize(32, 32));
            // Besides the 32 pixel image, each built-in icon must hold a larger one.
            QVERIFY(icon->Largest()->color.width() > 32);
            DestroyIcon(icon);
        }
        // Valid indexes run from 0 to 15, so 16 is the first one past the end. On Windows an index
        // of -1 asks for the number of icons, so the negative case tested here is -2.
        QVERIFY(!ExtractIcon(nullptr, file, 16));
        QVERIFY(!ExtractIcon(nullptr, file, -2));
    }

    // The drawings rendered when the program was built are every drawing of
    // the program's file, pixel for pixel as rendering the SVG now gives
    // them, at every size.
    void builtInDrawingsAreTheirSvgsRendered() {
        // The same number that ownFile counts. Adding a drawing means changing both tests.
        QCOMPARE(detail::BuiltInDrawings().size(), std::size_t{16});
        for (const detail::BuiltInDrawing& drawing : detail::BuiltInDrawings()) {
            const QString path = QString::fromLatin1(drawing.path);
            QVERIFY2(QFile::exists(path), drawing.path);
            // The first set comes from the images stored at build time, the second from rendering
            // the SVG now. A difference means that the stored images no longer match their source.
            const std::vector<IconImage> built = detail::LoadBuiltInIcon(path);
            const std::vector<IconImage> now = detail::RenderBuiltInIcon(path);
            // Checked before the loop, which uses the same index for both lists and would run past
            // the end of a shorter second one.
            QCOMPARE(built.size(), now.size());
            for (std::size_t i = 0; i < built.size(); ++i) {
                QVERIFY2(built[i].color == now[i].color, drawing.path);
                QVERIFY2(built[i].mask == now[i].mask, drawing.path);
            }
        }
    }

    // A file called qorn in the working directory (a build tree has one)
    // does not stand in for the program.
    void bareNamesIgnoreTheWorkingDirectory() {
        // The contents are plain text, so if this file were opened in place of the program, the
        // count could not be 16.
        Write("cwd/qorn", "not the program");
        const QString saved = QDir::currentPath();
        QDir::setCurrent(home_.root() + "/files/cwd");
        const int count = ExtractIconCount(nullptr, "qorn");
        // The folder is restored before the count is checked. A failing QCOMPARE leaves the
        // function at once and would strand the later tests in this directory.
        QDir::setCurrent(saved);
        QCOMPARE(count, 16);
    }

    void loadIconIsShared() {
        // Taken as a baseline. Loading shared icons must leave it unchanged, and only the copy
        // below may raise it, by one.
        const int live = LiveIconCount();
        HICON group = LoadIcon(nullptr, 1);
        QVERIFY(group);
        QCOMPARE(LoadIcon(nullptr, 1), group);
        QVERIFY(LoadIcon(nullptr, 2));
        QVERIFY(LoadIcon(nullptr, IDI_APPLICATION));
        QVERIFY(!LoadIcon(nullptr, 999));
        QCOMPARE(LiveIconCount(), live);
        // Freeing a record that holds the group icon must not free it.
        QCOMPARE(DestroyIcon(group), TRUE);
        QVERIFY(IsIcon(group));
        // A copy is an icon of its own even when its source is shared: it has another handle, is
        // counted as live and really goes away when destroyed.
        HICON copy = CopyIcon(group);
        QVERIFY(copy && copy != group);
        QCOMPARE(LiveIconCount(), live + 1);
        QCOMPARE(DestroyIcon(copy), TRUE);
        QCOMPARE(LiveIconCount(), live);
    }

    void destroyTwiceIsRefused() {
        HICON icon = CreateIconFromImage(Opaque(Qt::red, 32, 32));
        // Made while the original is alive. Its pixel is read after the original is destroyed,
        // which shows that the copy does not depend on it.
        HICON copy = CopyIcon(icon);
        QCOMPARE(DestroyIcon(icon), TRUE);
        QCOMPARE(DestroyIcon(icon), FALSE);
        QVERIFY(!CopyIcon(icon));
        QCOMPARE(copy->images.front().color.pixel(3, 3), qRgb(255, 0, 0));
        QCOMPARE(DestroyIcon(copy), TRUE);
        // The count covers the whole process and leaves out shared icons, so an icon that an
        // earlier test forgot to destroy would also fail here.
        QCOMPARE(LiveIconCount(), 0);
    }

    void createFromImagesChecksMasks() {
        IconImage good{Opaque(Qt::red, 16, 16), QImage(16, 16, QImage::Format_Mono)};
        // A new QImage has uninitialised pixels, so the mask is cleared to give it a defined
        // value.
        good.mask.fill(0);
        IconImage mismatched{Opaque(Qt::red, 16, 16), QImage(8, 8, QImage::Format_Mono)};
        QVERIFY(!CreateIconFromImages({}));
        // One bad image rejects the whole set, even though a good one comes first: its mask is 8
        // by 8 for a 16 by 16 picture. Creating an icon from the good image alone then shows that
        // it was not the cause.
        QVERIFY(!CreateIconFromImages({good, mismatched}));
        HICON icon = CreateIconFromImages({good});
        QVERIFY(icon);
        DestroyIcon(icon);
    }
};

QTEST_MAIN(ExtractIconTest)
#include "extract_icon_test.moc"
