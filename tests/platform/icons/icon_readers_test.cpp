// The .ico, PE and NE readers: good files give the right count and images,
// broken ones give no icons and never a crash.
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/icons/icon_sources.h"
#include "platform/icons/icons.h"
#include "tests/platform/icons/icon_fixtures.h"
#include "tests/support/test_env.h"

using namespace platform;
using namespace icon_fixtures;

// Builds icon files in memory and checks what the readers make of them. The tests for good and
// broken files write a row's bytes into a shared temporary directory, go through ExtractIcon and
// ExtractIconCount as a caller would, and use LiveIconCount to show that no handle is left over.
// The pixel and damage tests skip the disk and hand the bytes to the detail functions. A slot
// whose name ends in _data fills the rows that the slot of the same name fetches.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The span points into b and owns nothing, so b has to outlive whatever reads it.
std::span<const std::uint8_t> Bytes(const QByteArray& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// A null handle gives an empty list, which is what the row past the last group expects.
QList<int> SizesOf(HICON icon) {
    QList<int> sizes;
    if (icon)
        for (const IconImage& image : icon->images) sizes.append(image.color.width());
    return sizes;
}

QByteArray QuadrantIco() {
    return IcoFile({DibIconImage(16, 4), DibIconImage(32, 8), PngBytes(AlphaImage(48))}, {16, 32, 48});
}

// Two group icons: group 1 with a 16 and a 32 image, group 2 with one
// 32-bit 32 image.
ResourceMap TwoGroups() {
    ResourceMap r;
    // The outer key is the resource type, 3 for a single image and 14 for a group directory; the
    // inner key is the resource id.
    r[3][1] = DibIconImage(16, 4);
    r[3][2] = DibIconImage(32, 8);
    r[3][3] = AlphaDibIconImage(32);
    r[14][1] = GroupDirectory({1, 2}, {16, 32});
    // The id is 7, yet the tests reach this group as index 1: an index counts groups and is not an
    // id.
    r[14][7] = GroupDirectory({3}, {32});
    return r;
}

}  // namespace

class IconReadersTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString Write(const QString& name, const QByteArray& bytes) {
        return qorn_test::WriteFile(dir_.filePath(name), bytes);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Damaged PNGs are expected here; libpng's complaints about them are
        // noise.
        QLoggingCategory::setFilterRules("qt.gui.imageio=false");
    }

    void goodFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("ico 16/32/48 with a PNG") << QuadrantIco() << "a.ico" << 1 << 0 << QList<int>{16, 32, 48};
        for (int bpp : {1, 4, 8, 24, 32})
            QTest::addRow("ico %d bpp", bpp) << IcoFile({DibIconImage(32, bpp)}, {32}) << "b.ico" << 1 << 0
                                             << QList<int>{32};
        // The result must equal that of a.ico, so the name's ending may not decide how the bytes
        // are read.
        QTest::newRow("ico named .png") << QuadrantIco() << "c.png" << 1 << 0 << QList<int>{16, 32, 48};
        QTest::newRow("pe group 0") << TinyPe(TwoGroups()) << "m.dll" << 2 << 0 << QList<int>{16, 32};
        QTest::newRow("pe group 1") << TinyPe(TwoGroups()) << "m.dll" << 2 << 1 << QList<int>{32};
        QTest::newRow("pe past the last group") << TinyPe(TwoGroups()) << "m.dll" << 2 << 2 << QList<int>{};
        QTest::newRow("ne group 1") << TinyNe(TwoGroups()) << "m.icl" << 2 << 1 << QList<int>{32};
        ResourceMap dangling = TwoGroups();
        // No image has id 42, so this group adds nothing and the count stays 2 instead of 3.
        dangling[14][9] = GroupDirectory({42}, {32});
        QTest::newRow("pe group naming no image is no icon") << TinyPe(dangling) << "d.exe" << 2 << 0
                                                             << QList<int>{16, 32};
        ResourceMap undecodable = TwoGroups();
        undecodable[3][5] = QByteArray(64, '\x5a');
        undecodable[14][9] = GroupDirectory({5}, {32});
        QTest::newRow("pe group whose image does not decode is no icon") << TinyPe(undecodable) << "u.exe" << 2
                                                                         << 1 << QList<int>{32};
    }

    void goodFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QList<int>, sizes);
        const QByteArray path = Write(name, bytes).toUtf8();
        // Index -1 asks for the number of icons, which comes back in place of a handle. It is
        // compared as an integer and must not be passed to DestroyIcon.
        QCOMPARE(reinterpret_cast<std::intptr_t>(ExtractIcon(nullptr, path, -1)), std::intptr_t{count});
        QCOMPARE(ExtractIconCount(nullptr, path), count);
        HICON icon = ExtractIcon(nullptr, path, index);
        QCOMPARE(SizesOf(icon), sizes);
        // The handle is null in the row past the last group, so this call must also accept null.
        DestroyIcon(icon);
        QCOMPARE(LiveIconCount(), 0);
    }

    // Every pixel kind of the quadrant pattern, in every depth: the colour,
    // the mask and the alpha the drawing code relies on.
    void pixels_data() {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("mono");
        QTest::addColumn<bool>("alpha");
        for (int bpp : {1, 4, 8, 24, 32})
            QTest::addRow("dib %d bpp", bpp) << DibIconImage(32, bpp) << (bpp == 1) << false;
        QTest::newRow("dib 32 bpp with alpha") << AlphaDibIconImage(32) << false << true;
        QTest::newRow("png") << PngBytes(AlphaImage(32)) << false << true;
    }

    void pixels() {
        QFETCH(QByteArray, image);
        QFETCH(bool, mono);
        QFETCH(bool, alpha);
        const std::optional<IconImage> decoded = detail::DecodeIconResource(Bytes(image));
        QVERIFY(decoded);
        QCOMPARE(decoded->color.size(), QSize(32, 32));
        struct Probe {
            int x, y;
        };
        // One probe for each quadrant: the halves meet at 16, so 4 and 28 lie well inside their
        // quarter.
        for (Probe p : {Probe{4, 4}, Probe{28, 4}, Probe{4, 28}, Probe{28, 28}}) {
            const Px kind = PixelAt(p.x, p.y, 32, mono);
            const QRgb c = decoded->color.pixel(p.x, p.y);
            // Index 1 in the mask means the pixel is masked out, index 0 that the colour is drawn.
            const bool masked = decoded->mask.pixelIndex(p.x, p.y) == 1;
            if (kind == Px::Transparent) {
                QVERIFY(masked);
                QCOMPARE(qAlpha(c), 0);
            } else if (kind == Px::Inverting && alpha) {
                // Half-transparent green: masked, its alpha kept for smooth
                // drawing.
                QVERIFY(masked);
                QCOMPARE(qAlpha(c), 100);
                QCOMPARE(qGreen(c), 255);
            } else if (kind == Px::Inverting) {
                QVERIFY(masked);
                QCOMPARE(c, qRgba(255, 255, 255, 255));
            } else {
                QVERIFY(!masked);
                QCOMPARE(c, ColorOf(kind) | 0xFF000000u);
            }
        }
    }

    void brokenFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QByteArray zeros;
        QTest::newRow("zero bytes") << zeros << "empty.ico";
        QByteArray random(4096, '\0');
        // A fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
        QRandomGenerator rng(7);
        for (char& c : random) c = char(rng.bounded(256));
        QTest::newRow("random bytes") << random << "random.ico";
        // The DOS signature in front lets the noise pass for the start of a module.
        QTest::newRow("random bytes after MZ") << QByteArray("MZ") + random << "random.exe";
        QTest::newRow("text") << QByteArray("just some words\n") << "notes.txt";

        const QByteArray ico = IcoFile({DibIconImage(32, 8)}, {32});
        QByteArray badOffset = ico;
        // The file header takes 6 bytes and the image offset sits 12 bytes into the 16-byte
        // directory entry, so this changes bytes 18 to 21.
        Set32(badOffset, 6 + 12, 0x7FFFFFF0u);
        QTest::newRow("ico image offset past the end") << badOffset << "offset.ico";
        QByteArray hugeSize = ico;
        Set32(hugeSize, 6 + 8, 0xFFFFFFFFu);
        QTest::newRow("ico image size of 4 GB") << hugeSize << "size.ico";
        QByteArray manyImages = ico;
        // The count is the word at byte 4. So many entries would need 6 + 65535 * 16 = 1048566
        // bytes, far more than the file has.
        Set16(manyImages, 4, 65535);
        QTest::newRow("ico claiming 65535 images") << manyImages << "many.ico";
        QByteArray hugeDib = ico;
        // The single image starts at 6 + 16 = 22, with its width 4 bytes in and its height 8. The
        // width becomes 2^30 and the height, as a signed number, -2^31, so their product overflows
        // 32 bits.
        Set32(hugeDib, 22 + 4, 0x40000000u);
        Set32(hugeDib, 22 + 8, 0x80000000u);
        QTest::newRow("ico dib of 2^30 pixels") << hugeDib << "dib.ico";
        // The directory entry still gives the full length, so the image claims 100 bytes more than
        // the file holds.
        QTest::newRow("ico cut in the rows") << ico.left(ico.size() - 100) << "cut.ico";

        QByteArray pe = TinyPe(TwoGroups());
        QByteArray badRva = pe;
        // From the header at 0x40, 24 bytes of signature and file header precede the optional
        // header, where the resource directory's address lies at 96 + 2 * 8 = 112.
        Set32(badRva, 0x40 + 24 + 112, 0x7FFFFFF0u);
        QTest::newRow("pe resource rva outside every section") << badRva << "rva.dll";
        // The root directory is at 0x200; its header takes 16 bytes and an entry's target is 4
        // bytes in. The high bit marks a subdirectory and the remaining bits give offset 0, the
        // root, so a walk without a limit would not end.
        QByteArray loop = pe;
        // The first type entry points back at the root directory.
        Set32(loop, 0x200 + 16 + 4, 0x80000000u);
        QTest::newRow("pe directory pointing at itself") << loop << "loop.dll";
        QByteArray lfanew = pe;
        Set32(lfanew, 0x3C, 0xFFFFFFF0u);
        QTest::newRow("pe header offset past the end") << lfanew << "lfanew.dll";
        QByteArray ne = TinyNe(TwoGroups());
        QByteArray shift = ne;
        // The resource table starts with the shift that scales its offsets. A shift by 40 is
        // undefined for a 32-bit value.
        Set16(shift, 0x80, 40);
        QTest::newRow("ne alignment shift of 40") << shift << "shift.icl";
        // This leaves 8 bytes of the table: the shift word and 6 of the 8 bytes that open the
        // first type block.
        QTest::newRow("ne cut in the table") << ne.left(0x88) << "cut.icl";
    }

    // The one group names an image that does not decode: no icon to count.
    void moduleWithoutADecodableIcon() {
        ResourceMap r;
        r[3][1] = QByteArray(64, '\x5a');
        r[14][1] = GroupDirectory({1}, {32});
        const QByteArray path = Write("garbage-icon.dll", TinyPe(r)).toUtf8();
        QCOMPARE(reinterpret_cast<std::intptr_t>(ExtractIcon(nullptr, path, -1)), std::intptr_t{0});
        QVERIFY(!ExtractIcon(nullptr, path, 0));
    }

    void brokenFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        const QByteArray path = Write(name, bytes).toUtf8();
        QCOMPARE(ExtractIconCount(nullptr, path), 0);
        QVERIFY(!ExtractIcon(nullptr, path, 0));
        QCOMPARE(LiveIconCount(), 0);
    }

    void twentyMegabytes() {
        // The header offset at 0x3C is zero and so leads back to the MZ, which is neither a PE nor
        // an NE signature.
        QByteArray big(20 * 1024 * 1024, '\0');
        big[0] = 'M';
        big[1] = 'Z';
        const QByteArray path = Write("big.exe", big).toUtf8();
        QCOMPARE(ExtractIconCount(nullptr, path), 0);
        QVERIFY(!ExtractIcon(nullptr, path, 0));
    }

    // Every prefix of a good file, and good files with bytes overwritten at
    // random, must read without touching a byte outside the file (the
    // sanitizer build catches any that does).
    void damagedFilesNeverCrash_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ico") << QuadrantIco();
        QTest::newRow("pe") << TinyPe(TwoGroups());
        QTest::newRow("ne") << TinyNe(TwoGroups());
    }

    void damagedFilesNeverCrash() {
        QFETCH(QByteArray, bytes);
        // Both parsers get the same bytes whatever their format, so damage to an .ico also
        // exercises the module reader and the other way round.
        auto read = [](const QByteArray& b) {
            int images = 0;
            images += int(detail::ReadIcoFile(Bytes(b)).size());
            if (std::optional<detail::ModuleIcons> m = detail::ReadModuleIcons(Bytes(b)))
                for (int i = 0; i < int(m->groups.size()); ++i) images += int(detail::DecodeModuleGroup(*m, i).size());
            return images;
        };
        // The undamaged file must yield an image, or the loops below would prove nothing about the
        // decoding.
        QVERIFY(read(bytes) > 0);
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            QByteArray prefix(bytes.constData(), n);  // a copy of its own, so reads past it are caught
            read(prefix);
        }
        QRandomGenerator rng(1234);
        for (int round = 0; round < 3000; ++round) {
            // Damage starts from the good file in each round and does not add up: at most four
            // bytes differ.
            QByteArray damaged = bytes;
            for (int k = 0; k < 4; ++k) damaged[rng.bounded(int(damaged.size()))] = char(rng.bounded(256));
            read(damaged);
        }
    }

    void specialFilesHoldNoIcons() {
        QCOMPARE(ExtractIconCount(nullptr, dir_.path().toUtf8()), 0);
        // This device has no end, so a reader that went on to the end of the file would hang here.
        QCOMPARE(ExtractIconCount(nullptr, "/dev/zero"), 0);
        QCOMPARE(ExtractIconCount(nullptr, dir_.filePath("missing.ico").toUtf8()), 0);
        QCOMPARE(ExtractIconCount(nullptr, ""), 0);
        QCOMPARE(ExtractIconCount(nullptr, nullptr), 0);
    }
};

QTEST_MAIN(IconReadersTest)
#include "icon_readers_test.moc"
