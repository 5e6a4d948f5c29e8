// Theme icons are found by the freedesktop rules: the current theme, then
// the themes it inherits, then hicolor; within a theme the folder of the
// drawn size, else the nearest size, scaled to the drawn size.
#include <QIcon>
#include <QtTest>

#include "platform/icons/icon_sources.h"
#include "platform/icons/icons.h"
#include "tests/platform/icons/icon_fixtures.h"
#include "tests/support/test_env.h"

using namespace platform;
using namespace platform::detail;

namespace {

QRgb Centre(const std::vector<IconImage>& images) {
    const QImage& c = images.at(0).color;
    return c.pixel(c.width() / 2, c.height() / 2) | 0xFF000000u;
}

}  // namespace

class IconThemeTest : public QObject {
    Q_OBJECT

private:
    qorn_test::ScopedXdgHome home_;
    QString user_, system_;

    void Index(const QString& root, const QByteArray& inherits, const QByteArray& dirs) {
        QByteArray text = "[Icon Theme]\nName=T\n" + inherits + "Directories=";
        QByteArray groups;
        for (const QByteArray& d : dirs.split(',')) {
            const QList<QByteArray> parts = d.split(':');  // name:size:type
            text += parts[0] + ",";
            groups += "\n[" + parts[0] + "]\nSize=" + parts[1] + "\nType=" + parts[2] + "\n";
            if (parts[2] == "Scalable") groups += "MinSize=8\nMaxSize=512\n";
        }
        qorn_test::WriteFile(root + "/index.theme", text + "\n" + groups);
    }

private slots:
    void initTestCase() {
        // Two search paths, as a user's data home and the system's.
        user_ = home_.root() + "/user";
        system_ = home_.root() + "/system";
        Index(system_ + "/child", "Inherits=parent\n", "24x24/apps:24:Fixed,36x36/apps:36:Fixed");
        Index(system_ + "/parent", "", "32x32/apps:32:Fixed,scalable/apps:48:Scalable");
        Index(system_ + "/hicolor", "", "32x32/apps:32:Threshold,256x256/apps:256:Fixed");
        // The child's icon at 24 and 36: the 36 is nearer 32 and is scaled.
        qorn_test::WriteFile(system_ + "/child/24x24/apps/near.png", icon_fixtures::FilledPng(qRgb(255, 0, 0), 24));
        qorn_test::WriteFile(user_ + "/child/36x36/apps/near.png", icon_fixtures::FilledPng(qRgb(0, 255, 0), 36));
        // The parent has it at 32, hicolor at 256.
        qorn_test::WriteFile(system_ + "/parent/32x32/apps/inherited.png", icon_fixtures::FilledPng(qRgb(0, 0, 255), 32));
        qorn_test::WriteFile(system_ + "/hicolor/256x256/apps/inherited.png", icon_fixtures::FilledPng(qRgb(9, 9, 9), 256));
        qorn_test::WriteFile(system_ + "/parent/scalable/apps/vector.svg",
                             "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                             "<rect width='48' height='48' fill='#ff00ff'/></svg>");
        // Only hicolor, the last resort, has this one, and only at 256.
        qorn_test::WriteFile(system_ + "/hicolor/256x256/apps/last.png", icon_fixtures::FilledPng(qRgb(0, 255, 255), 256));
        QIcon::setThemeSearchPaths({user_, system_});
        QIcon::setThemeName("child");
    }

    void lookups_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRgb>("color");
        QTest::newRow("nearest size, in another search path") << "near" << qRgb(0, 255, 0);
        QTest::newRow("from the inherited theme before hicolor") << "inherited" << qRgb(0, 0, 255);
        QTest::newRow("scalable") << "vector" << qRgb(255, 0, 255);
        QTest::newRow("hicolor last") << "last" << qRgb(0, 255, 255);
    }

    void lookups() {
        QFETCH(QString, name);
        QFETCH(QRgb, color);
        const std::vector<IconImage> images = LoadThemeIcon(name);
        QCOMPARE(images.size(), std::size_t{1});
        QCOMPARE(images[0].color.width(), DrawnIconSide());
        QCOMPARE(Centre(images), color);
    }

    void missingNamesAndThemes() {
        QVERIFY(LoadThemeIcon("no-such-icon").empty());
        QIcon::setThemeName("no-such-theme");
        // hicolor still answers.
        QCOMPARE(Centre(LoadThemeIcon("last")), qRgb(0, 255, 255));
        QVERIFY(LoadThemeIcon("near").empty());
        QIcon::setThemeName("child");
        QCOMPARE(Centre(LoadThemeIcon("near")), qRgb(0, 255, 0));
    }
};

QTEST_MAIN(IconThemeTest)
#include "icon_theme_test.moc"
