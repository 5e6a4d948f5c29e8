// The "ListBox" class: a QListWidget with the list box's sorted insertion,
// item data, single, multiple and extended selection, multi-column layout and
// owner drawing through WM_MEASUREITEM and WM_DRAWITEM.
#include <QCoreApplication>
#include <QListWidget>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include <cstring>

#include "platform/dialog/controls.h"
#include "platform/window/window_internal.h"
#include "platform/gdi/gdi.h"

namespace platform::dialog_detail {

namespace {

// Lets a QListWidget answer list box messages. CreateListBox builds the widget, then WM_CREATE
// lays it out and, for owner-drawn lists, asks the parent for the entry height. Later messages
// reach ListBoxProc, which turns them into item operations, while Qt's selection and double-click
// signals travel back to the parent as notifications. Painting of owner-drawn entries goes through
// OwnerDrawDelegate, which sends WM_DRAWITEM to the parent. The widget holds the style bits and
// sizes that all of these share.
constexpr int kDataRole = Qt::UserRole;

class ListBoxWidget : public QListWidget {
public:
    ListBoxWidget(HWND hwnd, DWORD style, QWidget* parent);

    HWND hwnd;
    DWORD style;
    int itemHeight = 0;   // of owner-drawn entries, from WM_MEASUREITEM
    int columnWidth = 0;  // of multi-column lists, from LB_SETCOLUMNWIDTH
    // A count rather than a flag, so a message handled inside another doesn't end the silence
    // early.
    int quiet = 0;        // changes made by messages notify nobody

