// Each dialog, opened in German through the real layer, reads German: its
// caption and every control's text; and in every shipped language each
// text fits its control.
#include <QtTest>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/resources.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "tests/platform/dialog/modal_script.h"
#include "tests/support/owner_window.h"
#include "tests/support/test_main.h"

using namespace platform;
using namespace qorn;

namespace {

// Opens the program's dialogs one at a time, reads them while they are up and compares what they
// show with what is expected. Open() is the way in for both tests: it runs a dialog modally,
// collects its caption and control texts in a Shown, notes the texts that are too wide, and ends
// it. dialogReadsGerman holds the result against kGerman in the language the process started with,
// while textsFitTheirControls switches the language for each row and looks at the widths. Both
// need initTestCase to have installed the resources and made the owner window.
struct ExpectedDialog {
    ResourceId id;
    const char* caption;
    // Compared as a whole vector, so a control text that is added, lost or moved fails just as a
    // wrong word does.
    std::vector<std::string> texts;  // of the controls that show one, in order
};

// The index into this table is the test data, and the caption doubles as the row's name. A new
// dialog needs a row here to have its wording checked; the width test takes its dialogs from the
// resources instead.
const std::vector<ExpectedDialog> kGerman = {
    {DLG_COPYFROMSHELL, "Objekt aus der Shell kopieren", {"&Gruppe:", "&Objekt:", "&Alle", "OK", "Abbrechen", "Hilfe"}},
    {DLG_COPYTOSHELL, "Objekt in die Shell kopieren", {"Gruppe:", "&Beschreibung:", "&Programm:", "Pa&rameter:", "&Arbeitsordner:", "&Minimiert starten", "OK", "Abbrechen", "&Durchsuchen...", "&Symbol...", "Hilfe"}},
    {DLG_CREATEGROUP, "Gruppe erstellen", {"&Gruppe:", "&Titel:", "OK", "Abbrechen", "&Symbol...", "Hilfe"}},
    {DLG_ITEMPROPERTIES, "Eigenschaften des Programmobjekts", {"&Beschreibung:", "&Programm:", "Pa&rameter:", "&Arbeitsordner:", "&Minimiert starten", "OK", "Abbrechen", "&Durchsuchen...", "&Symbol...", "Hilfe"}},
    {DLG_CHANGEICON, "Symbol ändern", {"&Datei:", "&Aktuelles Symbol:", "OK", "Abbrechen", "&Suchen..."}},
    {DLG_AUTHORIZATION, "Berechtigung", {"Passwort verlangen beim", "Erstellen", "Starten", "Löschen", "Bearbeiten", "OK", "Abbrechen", "&Passwort...", "Hilfe"}},
    {DLG_GROUPDESCRIPTION, "Gruppenbeschreibung", {"&Titel", "OK", "Abbrechen", "&Symbol...", "Hilfe"}},
    {DLG_AUTHENTICATE, "Anmelden", {"&Passwort:", "OK", "Abbrechen", "Hilfe"}},
    {DLG_AUTHPASSWORD, "Passwort der Gruppe", {"&Alt:", "&Neu:", "&Prüfen:", "OK", "Abbrechen", "Hilfe"}},
    {DLG_ABOUT, "Über", {"OK", "Hilfe"}},
};

// Handles nothing but WM_INITDIALOG, so a dialog opens with its template's texts, without the
// program's own procedure filling anything in.
BOOL PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The text a control shows and the width it has for it; false for controls
// that show none (edits, lists, icons).
bool ShownText(QWidget* widget, QString* text, int* room) {
    // The order of the casts matters: a QPushButton is a QAbstractButton too, so it has to be
    // tried first to be measured by its frame. A label with a pixmap matches none of the branches
    // and ends up as showing no text.
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull()) {
        *text = label->text();
        *room = label->contentsRect().width();
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        *text = button->text();
        *room = button->width() - 6;  // its frame
    } else if (auto* check = qobject_cast<QAbstractButton*>(widget)) {
        *text = check->text();
        // The box and the gap beside it: what the size hint adds to the text.
        const int textWidth = check->fontMetrics().horizontalAdvance(QString(check->text()).remove(QLatin1Char('&')));
        *room = check->width() - (check->sizeHint().width() - textWidth);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        *text = box->title();
        *room = box->width() - 16;
    } else {
        return false;
    }
    // A label or button without text counts as showing none, although text and room have been
    // written by then.
    return !text->isEmpty();
}

}  // namespace

