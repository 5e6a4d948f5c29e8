// The "Static" class: text labels (left, centred, right; lines broken at
// words and at line feeds) and icon controls.
#include <QLabel>
#include <QPainter>

#include "platform/dialog/controls.h"
#include "platform/text/display_text.h"
#include "platform/gdi/gdi.h"
#include "platform/icons/icons.h"
#include "platform/window/window_internal.h"

namespace platform::dialog_detail {

namespace {

DWORD Kind(DWORD style) { return style & 0xF; }

// Shows the icon it is given; the icon stays its owner's.
class IconWidget : public QWidget {
public:
    explicit IconWidget(QWidget* parent) : QWidget(parent) {}
    HICON icon = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!icon)
            return;
        QPainter painter(this);
        HDC dc = detail::CreatePainterDC(&painter, this);
        DrawIcon(dc, (width() - GetSystemMetrics(SM_CXICON)) / 2, (height() - GetSystemMetrics(SM_CYICON)) / 2, icon);
        detail::DeletePainterDC(dc);
    }
};

class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;
    QString raw;  // the text with its mnemonic marks
    bool hasBuddy = false;

    void Show() {
        setText(hasBuddy ? raw : StripMnemonic(raw));
        // A screen reader names the labelled control by the label's words,
        // without the mnemonic mark and the colon that leads to the control.
        if (hasBuddy && buddy()) {
            QString name = StripMnemonic(raw).trimmed();
            if (name.endsWith(':'))
                name.chop(1);
            buddy()->setAccessibleName(name.trimmed());
        }
    }
};

QWidget* CreateStatic(HWND, const CREATESTRUCT& cs, QWidget* parent) {
    if (Kind(cs.style) == SS_ICON) {
        // As on Windows, an icon control is as large as an icon at least.
        auto* icon = new IconWidget(parent);
        icon->setMinimumSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        return icon;
    }
    auto* label = new LabelWidget(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Qt::Alignment h = Kind(cs.style) == SS_CENTER  ? Qt::AlignHCenter
                      : Kind(cs.style) == SS_RIGHT ? Qt::AlignRight
                                                   : Qt::AlignLeft;
    label->setAlignment(h | Qt::AlignTop);
    label->raw = platform::text::DisplayText(cs.lpszName ? cs.lpszName : "");
    label->Show();
    return label;
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETFOCUS)
        NoteControlFocus(hwnd);
    QWidget* widget = detail::WidgetOf(hwnd);
    auto* icon = dynamic_cast<IconWidget*>(widget);
    switch (msg) {
    case WM_SETTEXT:
        DefWindowProc(hwnd, msg, wParam, lParam);
        if (auto* label = dynamic_cast<LabelWidget*>(widget)) {
            label->raw = TextArg(lParam);
            label->Show();
        }
        return TRUE;
    case STM_SETICON: {
        if (!icon)
            return 0;
        HICON old = icon->icon;
        icon->icon = reinterpret_cast<HICON>(wParam);
        icon->update();
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
        return icon ? reinterpret_cast<LRESULT>(icon->icon) : 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void SetLabelBuddy(HWND label, HWND buddy) {
    auto* widget = dynamic_cast<LabelWidget*>(detail::WidgetOf(label));
    if (!widget)
        return;
    // A control the label no longer labels keeps no name of it.
    if (widget->hasBuddy && widget->buddy())
        widget->buddy()->setAccessibleName(QString());
    widget->setBuddy(buddy ? detail::WidgetOf(buddy) : nullptr);
    widget->hasBuddy = buddy && detail::WidgetOf(buddy);
    widget->Show();
}

void RegisterStaticClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = StaticProc;
    wc.hInstance = GetInstance();
    wc.lpszClassName = kStaticClass;
    detail::RegisterControlClass(wc, CreateStatic);
}

}  // namespace platform::dialog_detail
