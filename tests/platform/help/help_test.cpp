// WinHelp and the viewer, driven through the real window under the
// offscreen platform, on the help files of the source tree.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "platform/help/help.h"
#include "tests/support/test_env.h"

using namespace platform;

namespace {

// Gives null while no viewer exists. Callers that use the result directly must therefore have made
// a WinHelp call that opened the viewer.
QTextBrowser* Browser() {
    QWidget* viewer = detail::HelpViewerWindow();
    return viewer ? viewer->findChild<QTextBrowser*>(QStringLiteral("helpBrowser")) : nullptr;
}

// Looks a widget or action up by object name and type, so a renamed object or a changed class in
// the viewer gives null here. The names are thus part of what the viewer must keep for these
// tests.
template <typename T>
T* ViewerChild(const char* name) {
    QWidget* viewer = detail::HelpViewerWindow();
    return viewer ? viewer->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The page shown, as "folder/file.html".
QString ShownPage() {
    // Only the last folder and the file name are kept, so the result doesn't depend on where the
    // help files are installed.
    const QFileInfo info(Browser()->source().toLocalFile());
    return info.dir().dirName() + QLatin1Char('/') + info.fileName();
}

// Filtered-out rows stay in the list and are merely hidden, so the list's own count would not tell
// what the user sees. The texts are returned in list order.
QStringList VisibleKeywords() {
    QStringList shown;
    auto* list = ViewerChild<QListWidget>("helpKeywordList");
    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->isHidden())
            shown << list->item(i)->text();
    }
    return shown;
}

// WinHelp takes its last argument as an integer, which for HELP_PARTIALKEY carries a pointer to
// the key. The text must stay alive during the call, as the string literals passed here do.
std::uintptr_t Key(const char* text) { return reinterpret_cast<std::uintptr_t>(text); }

}  // namespace

// The tests share one process and at most one viewer. Each opens it through WinHelp, looks at its
// widgets by name, and leaves the closing to cleanup, so every data row starts without a viewer or
// a history.
class HelpTest : public QObject {
    Q_OBJECT

private slots:
    // A value set in the developer's environment would redirect the lookups, so it is removed
    // before the first test.
    void initTestCase() { qunsetenv("QORN_HELP_DIR"); }
    // Runs after each data row, even a failed one. It drops the override that a test may have set,
    // and the quit command must destroy the viewer, not just hide it.
    void cleanup() {
        qunsetenv("QORN_HELP_DIR");
        QCOMPARE(WinHelp(HWND{}, "", HELP_QUIT, 0), TRUE);
        QVERIFY(!detail::HelpViewerWindow());
    }

