// The item record: item strings, icon look-up with its fallbacks, and the
// ownership of strings and icons across clones, frees and replacements.
#include <QtTest>

#include "items/record/program_item.h"
#include "items/record/program_item_test_hooks.h"
#include "platform/icons/icons.h"
#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;

namespace {

// Gives a null image for a missing or empty icon. The image shares its pixels by reference count,
// so it stays valid after the icon is destroyed.
QImage ImageOf(HICON icon) {
    if (!icon || !icon->Largest())
        return {};
    return icon->Largest()->color;
}

// The program's own icon at this index, as a picture to compare with. It frees the icon it
// extracts, so it leaves LiveIconCount as it was.
QImage OwnIcon(int index) {
    HICON icon = ExtractIcon(GetInstance(), kProgramFileName, index);
    QImage image = ImageOf(icon);
    DestroyIcon(icon);
    return image;
}

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

class ProgramItemTest : public QObject {
    Q_OBJECT

    QString png_;
    std::unique_ptr<qorn_test::ScopedXdgHome> home_;

private slots:
    // The scoped home must exist before the picture is saved, since red.png is written inside it.
    // The plain red square gives the fallback cases an icon unlike the program's own.
    void initTestCase() {
        g.instance = GetInstance();
        home_ = std::make_unique<qorn_test::ScopedXdgHome>();
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        png_ = home_->root() + "/red.png";
        QVERIFY(red.save(png_));
        WNDCLASS wc;
        wc.lpfnWndProc = PlainProc;
        // Room for one pointer at offset 0, where cloneIsIndependent stores the item record and
        // from where the record functions find it by window.
        wc.cbWndExtra = sizeof(void*);
        wc.lpszClassName = "RecordHolder";
        QVERIFY(RegisterClass(&wc));
    }

    void emptyTextIsAbsent() {
        QVERIFY(!MakeItemString(""));
        QCOMPARE(*MakeItemString("x"), std::string("x"));
        ProgramItem item;
        // Thirty digits and five letters: the description stops at 30 characters and EXTRA is
        // dropped.
        SetItemDesc(&item, "123456789012345678901234567890EXTRA");
        QCOMPARE(QString::fromUtf8(item.szDesc), QStringLiteral("123456789012345678901234567890"));
        // Thirty characters, not thirty bytes, and no character split.
        SetItemDesc(&item, std::string(29, 'a') + "éé");
        // The input is 31 characters in 33 bytes. What is kept is 30 characters in 31 bytes; a cut
        // at 30 bytes would have left half of the first accented letter.
        QCOMPARE(QString::fromUtf8(item.szDesc), QString(29, 'a') + "é");
    }

    // The order shown by the rows: the icon module first, with icon 0 for an index out of range,
    // then the file itself, and last the program's own icon 1.
    void iconFallbacks_data() {
        QTest::addColumn<QString>("module");    // "" absent, "own" the program's file
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("filespec");  // "" absent, "png" a picture
        QTest::addColumn<QString>("expected");  // "own0", "own1", "png"
        QTest::newRow("index past the end gives icon 0") << "own" << 999 << "" << "own0";
        QTest::newRow("index -1 gives icon 0") << "own" << -1 << "" << "own0";
        QTest::newRow("index in range") << "own" << 1 << "" << "own1";
        QTest::newRow("missing module: the file's icon") << "/no/such.ico" << 0 << "png" << "png";
        // This row needs a module that can be read but holds no icon, unlike the row before, where
        // the file does not exist.
        QTest::newRow("module without icons: the file's icon") << "/etc/hostname" << 0 << "png" << "png";
        QTest::newRow("nothing anywhere: own icon 1") << "/no/such.ico" << 0 << "/no/such.exe" << "own1";
        QTest::newRow("both absent: own icon 1") << "" << 0 << "" << "own1";
    }

    void iconFallbacks() {
        QFETCH(QString, module);
        QFETCH(int, index);
        QFETCH(QString, filespec);
        QFETCH(QString, expected);
        // The table's words become item strings here: an empty cell is absent, and "own" stands
        // for the program's file name.
        ItemString mod = module.isEmpty() ? std::nullopt
                                          : MakeItemString(module == "own" ? kProgramFileName : module.toStdString());
        ItemString file = filespec.isEmpty() ? std::nullopt
                                             : MakeItemString(filespec == "png" ? png_.toStdString() : filespec.toStdString());
        // Counted before either icon is made. In a picture row two are then live, the resolved one
        // and the one to compare with, and one remains after DestroyIcon, hence the allowance of
        // one below.
        int before = LiveIconCount();
        HICON icon = ResolveItemIcon(mod, index, file);
        QVERIFY(icon);
        QImage want = expected == "png" ? ImageOf(ExtractIcon(GetInstance(), png_.toUtf8().constData(), 0))
                                        : OwnIcon(expected == "own0" ? 0 : 1);
        // Both sides are brought to one format, because images that differ in format do not
        // compare equal even when they look the same.
        QImage got = ImageOf(icon).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(got.size(), want.size());
        QVERIFY(got == want.convertToFormat(QImage::Format_ARGB32));
        DestroyIcon(icon);
        QVERIFY(LiveIconCount() <= before + 1);  // the comparison icon of a picture may still live
    }

