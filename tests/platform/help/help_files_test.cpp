// The help files as shipped: every topic the manifest names is there, every
// link leads to a page (and anchor) inside the same help folder, and every
// page can be reached from the contents.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

#include "platform/help/help_file.h"
#include "tests/support/test_env.h"

using platform::detail::HelpFile;
using platform::detail::LoadHelpFile;

namespace {

// Checks the shipped help folders by reading their manifests and pages straight from the source
// tree. The folder and page lists come from the disk and feed the data functions, so a new folder
// or page is tested without changes here. LoadHelpFile() supplies the manifest for the topic
// checks, while the link checks pull hrefs, titles and anchors out of the HTML with regular
// expressions, so pages must keep to the forms these match.
QString HelpRoot() { return QString::fromUtf8(QORN_SOURCE_HELP_DIR); }

QStringList HelpFolders() {
    return QDir(HelpRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Finds only values in double quotes and returns them as written, with fragments kept and
// duplicates included.
QStringList Hrefs(const QString& html) {
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    for (auto it = href.globalMatch(html); it.hasNext();)
        result << it.next().captured(1);
    return result;
}

// The anchor is escaped so that its punctuation matches literally: the dot in a.b must not match
// any other character. Case counts, as it does in a fragment.
bool HasAnchor(const QString& html, const QString& anchor) {
    const QRegularExpression re(QStringLiteral("(id|name)\\s*=\\s*\"%1\"").arg(QRegularExpression::escape(anchor)));
    return re.match(html).hasMatch();
}

// Gives an empty string when the page has no title, which the callers turn into a failure.
QString Title(const QString& html) {
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    return title.match(html).captured(1).trimmed();
}

QString Read(const QString& path) { return QString::fromUtf8(qorn_test::ReadFile(path)); }

}  // namespace

class HelpFilesTest : public QObject {
    Q_OBJECT

private slots:
    // The other tests take their rows from the folders found, so a missing folder would merely
    // have no row there; only this test notices.
    void bothHelpFilesAreShipped() {
        const QStringList folders = HelpFolders();
        QVERIFY(folders.contains(QStringLiteral("qorn")));
        QVERIFY(folders.contains(QStringLiteral("winhelp")));
    }

    void manifestNamesExistingTitledPages_data() {
        QTest::addColumn<QString>("folder");
        for (const QString& folder : HelpFolders())
            QTest::newRow(qPrintable(folder)) << folder;
    }
    void manifestNamesExistingTitledPages() {
        QFETCH(QString, folder);
        const QString dir = QDir(HelpRoot()).filePath(folder);
        HelpFile file;
        QString error;
        QVERIFY2(LoadHelpFile(folder + QStringLiteral(".hlp"), dir, &file, &error), qPrintable(error));
        QVERIFY(!file.title.isEmpty());
        QVERIFY(QFileInfo::exists(QDir(dir).filePath(file.contents)));
        QSet<int> contexts;
        QSet<QString> files;
        for (const auto& topic : file.topics) {
            const QString path = QDir(dir).filePath(topic.file);
            QVERIFY2(QFileInfo::exists(path), qPrintable(topic.file));
            QVERIFY2(!files.contains(topic.file), qPrintable(topic.file + " listed twice"));
            files.insert(topic.file);
            // The search shows the manifest's title and the viewer the page's.
            QCOMPARE(Title(Read(path)), topic.title);
            QVERIFY2(!topic.keywords.isEmpty(), qPrintable(topic.file + " has no keywords"));
            // A negative context means that the topic has no number, and many topics may share
            // that. Real numbers must be unique, or a lookup by number would be ambiguous.
            if (topic.context >= 0) {
                QVERIFY2(!contexts.contains(topic.context), qPrintable(topic.file));
                contexts.insert(topic.context);
            }
        }
        // Every page but the contents is a topic, so the search reaches it.
        QDirIterator pages(dir, {QStringLiteral("*.html")}, QDir::Files);
        // The iterator does not enter subfolders, so this covers the pages directly in the help
        // folder.
        while (pages.hasNext()) {
            const QString name = QFileInfo(pages.next()).fileName();
            QVERIFY2(name == file.contents || files.contains(name), qPrintable(name + " is no topic"));
        }
    }

    void programHelpHasEveryContextNumber() {
        HelpFile file;
        QString error;
        QVERIFY(LoadHelpFile(QStringLiteral("Qorn.hlp"), QDir(HelpRoot()).filePath(QStringLiteral("qorn")),
                             &file, &error));
        // The list is kept by hand: a number missing from the manifest fails, while extra numbers
        // there go unnoticed.
        for (int context : {7, 9, 11, 12, 15, 16, 20, 21})
            QVERIFY2(file.FindContext(context), qPrintable(QString::number(context)));
    }

    void everyLinkResolves_data() {
        QTest::addColumn<QString>("page");
        QDirIterator it(HelpRoot(), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList pages;
        while (it.hasNext())
            pages << it.next();
        // QDirIterator promises no order; sorting keeps the rows the same from run to run.
        pages.sort();
        for (const QString& page : pages)
            QTest::newRow(qPrintable(QDir(HelpRoot()).relativeFilePath(page))) << page;
    }
    void everyLinkResolves() {
        QFETCH(QString, page);
        const QString html = Read(page);
        QVERIFY2(!Title(html).isEmpty(), "page has no title");
        // Link targets are compared with this folder for equality, so a link into a subfolder
        // fails just like one that leads out.
        const QString folder = QFileInfo(page).absolutePath();
        const QUrl base = QUrl::fromLocalFile(page);
        for (const QString& href : Hrefs(html)) {
            // A link that begins with two slashes and a host has no scheme and still counts as
            // relative, so the host is tested as well.
            const QUrl link(href);
            // The help works offline and stays within its own file.
            QVERIFY2(link.isRelative() && link.host().isEmpty(), qPrintable(href));
            // A bare fragment such as #top resolves to the page itself, so its anchor is looked up
            // there.
            const QUrl target = base.resolved(link);
            const QString path = target.toLocalFile();
            QVERIFY2(QFileInfo(path).absolutePath() == folder, qPrintable(href + " leaves its folder"));
            QVERIFY2(QFileInfo::exists(path), qPrintable(href + " does not exist"));
            if (target.hasFragment())
                QVERIFY2(HasAnchor(Read(path), target.fragment()), qPrintable(href + ": no such anchor"));
        }
    }

    void everyPageIsReachableFromTheContents_data() {
        QTest::addColumn<QString>("folder");
        for (const QString& folder : HelpFolders())
            QTest::newRow(qPrintable(folder)) << folder;
    }
    void everyPageIsReachableFromTheContents() {
        QFETCH(QString, folder);
        const QDir dir(QDir(HelpRoot()).filePath(folder));
        // Pages are marked when queued, not when read, so each is read once and links that form a
        // circle still end the loop.
        QSet<QString> seen{QStringLiteral("contents.html")};
        QStringList todo{QStringLiteral("contents.html")};
        while (!todo.isEmpty()) {
            const QString page = todo.takeFirst();
            for (const QString& href : Hrefs(Read(dir.filePath(page)))) {
                // path() drops the fragment: files.html#copy gives files.html, and a bare #copy
                // gives an empty path, which is skipped because it stays on the page.
                const QString target = QUrl(href).path();
                if (!target.isEmpty() && !seen.contains(target)) {
                    seen.insert(target);
                    todo << target;
                }
            }
        }
        for (const QString& page : dir.entryList({QStringLiteral("*.html")}, QDir::Files))
            QVERIFY2(seen.contains(page), qPrintable(page + " cannot be reached"));
    }
};

// Runs with a QCoreApplication only, so no display is needed and the tests must not use GUI
// classes.
QTEST_GUILESS_MAIN(HelpFilesTest)
#include "help_files_test.moc"
