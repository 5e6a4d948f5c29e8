// The "Edit" class: a one-line QLineEdit with the edit control's limit,
// modified mark and password echo.
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/dialog/controls.h"
#include "platform/text/utf8.h"
#include "platform/window/window_internal.h"

namespace platform::dialog_detail {

namespace {

// Overwrites a string's characters before it lets them go, when it is the
// only holder: with another holder the write would make a copy instead.
void WipeString(QString* text) {
    if (!text->isEmpty() && text->isDetached())
        explicit_bzero(text->data(), static_cast<std::size_t>(text->size()) * sizeof(QChar));
    *text = QString();
}

void WipeBytes(QByteArray* bytes) {
    if (!bytes->isEmpty() && bytes->isDetached())
        explicit_bzero(bytes->data(), static_cast<std::size_t>(bytes->size()));
    *bytes = QByteArray();
}

void WipeBytes(std::string* bytes) {
    explicit_bzero(bytes->data(), bytes->size());
    bytes->clear();
}

qsizetype CharCount(const QString& text) {
    qsizetype n = 0;
    for (QChar c : text)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

class EditWidget : public QLineEdit {
public:
    EditWidget(DWORD style, QWidget* parent) : QLineEdit(parent), autoScroll_(style & ES_AUTOHSCROLL) {}

    qsizetype limit = 0;      // characters the user may type; 0 for no limit
    bool programmatic = false;  // WM_SETTEXT is not held to the limit, as on Windows
    QString accepted;          // the text before the change being checked
    // The bytes last set and the text they showed as: while the user leaves
    // that text as it is, reading it back gives the same bytes, so ANSI
    // bytes shown as Windows-1252 are not rewritten as UTF-8.
    std::string setBytes;
    QString setShown;

    bool IsPassword() const { return echoMode() != Normal; }

    void SetBytes(const char* bytes) {
        if (IsPassword())
            WipeText();
        setBytes = bytes ? bytes : "";
        // As DisplayText makes it, with the UTF-8 in between kept in reach.
        std::string shown = platform::text::DisplayUtf8(setBytes);
        setShown = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
        if (IsPassword())
            WipeBytes(&shown);
        programmatic = true;
        setText(setShown);
        programmatic = false;
    }
    // The text just changed: the text before it, which this control kept to
    // check the change against, is a password's last copy once Qt has let
    // its own go.
    void Accept(const QString& text) {
        if (IsPassword())
            WipeString(&accepted);
        accepted = text;
    }
    // A password edit's text is overwritten before it is replaced, as far as
    // Qt lets us reach it: the copies this control keeps, and the buffer Qt
    // holds once no other copy shares it. Earlier buffers Qt freed while the
    // user typed, and its undo steps, are not ours to reach.
    void WipeText() {
        QString held = text();
        WipeString(&accepted);
        programmatic = true;
        setText(QString());
        programmatic = false;
        WipeString(&accepted);
        WipeString(&setShown);
        WipeBytes(&setBytes);
        WipeString(&held);
    }
    ~EditWidget() override {
        // Its dialog is going: nobody is told of this last change.
        if (IsPassword()) {
            QSignalBlocker quiet(this);
            WipeText();
        }
    }

    // Text the user may not make: over the limit, or, without
    // ES_AUTOHSCROLL, wider than the box.
    bool TooLong(const QString& text) const {
        if (limit > 0 && CharCount(text) > limit)
            return true;
        if (autoScroll_)
            return false;
        QString shown = echoMode() == Password || echoMode() == PasswordEchoOnEdit
                            ? QString(text.size(), QChar(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, this)))
                            : text;
        return fontMetrics().horizontalAdvance(shown) > TextRoom();
    }

private:
    int TextRoom() const {
        QStyleOptionFrame option;
        initStyleOption(&option);
        QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        QMargins m = textMargins();
        // QLineEdit keeps 2 pixels free on either side and 1 for the cursor.
        return r.width() - m.left() - m.right() - 5;
    }

    bool autoScroll_;
};

// The edit's text as the bytes its reader gets, for as long as the reader
// needs them. While the user leaves the text that was set as it is, they
// are the bytes that were set, so ANSI bytes shown as Windows-1252 are not
// rewritten as UTF-8; otherwise the text's UTF-8, which a password edit
// wipes when the reader is done.
class EditBytes {
public:
    explicit EditBytes(const EditWidget& edit) : secret_(edit.IsPassword()) {
        if (edit.text() == edit.setShown) {
            bytes_ = edit.setBytes;
        } else {
            utf8_ = edit.text().toUtf8();
            bytes_ = std::string_view(utf8_.constData(), static_cast<std::size_t>(utf8_.size()));
        }
    }
    ~EditBytes() {
        if (secret_)
            WipeBytes(&utf8_);
    }
    EditBytes(const EditBytes&) = delete;
    EditBytes& operator=(const EditBytes&) = delete;

