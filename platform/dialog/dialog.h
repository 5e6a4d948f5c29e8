// Dialogs made from templates, their controls and the Open File dialog.
// A template is laid out in dialog units of its font; the controls are Qt's
// own widgets, driven by the control messages (EM_, BM_, STM_, LB_, CB_) and
// posting their notifications to the dialog as WM_COMMAND.
#pragma once

#include "platform/windef.h"

namespace platform {

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
// The length of an entry's text in bytes, without its terminating zero.
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;

// Runs the template modally over the owner (which takes no input meanwhile)
// and returns what EndDialog was given; -1 when the template is missing, a
// control cannot be made, or the program quits while the dialog runs.
int DialogBox(HINSTANCE instance, ResourceId templateId, HWND owner, DLGPROC proc);
// The same, with initParam as the lParam of WM_INITDIALOG.
int DialogBoxParam(HINSTANCE instance, ResourceId templateId, HWND owner, DLGPROC proc, LPARAM initParam);
// Ends the modal loop of the dialog once the current message is handled.
BOOL EndDialog(HWND dialog, int result);
// What a dialog does with a message its procedure left alone (returned
// FALSE for): Enter presses the default button, Escape and the window's Close
// give IDCANCEL, Tab moves between the controls that have WS_TABSTOP.
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Dialog units of the dialog's font to pixels.
BOOL MapDialogRect(HWND dialog, RECT* rect);

BOOL SetDlgItemText(HWND dialog, int id, const char* text);
// The control's text in the buffer (cut at a whole character); its length.
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

struct OPENFILENAME {
    HWND hwndOwner;
    // Pairs of a description and its patterns ("*.exe;*.bat"), each text
    // ending in a zero byte and the list in an empty text:
    // "Applications\0*.exe;*.bat\0All Files\0*.*\0".
    const char* lpstrFilter = nullptr;
    DWORD nFilterIndex = 0;  // 1 for the first pair (0 also); the pair chosen on return
    char* lpstrFile = nullptr;  // the initial file name; the chosen path on return
    DWORD nMaxFile = 0;         // bytes in lpstrFile
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;  // OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST, OFN_HIDEREADONLY
};

// TRUE when the user chose a file and its path fits lpstrFile whole (a path
// that does not fit is refused rather than cut, because a cut path names
// another file).
BOOL GetOpenFileName(OPENFILENAME* ofn);
// Tests answer the Open File dialog without showing it.
using OpenFileNameHook = BOOL (*)(OPENFILENAME* ofn);
void SetOpenFileNameHook(OpenFileNameHook hook);

}  // namespace platform
