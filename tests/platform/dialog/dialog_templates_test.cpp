// Every dialog template of the program, laid out by the dialog manager: the
// controls come in template order with their texts, none falls outside its
// dialog, and none overlaps another unless the template itself puts it there.
#include <QtTest>

#include <QWidget>

#include "platform/dialog/dialog.h"
#include "platform/resources.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "tests/platform/dialog/modal_script.h"
#include "tests/support/owner_window.h"
#include "tests/support/test_main.h"

using namespace platform;

namespace {

// Only the dialog template table is filled in; the other three tables stay empty. SetResources
// gets this object's address, so it lives at namespace scope and outlasts every test.
const Resources kResources{{}, {}, qorn::kDialogTemplates, {}};

// True for WM_INITDIALOG alone. It never calls EndDialog, so the script handed to RunModal has to
// close the dialog.
BOOL PlainDlgProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The low four bits of a button's style are a number, not separate flags, so they are masked and
// compared whole. The class is tested first because other classes use the same bits for other
// things.
bool IsGroupBox(const DialogItemTemplate& item) {
    return std::string_view(item.className) == kButtonClass && (item.style & 0xF) == BS_GROUPBOX;
}

// In template units, not pixels: compare the result only with another TemplateRect.
QRect TemplateRect(const DialogItemTemplate& item) { return QRect(item.x, item.y, item.cx, item.cy); }

// Overlaps the templates have on purpose, by control index: the About box's
// icon stands inside the banner's rectangle, whose centred lines keep clear
// of it.
struct KnownOverlap {
    int templateId;
    // Indexes into the template's items, the smaller one first. Check passes pairs with a < b and
    // Known does not try them swapped, so an entry {1, 0} would never match.
    size_t a, b;
};
constexpr KnownOverlap kKnownOverlaps[] = {{qorn::DLG_ABOUT, 0, 1}};

bool Known(int templateId, size_t a, size_t b) {
    for (const KnownOverlap& k : kKnownOverlaps)
        if (k.templateId == templateId && k.a == a && k.b == b)
            return true;
    return false;
}

}  // namespace

// Each test opens a real modal dialog through RunModal, whose script runs inside the dialog's own
// loop. A check that fails there returns only from the script; RunModal then sees the failed test
// and ends the dialog, so the loop does not hang.
class DialogTemplatesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetResources(&kResources);
        owner_ = qorn_test::CreateOwnerWindow("Owner", 0, 0, 300, 200);
        QVERIFY(owner_);
    }

    void templateIsLaidOut_data() {
        QTest::addColumn<int>("id");
        // The ids are listed by hand, so a new template is tested only once its id is added. An id
        // without a template gets the row name "missing" and then fails at QVERIFY(t).
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
            QTest::newRow(FindDialogTemplate(id) ? FindDialogTemplate(id)->caption : "missing") << id;
    }
    void templateIsLaidOut() {
        QFETCH(int, id);
        const DialogTemplate* t = FindDialogTemplate(id);
        QVERIFY(t);
        QVERIFY(!t->items.empty());
        qorn_test::RunModal([&] { return DialogBox(GetInstance(), id, owner_, PlainDlgProc); },
                            [&](HWND dialog) { Check(*t, dialog); });
    }

    // The check boxes stand inside the group box and above it: a click at
    // their place in the window reaches them.
    void checkBoxesInsideTheGroupBoxTakeClicks() {
        qorn_test::RunModal([&] { return DialogBox(GetInstance(), qorn::DLG_AUTHORIZATION, owner_, PlainDlgProc); },
                            [&](HWND dialog) {
                                QWidget* frame = detail::WidgetOf(dialog);
                                QVERIFY(QTest::qWaitForWindowExposed(frame));
                                for (int id : {qorn::IDC_AUTH_CREATION, qorn::IDC_AUTH_LAUNCH, qorn::IDC_AUTH_DELETION,
                                               qorn::IDC_AUTH_PROPERTY}) {
                                    QWidget* box = detail::WidgetOf(GetDlgItem(dialog, id));
                                    QPoint at = box->mapTo(frame, QPoint(8, box->height() / 2));
                                    // The click goes to the top-level window and not to the check
                                    // box, so Qt itself finds the widget under the point. A group
                                    // box stacked above the check box would take the click and
                                    // leave the box unchecked.
                                    QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, at);
                                    QCOMPARE(IsDlgButtonChecked(dialog, id), BST_CHECKED);
                                }
                                EndDialog(dialog, 0);
                            });
    }

private:
    HWND owner_;

    void Check(const DialogTemplate& t, HWND dialog) {
        QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)), QString::fromUtf8(t.caption));
        RECT client;
        GetClientRect(dialog, &client);
        RECT size{0, 0, t.cx, t.cy};
        MapDialogRect(dialog, &size);
        // Template sizes are in dialog units; MapDialogRect turns them into pixels. It is the
        // client area, without frame or caption, that has to match.
        QCOMPARE(client, size);
        const QRect inside(0, 0, client.right, client.bottom);

        std::vector<HWND> children = GetChildWindows(dialog);
        // Has to pass before the loop, which uses one index for both lists.
        QCOMPARE(children.size(), t.items.size());
        std::vector<QRect> rects;
        for (size_t i = 0; i < children.size(); ++i) {
            const DialogItemTemplate& item = t.items[i];
            HWND c = children[i];
            QCOMPARE(GetDlgCtrlID(c), item.id);
            char cls[32];
            GetClassName(c, cls, sizeof cls);
            QCOMPARE(std::string(cls), std::string(item.className));
            QCOMPARE(QString::fromStdString(GetWindowTextString(c)), QString::fromUtf8(item.text));
            QRect r = detail::WidgetOf(c)->geometry();
            // A drop-down list is one edit line high when closed; the
            // template's height includes the list dropped down.
            if (std::string_view(item.className) == kComboBoxClass) {
                RECT line{0, 0, 0, 12};
                MapDialogRect(dialog, &line);
                QCOMPARE(r.height(), line.bottom);
            }
            QVERIFY2(inside.contains(r), qPrintable(QStringLiteral("control %1 (%2) lies outside").arg(i).arg(item.text)));
            rects.push_back(r);
        }
        for (size_t a = 0; a < rects.size(); ++a) {
            for (size_t b = a + 1; b < rects.size(); ++b) {
                // These are pixel rectangles. Controls that merely touch share no pixel and do not
                // intersect: one at x 0 with width 10 and one at x 10 are apart.
                if (!rects[a].intersects(rects[b]))
                    continue;
                const DialogItemTemplate& ia = t.items[a];
                const DialogItemTemplate& ib = t.items[b];
                // A group box excuses an overlap only if the template puts the other control
                // wholly inside it; one that sticks out over the frame still fails.
                bool grouped = (IsGroupBox(ia) && TemplateRect(ia).contains(TemplateRect(ib))) ||
                               (IsGroupBox(ib) && TemplateRect(ib).contains(TemplateRect(ia)));
                // A listed pair must overlap in the template too, so an entry cannot hide an
                // overlap that only the layout produced.
                bool known = Known(t.id, a, b) && TemplateRect(ia).intersects(TemplateRect(ib));
                QVERIFY2(grouped || known, qPrintable(QStringLiteral("\"%1\" overlaps \"%2\"").arg(ia.text, ib.text)));
            }
        }
        EndDialog(dialog, 0);
    }
};

QORN_TEST_MAIN(DialogTemplatesTest)

#include "dialog_templates_test.moc"