    void cloneIsIndependent() {
        HWND holder = CreateWindow("RecordHolder", "", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), nullptr, GetInstance(), nullptr);
        QVERIFY(holder);
        HITEM source = NewProgramItem(holder);
        QVERIFY(source);
        SetItemDesc(source, "Editor");
        source->szFilespec = MakeItemString("/usr/bin/editor");
        source->szCmdArg = MakeItemString("--new");
        // The index and the minimized flag differ from zero so that a field left out of the clone
        // would show. The icon itself is resolved with index 0.
        source->nIconIndex = 2;
        source->bRunMinimized = 1;
        source->hIcon = ResolveItemIcon(source->szIconModule, 0, source->szFilespec);
        // CloneProgramItem is given only the window, so the record must be in its slot before the
        // call.
        SetWindowLongPtr(holder, 0, reinterpret_cast<std::intptr_t>(source));

        HITEM copy = CloneProgramItem(holder);
        QVERIFY(copy);
        QVERIFY(copy != source);
        // Each record needs an icon handle of its own, as freeing a record destroys its icon; a
        // shared one would be destroyed twice.
        QVERIFY(copy->hIcon && copy->hIcon != source->hIcon);
        QCOMPARE(QString::fromUtf8(copy->szDesc), QStringLiteral("Editor"));
        QCOMPARE(*copy->szCmdArg, std::string("--new"));
        QCOMPARE(copy->nIconIndex, 2);
        QCOMPARE(copy->bRunMinimized, 1);
        QVERIFY(!copy->hDragCursor);

        SetItemDesc(copy, "Changed");
        copy->szCmdArg = std::nullopt;
        QCOMPARE(QString::fromUtf8(source->szDesc), QStringLiteral("Editor"));
        QCOMPARE(*source->szCmdArg, std::string("--new"));
        HICON sourceIcon = source->hIcon;
        // Frees the copy with its icon while the source stays in use, so anything still shared
        // between them would show in the next check.
        FreeProgramItem(copy);
        QVERIFY(sourceIcon->Largest());  // still alive, still drawable

        // Replacing frees the old record and shows the new caption as is.
        int icons = LiveIconCount();
        // From here source is about to be freed by the replacement, so its pointer must not be
        // used after ReplaceItemRecord.
        HITEM replacement = NewProgramItem(holder);
        replacement->hIcon = ResolveItemIcon(std::nullopt, 0, std::nullopt);
        ReplaceItemRecord(holder, replacement);
        QCOMPARE(ItemOfWindow(holder), replacement);
        // The new record was given no description, so the window's caption becomes empty instead
        // of keeping the old one.
        QCOMPARE(QString::fromStdString(GetWindowTextString(holder)), QString());
        QCOMPARE(LiveIconCount(), icons);  // one icon freed with the old record, one made
        // The window's procedure does not free records, so this is done by hand, and before
        // DestroyWindow, while the slot can still be read.
        FreeProgramItem(ItemOfWindow(holder));
        DestroyWindow(holder);
    }

    void outOfMemory() {
        // Static, so that the hook can count without capturing anything.
        static int boxes = 0;
        SetMessageBoxHook([](HWND, const char* text, const char* caption, UINT type) {
            // The mask keeps only the icon bits of the type, so the choice of buttons does not
            // matter to the count.
            if (QByteArray(text) == "Out of Memory" && QByteArray(caption) == "Quorlane" && (type & 0xF0) == MB_ICONEXCLAMATION)
                ++boxes;
            return IDOK;
        });
        // Makes the very next item allocation fail: the call below must return null and show the
        // box exactly once.
        FailItemAllocationAfter(1);
        QVERIFY(!NewProgramItem(HWND()));
        QCOMPARE(boxes, 1);
        SetMessageBoxHook(nullptr);
    }
};

QORN_TEST_MAIN(ProgramItemTest)
#include "program_item_test.moc"