class GermanDialogsTest : public QObject {
    Q_OBJECT

    HWND owner_;

    struct Shown {
        std::string caption;
        std::vector<std::string> texts;  // as the layer keeps them, with their "&"
        QStringList tight;  // shown texts wider than their control
    };

    // Returns once the dialog has ended; the second function fills shown by reference while it is
    // still open.
    Shown Open(ResourceId id) {
        Shown shown;
        qorn_test::RunModal([&] { return DialogBoxParam(GetInstance(), id, owner_, PlainDialogProc, 0); },
                            [&](HWND dialog) {
                                shown.caption = GetWindowTextString(dialog);
                                for (HWND control : GetChildWindows(dialog)) {
                                    QWidget* widget = detail::WidgetOf(control);
                                    QString text;
                                    int room = 0;
                                    if (!ShownText(widget, &text, &room))
                                        continue;
                                    // The recorded text is the one the layer keeps, whereas the
                                    // widget's own text serves for measuring.
                                    shown.texts.push_back(GetWindowTextString(control));
                                    // "&Suchen..." is measured as "Suchen...", since the mark
                                    // takes no room on the screen.
                                    const QString plain = QString(text).remove(QLatin1Char('&'));
                                    if (widget->fontMetrics().horizontalAdvance(plain) > room)
                                        shown.tight << plain;
                                }
                                // DialogBoxParam returns only after this call, so without it the
                                // test would hang.
                                EndDialog(dialog, 0);
                            });
        return shown;
    }

private slots:
    void initTestCase() {
        SetResources(&qorn::ProgramResources());
        // dialogReadsGerman sets no language itself, so the process has to be started in German;
        // otherwise the run stops here.
        QCOMPARE(QString::fromStdString(text::SpokenLanguage()), QStringLiteral("de"));
        owner_ = qorn_test::CreateOwnerWindow("Gruppe", 100, 100, 500, 400);
        QVERIFY(owner_);
    }

    void dialogReadsGerman_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < kGerman.size(); ++i)
            QTest::newRow(kGerman[i].caption) << static_cast<int>(i);
    }

    void dialogReadsGerman() {
        QFETCH(int, index);
        const ExpectedDialog& expected = kGerman[static_cast<std::size_t>(index)];
        const Shown shown = Open(expected.id);
        QCOMPARE(shown.caption, std::string(expected.caption));
        QCOMPARE(shown.texts, expected.texts);
    }

    // Every shipped language, German or not, fits the dialogs as they are.
    void textsFitTheirControls_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("id");
        // The rows cover each dialog in the resources, named like "fr" plus the untranslated
        // caption.
        for (const char* language : {"de", "fr"})
            for (const DialogTemplate& t : qorn::ProgramResources().dialogs)
                QTest::addRow("%s %s", language, t.caption) << QString::fromLatin1(language) << int(t.id);
    }

    void textsFitTheirControls() {
        QFETCH(QString, language);
        QFETCH(int, id);
        text::SetUserLanguagesForTesting({language.toStdString()});
        const Shown shown = Open(static_cast<ResourceId>(id));
        // Reset before the checks, because a failing QVERIFY returns at once and would leave the
        // next test in this language.
        text::SetUserLanguagesForTesting({});
        QVERIFY(!shown.caption.empty());
        QVERIFY2(shown.tight.isEmpty(), qPrintable(QStringLiteral("cut off: ") + shown.tight.join(QStringLiteral(", "))));
    }
};

QORN_TEST_MAIN(GermanDialogsTest)
#include "german_dialogs_test.moc"
