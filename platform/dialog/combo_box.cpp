// The "ComboBox" class: a drop-down list (a QComboBox without an edit),
// sorted on request, that starts with nothing chosen.
#include <QComboBox>

#include "platform/dialog/controls.h"
#include "platform/window/window_internal.h"

namespace platform::dialog_detail {

namespace {

// Implements the drop-down list as a QComboBox driven by window messages. CreateComboBox builds
// the widget, WM_CREATE then shrinks it to its closed height, and ComboBoxProc turns the later
// messages into calls on it. While a message is handled the quiet count is above zero, so the
// change signal reaches the parent as CBN_SELCHANGE only for changes made outside a message, such
// as the user's choice.
class ComboWidget : public QComboBox {
public:
    ComboWidget(HWND h, DWORD s, QWidget* parent) : QComboBox(parent), hwnd(h), style(s) {}
    HWND hwnd;
    DWORD style;
    // A count and not a flag, so that a message handled inside another does not end the silence
    // early.
    int quiet = 0;  // changes made by messages notify nobody
    int droppedHeight = 0;  // the template's height: the closed box and its list

    // Binary search for the place after the last entry that is not greater, which needs the
    // entries to be in order already. Adding "beta" to "apple", "Beta", "delta": mid 1 compares
    // equal, so lo becomes 2; mid 2 is greater, so hi becomes 2, and the new entry goes in at 2,
    // behind its equal.
    int InsertPosition(const QString& text) const {
        if (!(style & CBS_SORT))
            return count();
        int lo = 0, hi = count();
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (CompareEntries(itemText(mid), text) <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
};

ComboWidget* ComboOf(HWND hwnd) { return dynamic_cast<ComboWidget*>(detail::WidgetOf(hwnd)); }

QWidget* CreateComboBox(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    auto* combo = new ComboWidget(hwnd, cs.style, parent);
    combo->droppedHeight = cs.cy;
    combo->setFocusPolicy((cs.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // Qt emits this for changes made by code too, hence the test of quiet. Choosing the current
    // entry again changes no index and notifies nobody.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo] {
        if (!combo->quiet)
            NotifyParent(combo->hwnd, CBN_SELCHANGE);
    });
    WatchControl(combo);
    return combo;
}

// A template gives a drop-down list's height with its list dropped down;
// the closed box is one edit line (12 dialog units) high.
void FitClosedHeight(ComboWidget* combo) {
    RECT line{0, 0, 0, 12};
    // The size hint stands in when the dialog units cannot be mapped.
    int height = MapDialogRect(GetParent(combo->hwnd), &line) ? line.bottom : combo->sizeHint().height();
    height = std::min(height, combo->droppedHeight);
    SetWindowPos(combo->hwnd, HWND(), 0, 0, combo->width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int row = std::max(1, combo->fontMetrics().height() + 2);
    // The rest of the template's height becomes rows. With 120 dropped, 20 closed and a font 18
    // high, a row is 20 and the list shows (120 - 20) / 20 = 5; there is at least one.
    combo->setMaxVisibleItems(std::max(1, (combo->droppedHeight - height) / row));
}

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETFOCUS)
        NoteControlFocus(hwnd);
    ComboWidget* combo = ComboOf(hwnd);
    if (!combo)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CREATE) {
        FitClosedHeight(combo);
        return 0;
    }
    ++combo->quiet;
    // A destructor lowers the count, because every case below returns on its own.
    struct Unquiet {
        ComboWidget* c;
        ~Unquiet() { --c->quiet; }
    } unquiet{combo};
    switch (msg) {
    case CB_ADDSTRING: {
        QString text = TextArg(lParam);
        int at = combo->InsertPosition(text);
        // Read before the insertion, which may itself select an entry.
        bool none = combo->currentIndex() < 0;
        combo->insertItem(at, text);
        // QComboBox picks its first entry by itself; a combo box does not.
        if (none)
            combo->setCurrentIndex(-1);
        return at;
    }
    case CB_RESETCONTENT:
        combo->clear();
        return 0;
    case CB_GETCOUNT:
        return combo->count();
    case CB_GETCURSEL:
        return combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
    case CB_SETCURSEL: {
        int index = static_cast<int>(static_cast<LRESULT>(wParam));
        if (index < 0 || index >= combo->count()) {
            // -1 clears the choice, yet returns CB_ERR like a bad index; other bad indexes leave
            // the choice alone.
            if (index == -1)
                combo->setCurrentIndex(-1);
            return CB_ERR;
        }
        combo->setCurrentIndex(index);
        return index;
    }
    case WM_GETTEXT:
        return CopyTextOut(combo->currentIndex() >= 0 ? combo->currentText() : QString(),
                           reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        // Counts UTF-8 bytes, not characters: "é" gives 2.
        return combo->currentIndex() >= 0 ? combo->currentText().toUtf8().size() : 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterComboBoxClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = ComboBoxProc;
    wc.hInstance = GetInstance();
    wc.lpszClassName = kComboBoxClass;
    detail::RegisterControlClass(wc, CreateComboBox);
}

}  // namespace platform::dialog_detail