    std::string_view bytes() const { return bytes_; }

private:
    bool secret_;
    QByteArray utf8_;
    std::string_view bytes_;
};

// Typing or pasting past the limit keeps what fits: the characters just
// inserted before the cursor are dropped from the end, whole.
class LimitValidator : public QValidator {
public:
    explicit LimitValidator(EditWidget* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& pos) const override {
        if (edit_->programmatic)
            return Acceptable;
        KeepFirstLine(input, pos);
        qsizetype before = CharCount(edit_->accepted);
        while (edit_->TooLong(input) && CharCount(input) > before) {
            if (pos <= 0)
                return Invalid;
            int n = pos >= 2 && input[pos - 1].isLowSurrogate() && input[pos - 2].isHighSurrogate() ? 2 : 1;
            input.remove(pos - n, n);
            pos -= n;
        }
        return Acceptable;
    }

private:
    // A one-line edit holds one line: of text pasted or dropped in, the part
    // from its first line break to the cursor is dropped. A line break that
    // got through would end up in a file of lines (a group file's value).
    void KeepFirstLine(QString& input, int& pos) const {
        static const QRegularExpression kBreak(QStringLiteral("[\r\n]"));
        if (edit_->accepted.contains(kBreak))
            return;
        const qsizetype at = input.indexOf(kBreak);
        if (at < 0 || at >= pos)
            return;
        input.remove(at, pos - at);
        pos = static_cast<int>(at);
    }

    EditWidget* edit_;
};

EditWidget* EditOf(HWND hwnd) { return dynamic_cast<EditWidget*>(detail::WidgetOf(hwnd)); }

QWidget* CreateEdit(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    auto* edit = new EditWidget(cs.style, parent);
    edit->setFrame((cs.style & WS_BORDER) != 0);
    if (cs.style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    if (cs.style & ES_CENTER)
        edit->setAlignment(Qt::AlignCenter);
    // QLineEdit cuts every text at 32767 characters, also one the program
    // sets; only the edit control's own limit, for typing, applies here.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new LimitValidator(edit));
    edit->SetBytes(cs.lpszName);
    edit->accepted = edit->text();
    edit->setFocusPolicy((cs.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // A validator that shortened the input resets Qt's modified state; the
    // user did type, so the mark stands.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setModified(true); });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, hwnd](const QString& text) {
        edit->Accept(text);
        NotifyParent(hwnd, EN_CHANGE);
    });
    WatchControl(edit);
    return edit;
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETFOCUS)
        NoteControlFocus(hwnd);
    EditWidget* edit = EditOf(hwnd);
    if (!edit)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_SETTEXT:
        // The window keeps no copy of a password: the control holds the text.
        DefWindowProc(hwnd, msg, wParam, edit->IsPassword() ? reinterpret_cast<LPARAM>("") : lParam);
        // Setting the text clears the modified mark (QLineEdit::setText does).
        edit->SetBytes(reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_GETTEXT:
        return text::CopyCut(EditBytes(*edit).bytes(), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(EditBytes(*edit).bytes().size());
    case EM_LIMITTEXT:
        edit->limit = static_cast<qsizetype>(wParam);
        return 0;
    case EM_SETSEL: {
        const int length = static_cast<int>(edit->text().size());
        const int first = std::min<int>(LOWORD(lParam), length);
        const int end = HIWORD(lParam) == 0xFFFF ? length : std::min<int>(HIWORD(lParam), length);
        edit->setSelection(first, std::max(end, first) - first);
        return 0;
    }
    case EM_GETMODIFY:
        return edit->isModified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        edit->setModified(wParam != 0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void SelectAllText(HWND hwnd) {
    if (EditWidget* edit = EditOf(hwnd))
        edit->selectAll();
}

void RegisterEditClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = EditProc;
    wc.hInstance = GetInstance();
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = kEditClass;
    detail::RegisterControlClass(wc, CreateEdit);
}

}  // namespace platform::dialog_detail
