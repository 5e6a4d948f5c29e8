// The first start of a group leaves the drawn-icon cache whole, also when
// the programs, their desktop entries and their icons were written moments
// before (a package just installed): the next start then opens no icon file.
// The real program runs on real files; the cache it left is read back here
// as the next start reads it.
#include <sys/stat.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

#include "platform/icons/drawn_icon_cache.h"
#include "platform/icons/file_stamp.h"
#include "tests/platform/icons/icon_fixtures.h"
#include "tests/support/test_env.h"

using namespace platform;
using namespace platform::detail;

namespace {

constexpr int kItems = 6;

QRgb ItemColor(int i) { return qRgb(40 * i, 255 - 40 * i, 100); }

}  // namespace

class FirstStartCacheTest : public QObject {
    Q_OBJECT

private:
    qorn_test::ScopedXdgHome home_;

private slots:
    void firstStartStoresEveryItemsIcon() {
        const QString root = home_.root();
        const QString theme = home_.dataHome() + "/icons/hicolor";
        qorn_test::WriteFile(theme + "/index.theme",
                             "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
                             "[32x32/apps]\nSize=32\nType=Fixed\n");
        // Half the items name the program, which the desktop knows by its
        // entry; half name the entry itself.
        QStringList files;
        QByteArray group = "[Group]\nszDesc=First\nnItem=" + QByteArray::number(kItems) + "\n";
        for (int i = 0; i < kItems; ++i) {
            const QString id = QString::number(i);
            const QString program = qorn_test::WriteFile(root + "/bin/first-tool" + id, "#!/bin/sh\nexit 0\n");
            ::chmod(QFile::encodeName(program).constData(), 0755);
            const QString entry = qorn_test::WriteFile(
                home_.dataHome() + "/applications/first-tool" + id + ".desktop",
                ("[Desktop Entry]\nType=Application\nName=Tool " + id + "\nExec=" + program + "\nIcon=first-icon" + id +
                 "\n")
                    .toUtf8());
            qorn_test::WriteFile(theme + "/32x32/apps/first-icon" + id + ".png",
                                 icon_fixtures::FilledPng(ItemColor(i), 32));
            files << (i % 2 ? entry : program);
            group += id.toUtf8() + "=Item" + id.toUtf8() + "\n";
        }
        for (int i = 0; i < kItems; ++i)
            group += "\n[Item" + QByteArray::number(i) + "]\nszDesc=Tool " + QByteArray::number(i) +
                     "\nszFilespec=" + files[i].toUtf8() + "\nnIconIndex=0\n";
        const QString groupFile = qorn_test::WriteFile(root + "/groups/first.qrn", group);

        QProcess qorn;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QORN_REPORT_FIRST_PAINT", "1");
        qorn.setProcessEnvironment(env);
        qorn.start(qorn_test::BinaryDir() + "/qorn", {groupFile});
        QVERIFY2(qorn.waitForStarted(), qPrintable(qorn.errorString()));
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += qorn.readAllStandardOutput()).contains("painted"), 30000);
        // As a user's session ends it: the cache is written on the way out.
        qorn.terminate();
        QVERIFY(qorn.waitForFinished(30000));
        QCOMPARE(qorn.exitStatus(), QProcess::NormalExit);
        QCOMPARE(qorn.exitCode(), 0);

        QVERIFY(QFile::exists(root + "/cache/quorlane/drawn-icons"));
        for (int i = 0; i < kItems; ++i) {
            const std::optional<std::vector<IconImage>> hit = DrawnIcons().Find(files[i], *StampOf(files[i]));
            QVERIFY2(hit && !hit->empty(), qPrintable(files[i]));
            const QImage& color = hit->front().color;
            QCOMPARE(color.pixel(color.width() / 2, color.height() / 2) | 0xFF000000u, ItemColor(i));
        }
    }
};

// The desktop's icon theme is found on a display only (the offscreen
// platform knows none), and this process must see the theme as the program
// does to read the cache it left.
int main(int argc, char** argv) {
    const bool display = qEnvironmentVariableIsSet("DISPLAY");
    if (display) qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    FirstStartCacheTest test;
    return display ? QTest::qExec(&test, argc, argv) : 0;
}
#include "first_start_cache_test.moc"
