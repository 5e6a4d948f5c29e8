// The resource tables in every shipped language: each text is found in the
// catalogue where the platform asks for it, and within one menu or one
// dialog no two texts share a mnemonic.
#include <QtTest>

#include <QCoreApplication>

#include <map>
#include <string>
#include <vector>

#include "platform/dde/dde.h"
#include "platform/dde/shell_refusal.h"
#include "platform/resources.h"
#include "platform/text/translate.h"
#include "progman/shell_groups.h"
#include "res/resources.h"
#include "shell/state/resolve_group.h"
#include "tests/support/test_main.h"

using namespace platform;

namespace {

// Checks the texts by walking the menu and dialog tables themselves, without opening a window.
// CollectMissing asks the catalogue for each menu text under its table's context;
// CollectMenuCollisions translates one menu level at a time and passes it to Collisions, which
// groups texts by the key that Mnemonic finds. The dialogs go through the same helpers from the
// test methods. Further tests compare finished sentences and formatted strings. The user language
// is state shared by the whole process, so a test sets it before it asks for a text, and cleanup()
// takes it back.
bool IsIconControl(const DialogItemTemplate& item) {
    return std::string_view(item.className) == kStaticClass && (item.style & 0xF) == SS_ICON;
}

// The letter after a lone "&", in lower case; none when there is none.
QString Mnemonic(const char* text) {
    // What follows a tab in a menu text is the shortcut shown beside it, so an "&" there would be
    // no mnemonic.
    const QString label = QString::fromUtf8(text).section(QLatin1Char('\t'), 0, 0);
    // Stops one short of the end, so label[i + 1] exists; a trailing "&" marks nothing, and an
    // empty label gives no key.
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != QLatin1Char('&'))
            continue;
        if (label[i + 1] == QLatin1Char('&')) {
            // Together with the loop's own step this passes both characters of "&&", which stands
            // for a plain ampersand. In "&&&X" the first two are skipped and the third gives "x".
            ++i;
            continue;
        }
        // Lower case makes "&Save" and "&search" clash, as they do on the keyboard.
        return label.mid(i + 1, 1).toLower();
    }
    return {};
}

// Texts that share a mnemonic within one list, as "Text (key)" lines.
QStringList Collisions(const std::vector<const char*>& texts) {
    // Texts without a mnemonic stay out, as they cannot clash. "&Save" and "&Search" both land
    // under "s" and are reported as "&Save / &Search (s)".
    std::map<QString, QStringList> byKey;
    for (const char* text : texts)
        if (const QString key = Mnemonic(text); !key.isEmpty())
            byKey[key] << QString::fromUtf8(text);
    QStringList found;
    for (const auto& [key, list] : byKey)
        if (list.size() > 1)
            found << list.join(QStringLiteral(" / ")) + QStringLiteral(" (") + key + QLatin1Char(')');
    return found;
}

// Each call judges one level: a popup's title competes with its neighbours, while its entries form
// a list of their own in the recursive call. The same letter may therefore serve in two different
// menus.
void CollectMenuCollisions(std::span<const MenuEntry> entries, const char* context, QStringList* found) {
    std::vector<const char*> texts;
    for (const MenuEntry& e : entries) {
        if (!e.text)
            continue;
        // The pointer is kept across the recursion and later Translate calls until Collisions
        // reads it, so what Translate returns has to stay valid that long.
        texts.push_back(Translate(context, e.text));
        if (e.flags & MF_POPUP)
            CollectMenuCollisions(e.popup, context, found);
    }
    *found += Collisions(texts);
}