    void contentsCommandsShowTheContentsPage_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<uint>("command");
        QTest::addColumn<QString>("page");
        // The first four rows name the same help in different ways: letter case, the extension and
        // a leading Windows directory must make no difference.
        QTest::newRow("program help") << "Qorn.hlp" << HELP_INDEX << "qorn/contents.html";
        QTest::newRow("upper case") << "QORN.HLP" << HELP_INDEX << "qorn/contents.html";
        QTest::newRow("without extension") << "qorn" << HELP_INDEX << "qorn/contents.html";
        QTest::newRow("with a Windows directory") << "C:\\WINDOWS\\Qorn.hlp" << HELP_INDEX
                                                  << "qorn/contents.html";
        QTest::newRow("help on help") << "WinHelp.hlp" << HELP_INDEX << "winhelp/contents.html";
        // This command leads to the help on help whatever file is named with it.
        QTest::newRow("help on help command") << "Qorn.hlp" << HELP_HELPONHELP << "winhelp/contents.html";
    }
    void contentsCommandsShowTheContentsPage() {
        QFETCH(QString, file);
        QFETCH(uint, command);
        QFETCH(QString, page);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid throughout the call.
        QCOMPARE(WinHelp(HWND{}, file.toUtf8().constData(), command, 0), TRUE);
        QVERIFY(detail::HelpViewerWindow()->isVisible());
        QCOMPARE(ShownPage(), page);
    }

    // Each dialog's Help button asks for its number; the topic shown must be
    // that dialog's, titled with the dialog's caption.
    void everyContextNumberShowsItsDialogsTopic_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("caption");
        QTest::newRow("7") << 7 << "Create Group";
        QTest::newRow("9") << 9 << "Copy Item from Shell";
        QTest::newRow("11") << 11 << "Program Item Properties";
        QTest::newRow("12") << 12 << "Authorization";
        QTest::newRow("15") << 15 << "Authenticate";
        QTest::newRow("16") << 16 << "Authentication Password";
        QTest::newRow("20") << 20 << "Group Description";
        QTest::newRow("21") << 21 << "Copy Item to Shell";
    }
    void everyContextNumberShowsItsDialogsTopic() {
        QFETCH(int, context);
        QFETCH(QString, caption);
        // The number reaches the page through the topic list of the help file, so this fails if a
        // number is missing there or points to another dialog's page, and also if the page's title
        // differs from the caption.
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_CONTEXT, context), TRUE);
        QCOMPARE(Browser()->documentTitle(), caption);
        QVERIFY(detail::HelpViewerWindow()->windowTitle().startsWith(caption));
    }

    void searchListsTheKeywordsAndFiltersAsYouType() {
        // An empty key opens the search panel with nothing typed, so the list starts out
        // unfiltered.
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_PARTIALKEY, Key("")), TRUE);
        auto* panel = ViewerChild<QWidget>("helpSearchPanel");
        auto* field = ViewerChild<QLineEdit>("helpSearchField");
        auto* list = ViewerChild<QListWidget>("helpKeywordList");
        QVERIFY(panel->isVisible());
        QVERIFY(field->text().isEmpty());
        // Focus may arrive only after events have been processed, so this polls for it. The key
        // clicks below are sent to the field directly.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        const QStringList all = VisibleKeywords();
        QVERIFY(all.size() > 40);
        QVERIFY(all.contains(QStringLiteral("On Use")));

        QTest::keyClicks(field, QStringLiteral("passw"));
        const QStringList filtered = VisibleKeywords();
        QVERIFY(!filtered.isEmpty());
        QVERIFY(filtered.size() < all.size());
        for (const QString& keyword : filtered)
            QVERIFY2(keyword.contains(QStringLiteral("passw"), Qt::CaseInsensitive), qPrintable(keyword));
        // The first keyword that begins with the text is chosen; Down moves on.
        QVERIFY(list->currentItem()->text().startsWith(QStringLiteral("passw"), Qt::CaseInsensitive));
        // Row numbers count the hidden rows too, so Down may jump by more than one. The test asks
        // only for a later row that is visible.
        const int before = list->currentRow();
        QTest::keyClick(field, Qt::Key_Down);
        QVERIFY(list->currentRow() > before);
        QVERIFY(!list->currentItem()->isHidden());

        // The tooltip of a keyword row holds the title of its topic. It is read before Return is
        // pressed and then compared with the title of the page that opens.
        const QString topicTitle = list->currentItem()->toolTip();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(Browser()->documentTitle(), topicTitle);
    }

    // Words that no keyword holds find the topics whose pages hold them,
    // each row showing the words around the first one; words found nowhere
    // say so in the list, and nothing can be displayed.
    void searchFindsWordsInTheTopicsText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("page");  // "" when nothing is found
        QTest::newRow("terminal") << "terminal" << "qorn/starting_quorlane.html";
        QTest::newRow("two words of one page") << "terminal qorn" << "qorn/starting_quorlane.html";
        QTest::newRow("nowhere") << "zyxwvut" << "";
        // The words must all be on one page: "terminal" alone finds a topic, but together with a
        // word that is nowhere it finds none.
        QTest::newRow("two words of no one page") << "terminal zyxwvut" << "";
    }
    void searchFindsWordsInTheTopicsText() {
        QFETCH(QString, typed);
        QFETCH(QString, page);
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_PARTIALKEY, Key("")), TRUE);
        auto* field = ViewerChild<QLineEdit>("helpSearchField");
        auto* list = ViewerChild<QListWidget>("helpKeywordList");
        auto* display = ViewerChild<QWidget>("helpDisplay");
        QTest::keyClicks(field, typed);
        const QStringList shown = VisibleKeywords();
        if (page.isEmpty()) {
            // The message is itself a row of the list, so it has to be the only visible one.
            QCOMPARE(shown, QStringList{QStringLiteral("No topics found")});
            QVERIFY(!display->isEnabled());
            // With nothing to display, Return must leave the page alone. It is still the contents
            // page, which the search command opened behind the panel.
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(ShownPage(), QStringLiteral("qorn/contents.html"));
            return;
        }
        QVERIFY(!shown.contains(QStringLiteral("No topics found")));
        // Only the first typed word is checked, because a row quotes the text around that one: for
        // "terminal qorn" each row must hold "terminal" but need not hold "qorn".
        for (const QString& row : shown)
            QVERIFY2(row.contains(typed.section(u' ', 0, 0), Qt::CaseInsensitive), qPrintable(row));
        QVERIFY(display->isEnabled());
        QVERIFY(list->currentItem() && !list->currentItem()->isHidden());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(ShownPage(), page);
    }

    // "run" is in keywords ("Run Minimized") and on pages that no keyword
    // of theirs names it: both kinds of row show.
    void aWordInKeywordsAlsoFindsPagesThatSayIt() {
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_PARTIALKEY, Key("run")), TRUE);
        const QStringList shown = VisibleKeywords();
        QVERIFY2(std::any_of(shown.begin(), shown.end(), [](const QString& r) { return r.startsWith("Run Minimized"); }),
                 qPrintable(shown.join(u'|')));
        // The opening curly quote marks a row that quotes a page's text, which tells it from a
        // plain keyword row.
        QVERIFY2(std::any_of(shown.begin(), shown.end(), [](const QString& r) { return r.contains(u'\u201c'); }),
                 qPrintable(shown.join(u'|')));
    }

    void escapeClosesTheViewer_data() {
        QTest::addColumn<bool>("searching");
        QTest::newRow("in the search field") << true;
        QTest::newRow("in the page") << false;
    }
    void escapeClosesTheViewer() {
        QFETCH(bool, searching);
        if (searching)
            QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_PARTIALKEY, Key("")), TRUE);
        else
            QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_INDEX, 0), TRUE);
        QWidget* viewer = detail::HelpViewerWindow();
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // test waits for that before it looks for the focus.
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        if (!searching)
            Browser()->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        // The key goes to the widget that has the focus, not to the window, so the test also fails
        // if the search field or the page keeps Escape for itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!viewer->isVisible());
    }

    // The key fills the field as if it had been typed: "Authori" selects "Authorization", the
    // first keyword beginning with it. The Display button must then open the topic, as Return does
    // in the other tests.
    void partialKeyStartsTheSearchWithTheKey() {
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_PARTIALKEY, Key("Authori")), TRUE);
        QCOMPARE(ViewerChild<QLineEdit>("helpSearchField")->text(), QStringLiteral("Authori"));
        auto* list = ViewerChild<QListWidget>("helpKeywordList");
        QVERIFY(list->currentItem());
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Authorization"));
        QTest::mouseClick(ViewerChild<QWidget>("helpDisplay"), Qt::LeftButton);
        QCOMPARE(ShownPage(), QStringLiteral("qorn/authorization.html"));
    }

    // The search belongs to the file shown: help on help lists its own words.
    void searchFollowsTheFileShown() {
        // A zero argument means no key at all, and the call must still succeed and list the
        // keywords.
        QCOMPARE(WinHelp(HWND{}, "WinHelp.hlp", HELP_PARTIALKEY, 0), TRUE);
        QVERIFY(VisibleKeywords().contains(QStringLiteral("history")));
        QVERIFY(!VisibleKeywords().contains(QStringLiteral("On Use")));
        // The viewer is still open from the first call, so this checks that the keyword list is
        // replaced when another file is shown, not just when the window is created.
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_PARTIALKEY, Key("")), TRUE);
        QVERIFY(VisibleKeywords().contains(QStringLiteral("On Use")));
        QCOMPARE(ShownPage(), QStringLiteral("qorn/contents.html"));
    }

    void failuresAreShownInTheViewer_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<uint>("command");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "Nosuch.hlp" << HELP_INDEX << 0 << "“Nosuch.hlp” could not be found";
        // The number 7 exists in the program's help, but the file is looked up first, so the
        // message is about the file and not about the topic.
        QTest::newRow("missing file, by number") << "Nosuch.hlp" << HELP_CONTEXT << 7 << "could not be found";
        QTest::newRow("no name") << "" << HELP_INDEX << 0 << "could not be found";
        QTest::newRow("a path does not leave the help folders")
            << "../../qorn/../etc/passwd" << HELP_INDEX << 0 << "could not be found";
        QTest::newRow("unknown topic number") << "Qorn.hlp" << HELP_CONTEXT << 9999 << "topic number 9999";
        QTest::newRow("damaged file") << "Broken.hlp" << HELP_INDEX << 0 << "“Broken.hlp” is damaged";
        QTest::newRow("file without contents") << "Empty.hlp" << HELP_INDEX << 0 << "names no contents page";
    }
    void failuresAreShownInTheViewer() {
        QFETCH(QString, file);
        QFETCH(uint, command);
        QFETCH(int, context);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // This JSON stops in the middle of a string and cannot be parsed. The next one is valid
        // but has no contents entry, so the two rows reach different messages.
        qorn_test::WriteFile(dir.filePath(QStringLiteral("broken/topics.json")), "{ \"title\": \"Br");
        qorn_test::WriteFile(dir.filePath(QStringLiteral("empty/topics.json")), "{ \"topics\": [] }");
        // The folder has no qorn directory, so the row with the unknown topic number also relies
        // on Qorn.hlp being found in the usual place.
        qputenv("QORN_HELP_DIR", dir.path().toUtf8());

        // FALSE reports the failure to the caller, yet the viewer opens all the same and shows the
        // message in place of a page.
        QCOMPARE(WinHelp(HWND{}, file.toUtf8().constData(), command, context), FALSE);
        QVERIFY(detail::HelpViewerWindow()->isVisible());
        const QString text = Browser()->toPlainText();
        QVERIFY2(text.contains(message), qPrintable(text));
        // Nothing to search in while a message is shown.
        QVERIFY(!ViewerChild<QAction>("helpSearch")->isEnabled());
    }

    // $QORN_HELP_DIR comes before every other place, and folder names match
    // in any case.
    void helpDirectoryFromTheEnvironmentComesFirst() {
        QTemporaryDir dir;
        // The folder is in upper case while the calls ask for "Qorn.hlp", which tests the
        // case-blind match. Context 7 also exists in the real help, so only the title "Seven"
        // shows that the fixture was used.
        qorn_test::WriteFile(dir.filePath(QStringLiteral("QORN/topics.json")),
                             R"({"title": "Fixture Help", "contents": "start.html",
                                 "topics": [{"context": 7, "file": "seven.html", "title": "Seven",
                                             "keywords": ["seven"]}]})");
        qorn_test::WriteFile(dir.filePath(QStringLiteral("QORN/start.html")),
                             "<html><head><title>Fixture contents</title></head><body>x</body></html>");
        qorn_test::WriteFile(dir.filePath(QStringLiteral("QORN/seven.html")),
                             "<html><head><title>Seven</title></head><body>7</body></html>");
        qputenv("QORN_HELP_DIR", dir.path().toUtf8());

        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_INDEX, 0), TRUE);
        QCOMPARE(Browser()->documentTitle(), QStringLiteral("Fixture contents"));
        // The window title is the page's title, a dash, and the title from topics.json.
        QCOMPARE(detail::HelpViewerWindow()->windowTitle(), QStringLiteral("Fixture contents - Fixture Help"));
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_CONTEXT, 7), TRUE);
        QCOMPARE(Browser()->documentTitle(), QStringLiteral("Seven"));
        // A file that the override lacks is still found in the usual places.
        QCOMPARE(WinHelp(HWND{}, "WinHelp.hlp", HELP_INDEX, 0), TRUE);
        QCOMPARE(ShownPage(), QStringLiteral("winhelp/contents.html"));
    }

    void oneNonModalViewerIsReusedUntilQuit() {
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_INDEX, 0), TRUE);
        QWidget* viewer = detail::HelpViewerWindow();
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->isWindow());
        QVERIFY(!viewer->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_CONTEXT, 11), TRUE);
        // The same pointer means that the window was reused and not replaced by a new one.
        QCOMPARE(detail::HelpViewerWindow(), viewer);

        // Closed by the user, it comes back on the next call.
        viewer->close();
        QVERIFY(!viewer->isVisible());
        QCOMPARE(WinHelp(HWND{}, "WinHelp.hlp", HELP_INDEX, 0), TRUE);
        // Closing only hides the window, so the pointer stays valid and the next call shows the
        // same object again.
        QCOMPARE(detail::HelpViewerWindow(), viewer);
        QVERIFY(viewer->isVisible());

        // The file name plays no part in quitting, so null is accepted here just as the empty
        // string is in cleanup.
        QCOMPARE(WinHelp(HWND{}, nullptr, HELP_QUIT, 0), TRUE);
        QVERIFY(!detail::HelpViewerWindow());
        // The window must be gone from Qt's own list as well, so a viewer that was merely
        // forgotten, or left for later deletion, would be found here.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QStringLiteral("helpViewer"));
        // Quitting again, with no viewer, is harmless.
        QCOMPARE(WinHelp(HWND{}, "", HELP_QUIT, 0), TRUE);
    }

    void unknownCommandOpensNothing() {
        // Unlike a missing file or topic, a command that isn't known must not even open the viewer
        // to show a message.
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", 0x0999, 0), FALSE);
        QVERIFY(!detail::HelpViewerWindow());
    }

    void backAndForwardWalkTheHistory() {
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_INDEX, 0), TRUE);
        auto* back = ViewerChild<QAction>("helpBack");
        auto* forward = ViewerChild<QAction>("helpForward");
        // The viewer is new, so its first page has nothing before it. The next two calls make a
        // history of three pages across two help files: contents, Create Group, help on help.
        QVERIFY(!back->isEnabled());
        QCOMPARE(WinHelp(HWND{}, "Qorn.hlp", HELP_CONTEXT, 7), TRUE);
        QCOMPARE(WinHelp(HWND{}, "WinHelp.hlp", HELP_INDEX, 0), TRUE);
        QVERIFY(back->isEnabled());

        back->trigger();
        QCOMPARE(ShownPage(), QStringLiteral("qorn/create_group.html"));
        // Going back into the program's help brings its keywords back.
        QVERIFY(ViewerChild<QAction>("helpSearch")->isEnabled());
        // This reaches the first of the three pages, so Back must now be disabled and Forward
        // enabled.
        back->trigger();
        QCOMPARE(ShownPage(), QStringLiteral("qorn/contents.html"));
        QVERIFY(!back->isEnabled());
        QVERIFY(forward->isEnabled());
        forward->trigger();
        QCOMPARE(ShownPage(), QStringLiteral("qorn/create_group.html"));

        // Contents belongs to the file of the page shown, so from Create Group it leads to the
        // program's contents page, not to the help on help visited last.
        ViewerChild<QAction>("helpContents")->trigger();
        QCOMPARE(ShownPage(), QStringLiteral("qorn/contents.html"));
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