    bool OwnerDraw() const { return style & LBS_OWNERDRAWFIXED; }
    // Without strings an entry's text stays empty and its data is its whole value, which adding,
    // sorting and LB_GETTEXT have to respect.
    bool HasStrings() const { return !OwnerDraw() || (style & LBS_HASSTRINGS); }
    bool MultiColumn() const { return style & LBS_MULTICOLUMN; }
    bool Multiple() const { return style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
    // The signed cast makes an index of -1 fail the first test; in an empty list no index passes.
    bool Valid(WPARAM index) const { return static_cast<LRESULT>(index) >= 0 && static_cast<LRESULT>(index) < count(); }

    // Size of one owner-drawn entry. Unset sizes fall back to the font height and the full
    // viewport width, and neither side drops below 1, so a viewport not yet laid out can't give an
    // empty cell.
    QSize Cell() const {
        int h = itemHeight > 0 ? itemHeight : fontMetrics().height();
        int w = MultiColumn() ? (columnWidth > 0 ? columnWidth : viewport()->width()) : viewport()->width();
        return QSize(std::max(1, w), std::max(1, h));
    }
    // Needed after itemHeight or columnWidth changes, because the view doesn't watch these fields.
    void Relayout() { doItemsLayout(); }

    // Sorted lists keep their entries in case-insensitive order; a new entry
    // goes after those equal to it.
    int InsertPosition(const QString& text) const {
        if (!(style & LBS_SORT) || !HasStrings())
            return count();
        int lo = 0, hi = count();
        while (lo < hi) {
            // Adding "B" to a, B, b, c: mid 2 is equal, so lo becomes 3; mid 3 is greater, so hi
            // becomes 3, and the entry goes in at 3, after both equals.
            int mid = (lo + hi) / 2;
            if (CompareEntries(item(mid)->text(), text) <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // The client area is the viewport, inside the border and the scroll
    // bars; it is laid out now so that WM_MEASUREITEM can measure it.
    void LayOutNow() {
        // Qt holds back the resize event of a widget that isn't shown yet; sending one directly
        // runs the layout before this call returns.
        QResizeEvent event(size(), size());
        QCoreApplication::sendEvent(this, &event);
    }
};

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(ListBoxWidget* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return list_->Cell(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        HWND parent = GetParent(list_->hwnd);
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(list_->hwnd));
        dis.itemID = static_cast<UINT>(index.row());
        dis.itemAction = ODA_DRAWENTIRE;
        bool focus = option.state & QStyle::State_HasFocus;
        dis.itemState = ((option.state & QStyle::State_Selected) ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0);
        dis.hwndItem = list_->hwnd;
        QRect r = option.rect;
        // RECT's right and bottom lie one past the last pixel, while QRect::right() is the last
        // pixel itself: 10 wide at 0 must give 10, not 9.
        dis.rcItem = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        dis.itemData = index.data(kDataRole).value<qulonglong>();
        // Whatever pen, brush or clipping the parent's drawing leaves behind must not reach the
        // next entry Qt paints with this painter.
        painter->save();
        dis.hDC = detail::CreatePainterDC(painter, list_->viewport());
        SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        // Qt repaints an entry whole, so its focus mark is drawn afresh each
        // time, after the entry.
        if (focus && IsWindow(list_->hwnd)) {
            // Only the action changes; the state, rectangle and device context are those of the
            // first message.
            dis.itemAction = ODA_FOCUS;
            SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        }
        detail::DeletePainterDC(dis.hDC);
        painter->restore();
    }

private:
    ListBoxWidget* list_;
};

// LBS_DISABLENOSCROLL keeps a wanted bar visible even when there is nothing to scroll; it doesn't
// bring in a bar the style didn't ask for.
Qt::ScrollBarPolicy BarPolicy(bool wanted, DWORD style) {
    if (!wanted)
        return Qt::ScrollBarAlwaysOff;
    return (style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
}

ListBoxWidget::ListBoxWidget(HWND h, DWORD s, QWidget* parent) : QListWidget(parent), hwnd(h), style(s) {
    if (!(style & WS_BORDER))
        setFrameShape(QFrame::NoFrame);
    // Tested first, so a list with both selection bits is an extended one.
    if (style & LBS_EXTENDEDSEL)
        setSelectionMode(ExtendedSelection);
    else if (style & LBS_MULTIPLESEL)
        setSelectionMode(MultiSelection);
    else
        setSelectionMode(SingleSelection);
    // Owner-drawn entries all have the size from Cell(), so the view need not measure them one by
    // one.
    setUniformItemSizes(OwnerDraw());
    if (MultiColumn()) {
        // Entries fill a column from the top, then the next one to the right;
        // the list scrolls sideways by columns.
        setFlow(TopToBottom);
        setWrapping(true);
        setResizeMode(Adjust);
        setHorizontalScrollMode(ScrollPerItem);
        // WS_HSCROLL and WS_VSCROLL aren't consulted here: columns only ever overflow sideways.
        setHorizontalScrollBarPolicy(BarPolicy(true, style));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setHorizontalScrollBarPolicy(BarPolicy(style & WS_HSCROLL, style));
        setVerticalScrollBarPolicy(BarPolicy(style & WS_VSCROLL, style));
    }
    if (OwnerDraw())
        setItemDelegate(new OwnerDrawDelegate(this));
    setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // Selection changes also come from messages, hence the quiet test; a double click comes from
    // the user and needs none.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!quiet && (style & LBS_NOTIFY))
            NotifyParent(hwnd, LBN_SELCHANGE);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (style & LBS_NOTIFY)
            NotifyParent(hwnd, LBN_DBLCLK);
    });
}

// Null when the window has no widget or one of another kind; ListBoxProc then leaves the message
// to DefWindowProc.
ListBoxWidget* ListOf(HWND hwnd) { return dynamic_cast<ListBoxWidget*>(detail::WidgetOf(hwnd)); }

QWidget* CreateListBox(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    auto* list = new ListBoxWidget(hwnd, cs.style, parent);
    WatchControl(list);
    return list;
}

// The layout must come first: it settles the viewport, which then becomes the client widget and
// supplies the width given to the parent.
void MeasureItems(ListBoxWidget* list) {
    list->LayOutNow();
    detail::SetClientWidget(list->hwnd, list->viewport());
    if (!list->OwnerDraw())
        return;
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(list->hwnd));
    mis.itemWidth = static_cast<UINT>(list->viewport()->width());
    // Filled in beforehand, so a parent that doesn't answer leaves entries one text line high.
    mis.itemHeight = static_cast<UINT>(list->fontMetrics().height());
    SendMessage(GetParent(list->hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    list->itemHeight = static_cast<int>(mis.itemHeight);
    list->Relayout();
}

// The item is made without a parent list, since naming one would append it at once; insertItem
// places it at the sorted position and hands its ownership to the list.
LRESULT AddString(ListBoxWidget* list, LPARAM lParam) {
    auto* item = new QListWidgetItem;
    if (list->HasStrings()) {
        item->setText(TextArg(lParam));
        item->setData(kDataRole, qulonglong{0});
    } else {
        // Entries of an owner-drawn list without strings are their data.
        item->setData(kDataRole, static_cast<qulonglong>(lParam));
    }
    int at = list->InsertPosition(item->text());
    list->insertItem(at, item);
    return at;
}

// Takes the ends in either order and clips them to the list: 5 to 2 in a list of 4 selects 2 and
// 3. An empty list gives last -1, so the loop doesn't run and the result is still 0.
LRESULT SelectRange(ListBoxWidget* list, bool select, int first, int last) {
    if (!list->Multiple())
        return LB_ERR;
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, list->count() - 1);
    for (int i = first; i <= last; ++i)
        list->item(i)->setSelected(select);
    return 0;
}

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETFOCUS)
        NoteControlFocus(hwnd);
    ListBoxWidget* list = ListOf(hwnd);
    if (!list)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CREATE) {
        MeasureItems(list);
        return 0;
    }
    ++list->quiet;
    // The switch returns from each of its branches, so a destructor lowers the count.
    struct Unquiet {
        ListBoxWidget* l;
        ~Unquiet() { --l->quiet; }
    } unquiet{list};
    int index = static_cast<int>(static_cast<LRESULT>(wParam));
    switch (msg) {
    case LB_ADDSTRING:
        return AddString(list, lParam);
    case LB_RESETCONTENT:
        list->clear();
        return 0;
    case LB_GETCOUNT:
        return list->count();
    case LB_SETCURSEL:
        if (list->Multiple())
            return LB_ERR;
        if (!list->Valid(wParam)) {
            // -1 clears the selection, yet the answer is LB_ERR just as for a bad index.
            if (index == -1)
                list->clearSelection();
            return LB_ERR;
        }
        list->setCurrentRow(index);
        list->scrollToItem(list->item(index));
        return index;
    case LB_GETCURSEL: {
        // With multiple selection this is the current row, selected or not. A single-selection
        // list goes by the selected item instead, because clearSelection can leave a current row
        // behind.
        if (list->Multiple())
            return list->currentRow() >= 0 ? list->currentRow() : LB_ERR;
        QList<QListWidgetItem*> selected = list->selectedItems();
        return selected.isEmpty() ? LB_ERR : list->row(selected.front());
    }
    case LB_SETSEL:
        if (static_cast<int>(lParam) == -1)
            return SelectRange(list, wParam != 0, 0, list->count() - 1);
        // Checked here because SelectRange would clip a bad index to an empty range and report
        // success.
        if (!list->Valid(static_cast<WPARAM>(lParam)))
            return LB_ERR;
        return SelectRange(list, wParam != 0, static_cast<int>(lParam), static_cast<int>(lParam));
    case LB_SELITEMRANGE:
        // The two ends are packed as 16-bit halves, so neither can exceed 65535.
        return SelectRange(list, wParam != 0, LOWORD(lParam), HIWORD(lParam));
    case LB_GETSEL:
        return list->Valid(wParam) ? (list->item(index)->isSelected() ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
        return list->Multiple() ? list->selectedItems().size() : LB_ERR;
    case LB_SETITEMDATA:
        if (!list->Valid(wParam))
            return LB_ERR;
        list->item(index)->setData(kDataRole, static_cast<qulonglong>(lParam));
        return 0;
    case LB_GETITEMDATA:
        if (!list->Valid(wParam))
            return LB_ERR;
        return static_cast<LRESULT>(list->item(index)->data(kDataRole).value<qulonglong>());
    case LB_GETTEXTLEN:
        if (!list->Valid(wParam))
            return LB_ERR;
        // Counts UTF-8 bytes, not characters: "é" counts as 2. The size must match what LB_GETTEXT
        // copies, since callers allocate by it.
        return list->HasStrings() ? list->item(index)->text().toUtf8().size()
                                  : static_cast<LRESULT>(sizeof(std::uintptr_t));
    case LB_GETTEXT: {
        // The buffer must hold LB_GETTEXTLEN bytes and the zero, as on Windows.
        if (!list->Valid(wParam) || !lParam)
            return LB_ERR;
        auto* out = reinterpret_cast<char*>(lParam);
        if (!list->HasStrings()) {
            auto data = static_cast<std::uintptr_t>(list->item(index)->data(kDataRole).value<qulonglong>());
            // Copied bytewise because a char buffer need not be aligned for an integer.
            std::memcpy(out, &data, sizeof data);
            return sizeof data;
        }
        QByteArray text = list->item(index)->text().toUtf8();
        // The extra byte is the zero that QByteArray keeps after its data; the returned length
        // leaves it out.
        std::memcpy(out, text.constData(), static_cast<size_t>(text.size()) + 1);
        return text.size();
    }
    case LB_SETCOLUMNWIDTH:
        list->columnWidth = static_cast<int>(wParam);
        list->Relayout();
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

// Pairs the procedure with the function that makes the widget; ListOf relies on that function
// creating a ListBoxWidget.
void RegisterListBoxClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = ListBoxProc;
    wc.hInstance = GetInstance();
    wc.lpszClassName = kListBoxClass;
    detail::RegisterControlClass(wc, CreateListBox);
}

}  // namespace platform::dialog_detail
