// Helpers that every control class of the dialog manager uses.
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <cstring>

#include "platform/dialog/controls.h"
#include "platform/text/display_text.h"
#include "platform/text/utf8.h"
#include "platform/window/window_internal.h"

namespace platform::dialog_detail {

namespace {

class ControlWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        HWND control = detail::HwndOfWidget(widget);
        if (!control)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // The control with the focus shows it, as Qt's style draws it
            // for keyboard focus, whether the focus came by key or not:
            // a dialog opens with the focus on a control the user must see.
            widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            detail::NoteQtFocus(control);
            if (HWND dialog = GetParent(control); IsDialog(dialog))
                UpdateDefaultLook(dialog);
            return false;
        case QEvent::KeyPress:
            return HandleDialogKey(GetParent(control), control, static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }
};

}  // namespace

void WatchControl(QWidget* widget) {
    static auto* watcher = new ControlWatcher;  // lives as long as the process
    widget->installEventFilter(watcher);
}

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    // The low word of lParam carries the control's handle, the high word the code.
    if (parent)
        PostMessage(parent, WM_COMMAND, static_cast<WORD>(GetDlgCtrlID(control)), MAKELONG(control.value, code));
}

int CopyTextOut(const std::string& text, char* buffer, int size) { return platform::text::CopyCut(text, buffer, size); }

QString TextArg(LPARAM lParam) {
    return lParam ? platform::text::DisplayText(reinterpret_cast<const char*>(lParam)) : QString();
}

QString StripMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    // "A&&B &File&" becomes "A&B File": a pair yields one "&", a single one vanishes, even at the
    // end.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                out += u'&';
            ++i;
            if (i < text.size() && text[i] != u'&')
                out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// Texts that differ only in case compare as 0.
int CompareEntries(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

}  // namespace platform::dialog_detail