// Goes into a popup even if the popup itself has no text, unlike CollectMenuCollisions, which
// skips such an entry altogether.
void CollectMissing(std::span<const MenuEntry> entries, const char* context, QStringList* missing) {
    for (const MenuEntry& e : entries) {
        if (e.text && !text::HasTranslation(context, e.text))
            *missing << QString::fromUtf8(e.text);
        if (e.flags & MF_POPUP)
            CollectMissing(e.popup, context, missing);
    }
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetResources(&qorn::ProgramResources()); }
    // Runs after each data row, also when a failed check has left the test early.
    void cleanup() { text::SetUserLanguagesForTesting({}); }

    void resourceTextsTranslated_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("fr") << QStringLiteral("fr");
    }

    // A text marked with another context than its table's would stay
    // English: the catalogue has it, but not where the platform looks.
    void resourceTextsTranslated() {
        QFETCH(QString, language);
        text::SetUserLanguagesForTesting({language.toStdString()});
        // Makes sure that the switch took effect; otherwise the list of missing texts would be
        // about another language.
        QCOMPARE(QString::fromStdString(text::SpokenLanguage()), language);
        const Resources& r = qorn::ProgramResources();
        QStringList missing;
        for (const MenuResource& menu : r.menus) {
            QVERIFY(menu.textContext);
            CollectMissing(menu.items, menu.textContext, &missing);
        }
        for (const DialogTemplate& t : r.dialogs) {
            QVERIFY2(t.textContext, t.caption);
            if (!text::HasTranslation(t.textContext, t.caption))
                missing << QString::fromUtf8(t.caption);
            // Null and empty texts have nothing to translate, and an icon control's text is not
            // one the user reads.
            for (const DialogItemTemplate& item : t.items)
                if (item.text && *item.text && !IsIconControl(item) && !text::HasTranslation(t.textContext, item.text))
                    missing << QString::fromUtf8(t.caption) + QStringLiteral(": ") + QString::fromUtf8(item.text);
        }
        // Checked after both loops, so that one run names all the missing texts of a language.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void mnemonicsDistinct_data() {
        QTest::addColumn<QString>("language");
        // English is tested as well, since the source texts can clash among themselves.
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("fr") << QStringLiteral("fr");
    }

    void mnemonicsDistinct() {
        QFETCH(QString, language);
        text::SetUserLanguagesForTesting({language.toStdString()});
        const Resources& r = qorn::ProgramResources();
        QStringList found;
        for (const MenuResource& menu : r.menus)
            CollectMenuCollisions(menu.items, menu.textContext, &found);
        for (const DialogTemplate& t : r.dialogs) {
            // All controls of a dialog share one list, because their mnemonics work at the same
            // time. The caption is used only to name the dialog in the report.
            std::vector<const char*> texts;
            for (const DialogItemTemplate& item : t.items)
                if (item.text && !IsIconControl(item))
                    texts.push_back(Translate(t.textContext, item.text));
            for (const QString& c : Collisions(texts))
                found << QString::fromUtf8(Translate(t.textContext, t.caption)) + QStringLiteral(": ") + c;
        }
        // The help viewer's own window: its toolbar and its search panel.
        std::vector<QByteArray> viewer;
        // These texts are in none of the tables walked above, so they are repeated here and have
        // to be kept in step with the viewer's own.
        for (const char* text : {"&Contents", "&Search", "&Back", "&Forward",
                                 "&Type a word, or choose one from the list:", "&Display"})
            viewer.push_back(QCoreApplication::translate("HelpViewer", text).toUtf8());
        // Collisions takes bare pointers, so the converted bytes stay in viewer for as long as
        // these point into them.
        std::vector<const char*> viewerTexts;
        for (const QByteArray& t : viewer)
            viewerTexts.push_back(t.constData());
        found += Collisions(viewerTexts);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }

    // The layer's Qt texts and the logic's come from the same catalogue.
    void layerAndLogicSpeakAlike() {
        text::SetUserLanguagesForTesting({"fr"});
        QCOMPARE(QString::fromUtf8(Translate("GroupWindow", "&File")), QStringLiteral("&Fichier"));
        QCOMPARE(QCoreApplication::translate("HelpViewer", "&Contents"), QStringLiteral("&Sommaire"));
        // The second switch happens within the same test, which shows that both ways of
        // translating follow a change while the program runs.
        text::SetUserLanguagesForTesting({"de"});
        QCOMPARE(QString::fromUtf8(Translate("GroupWindow", "&File")), QStringLiteral("&Datei"));
        QCOMPARE(QCoreApplication::translate("HelpViewer", "&Contents"), QStringLiteral("&Inhalt"));
        // Qt's own catalogue follows: its key names and buttons.
        QCOMPARE(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText), QStringLiteral("Entf"));
    }

    // Refusals put together from parts, or picked by a code, read in the
    // user's language with their arguments in place.
    void refusalsSpeakTheLanguage_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("expected");
        // A lambda, so that the refusal is built anew under whichever language is set when a row
        // calls it. NINECHARS has nine letters, one more than the eight allowed.
        const auto nameTooLong = [] { return QString::fromStdString(qorn::GroupArgumentRefusal("NINECHARS")); };
        const auto noProgram = [] {
            return QString::fromUtf8(qorn::DdeFailureReason(DMLERR_NOTPROCESSED, true, kShellRefusalNoProgram));
        };
        // The rows below store finished sentences, so the language has to be set here, before they
        // are added; by the time the test method runs it only compares.
        text::SetUserLanguagesForTesting({"de"});
        QTest::newRow("de name too long") << nameTooLong()
                                          << QStringLiteral("Die Gruppe NINECHARS kann nicht geöffnet werden: Der Name "
                                                            "einer Gruppe hat höchstens 8 Zeichen, und NINECHARS hat 9.");
        QTest::newRow("de refused by the menu") << noProgram()
                                                << QStringLiteral("Das Programm, Dokument oder der Ordner existiert "
                                                                  "nicht: Ein Programm muss ein vollständiger Pfad sein "
                                                                  "oder ein Name, der im PATH oder im Arbeitsordner zu "
                                                                  "finden ist.");
        text::SetUserLanguagesForTesting({"fr"});
        QTest::newRow("fr name too long") << nameTooLong()
                                          << QStringLiteral("Impossible d’ouvrir le groupe NINECHARS\u00a0: le nom "
                                                            "d’un groupe a au plus 8 caractères, et NINECHARS en a 9.");
        QTest::newRow("fr empty name") << QString::fromUtf8(qorn::GroupNameRefusal(""))
                                       << QStringLiteral("Veuillez entrer un nom de groupe");
        text::SetUserLanguagesForTesting({"en"});
        QTest::newRow("English") << nameTooLong()
                                 << QStringLiteral("Cannot open the group NINECHARS: a group's name has at most 8 "
                                                   "characters, and NINECHARS has 9.");
        // The data function runs ahead of its rows, so it puts the language back itself rather
        // than leave that to cleanup().
        text::SetUserLanguagesForTesting({});
    }

    void refusalsSpeakTheLanguage() {
        QFETCH(QString, refusal);
        QFETCH(QString, expected);
        QCOMPARE(refusal, expected);
    }

    // Each format gets the arguments "a" and "b". "%2$s: %1$s" picks them by number and gives "b:
    // a"; with three "%s" the third has no argument and becomes empty, hence the space at the end
    // of "a b ".
    void formatTextPutsArgumentsInPlace_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in order") << "%s in %s" << "a in b";
        QTest::newRow("numbered") << "%2$s: %1$s" << "b: a";
        QTest::newRow("percent") << "100%% %s" << "100% a";
        QTest::newRow("an argument is no format") << "[%s]" << "[a]";
        QTest::newRow("missing argument") << "%s %s %s" << "a b ";
    }

    void formatTextPutsArgumentsInPlace() {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(text::FormatText(format.toStdString(), {"a", "b"})), expected);
        // The inserted argument is not scanned for formats again, so a name that contains "%s"
        // comes out unchanged.
        QCOMPARE(text::FormatText("%s", {"%s%d"}), std::string("%s%d"));
    }
};

QORN_TEST_MAIN(TranslationsTest)
#include "translations_test.moc"
