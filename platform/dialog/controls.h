// What the dialog manager and its control classes share. Private to
// platform/dialog.
#pragma once

#include <string>

#include <QString>

#include "platform/dialog/dialog.h"
#include "platform/resources.h"
#include "platform/window/window.h"

class QWidget;
class QKeyEvent;

namespace platform::dialog_detail {

inline constexpr const char* kDialogClass = "QornDialog";

// Registers the dialog class and the control classes once per process.
void RegisterDialogClasses();

void RegisterButtonClass();
void RegisterEditClass();
void RegisterStaticClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();

// Whether hwnd is a dialog that DialogBox is running.
bool IsDialog(HWND hwnd);
// A control's procedure calls this on WM_SETFOCUS: the dialog gives the
// focus back to that control when it is activated again.
void NoteControlFocus(HWND control);

// Posts a control's notification to its parent: WM_COMMAND with the id, the
// control's handle and the code. Posted, never sent: the dialog may end and
// destroy the control while it handles the notification.
void NotifyParent(HWND control, WORD code);

// Keeps the layer's focus in step with Qt's and hands the dialog keys (Tab,
// Enter, Escape) to the dialog manager before the widget sees them.
void WatchControl(QWidget* widget);

// The dialog's answer to a key pressed in one of its controls (or in the
// dialog itself); true when the key was used.
bool HandleDialogKey(HWND dialog, HWND control, const QKeyEvent* key);
// Shows the default-button look on the focused push button, or on the
// button that has BS_DEFPUSHBUTTON when the focus is elsewhere.
void UpdateDefaultLook(HWND dialog);

// The kind of push button: BS_PUSHBUTTON or BS_DEFPUSHBUTTON; -1 for any
// other window.
int PushButtonKind(HWND hwnd);
// Shows a static label's text; its mnemonic goes to `buddy`.
void SetLabelBuddy(HWND label, HWND buddy);
// An edit gets its whole text selected when the dialog gives it the focus.
void SelectAllText(HWND edit);

// Copies UTF-8 text into a caller's buffer (size bytes with the terminating
// zero), never splitting a character; the bytes copied.
int CopyTextOut(const std::string& text, char* buffer, int size);
inline int CopyTextOut(const QString& text, char* buffer, int size) {
    return CopyTextOut(text.toStdString(), buffer, size);
}
// The text of a WM_SETTEXT as the control shows it.
QString TextArg(LPARAM lParam);
// The text of a label as Qt shows it without a buddy: "&&" is "&", a single
// "&" marks the mnemonic and is not shown.
QString StripMnemonic(const QString& text);
// Case-insensitive order of sorted lists and combo boxes.
int CompareEntries(const QString& a, const QString& b);

}  // namespace platform::dialog_detail
