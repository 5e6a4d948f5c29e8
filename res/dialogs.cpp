/*
 * Lays out the program's ten dialogs as constant tables. Small helpers turn a row into a
 * DialogItemTemplate, the rows of a dialog form an array, and kTemplates joins that array to the
 * dialog's id, caption, style, position, size, font and translation context; kDialogTemplates is
 * the view that other code sees. Positions and sizes are dialog units, which scale with the font.
 * The order of the rows matters: Tab follows it, and a label's mnemonic moves the focus to the
 * next control that can take it, so a label must stand directly before its field.
 */
#include "res/dialogs.h"

#include "res/resource_ids.h"

namespace qorn {

namespace {

using namespace platform;

// One helper per resource-compiler statement, with that statement's implied
// styles, so that each row below reads like a line of a dialog script.
constexpr DialogItemTemplate LText(const char* text, int id, short x, short y, short cx, short cy) {
    // Static texts get no WS_TABSTOP, so Tab passes over them. Rows whose label is not addressed
    // by code give -1 as the id.
    return {kStaticClass, text, id, SS_LEFT, x, y, cx, cy};
}
constexpr DialogItemTemplate RText(const char* text, int id, short x, short y, short cx, short cy) {
    // Right-aligned, so that labels of different lengths end at the same distance from their
    // fields: "&Group:" in kCopyFromShell ends at 5 + 27 = 32, and its combo box starts at 37.
    return {kStaticClass, text, id, SS_RIGHT, x, y, cx, cy};
}
constexpr DialogItemTemplate CText(const char* text, int id, short x, short y, short cx, short cy) {
    return {kStaticClass, text, id, SS_CENTER, x, y, cx, cy};
}
constexpr DialogItemTemplate Icon(const char* text, int id, short x, short y, short cx, short cy) {
    // For SS_ICON the text is the name of an icon resource and is not shown as text.
    return {kStaticClass, text, id, SS_ICON, x, y, cx, cy};
}
constexpr DialogItemTemplate EditText(int id, DWORD style, short x, short y, short cx, short cy) {
    // The style argument adds to the border, the left alignment and the tab stop. The field starts
    // empty; its contents come from the dialog's code.
    return {kEditClass, "", id, ES_LEFT | WS_BORDER | WS_TABSTOP | style, x, y, cx, cy};
}
constexpr DialogItemTemplate PushButton(const char* text, int id, short x, short y, short cx, short cy) {
    return {kButtonClass, text, id, BS_PUSHBUTTON | WS_TABSTOP, x, y, cx, cy};
}
constexpr DialogItemTemplate DefPushButton(const char* text, int id, short x, short y, short cx, short cy) {
    // The default button is the one that Enter presses. Each dialog below has exactly one, its OK
    // button, and a second would make Enter ambiguous.
    return {kButtonClass, text, id, BS_DEFPUSHBUTTON | WS_TABSTOP, x, y, cx, cy};
}
constexpr DialogItemTemplate AutoCheckBox(const char* text, int id, short x, short y, short cx, short cy) {
    // The automatic kind toggles itself on a click, so dialog code can read its state without
    // handling the click.
    return {kButtonClass, text, id, BS_AUTOCHECKBOX | WS_TABSTOP, x, y, cx, cy};
}
constexpr DialogItemTemplate GroupBox(const char* text, int id, short x, short y, short cx, short cy) {
    // Only a frame with a caption: it takes no focus and does not own the controls drawn inside
    // it.
    return {kButtonClass, text, id, BS_GROUPBOX, x, y, cx, cy};
}
constexpr DialogItemTemplate ListBox(int id, DWORD style, short x, short y, short cx, short cy) {
    // Apart from the tab stop nothing is implied here, so the rows must name LBS_NOTIFY, the
    // border and the scroll bar themselves.
    return {kListBoxClass, "", id, style | WS_TABSTOP, x, y, cx, cy};
}
constexpr DialogItemTemplate ComboBox(int id, DWORD style, short x, short y, short cx, short cy) {
    // For a drop-down list cy is the height with the list open, not that of the closed field. In
    // kCopyFromShell it reaches from 7 to 7 + 72 = 79, beyond the dialog's height of 63, because
    // the open list may hang over the edge.
    return {kComboBoxClass, "", id, style | WS_TABSTOP, x, y, cx, cy};
}

// DS_SETFONT makes the font name and size in kTemplates count; without it they would be ignored
// and the dialog units would follow the system font.
constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// ES_AUTOHSCROLL lets the text grow past the visible width, which paths often need. ES_OEMCONVERT
// keeps typed characters to those that survive a conversion to the OEM set and back.
constexpr DWORD kPathEdit = ES_AUTOHSCROLL | ES_OEMCONVERT;
// Masks what is typed, and scrolls so that the field's width does not limit a password's length.
constexpr DWORD kPasswordEdit = ES_PASSWORD | ES_AUTOHSCROLL;
// CBS_DROPDOWNLIST allows no typing, so a chosen group is one that the menu listed. CBS_SORT means
// that an index in the box does not follow the order of the menu's reply; code should go by the
// text.
constexpr DWORD kShellGroupCombo = CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_SORT | WS_VSCROLL;

// The extended selection lets Shift and Ctrl pick several items at once. LBS_SORT puts the lines
// in an order of their own, so a line's index is not its place in the server's reply.
// LBS_NOINTEGRALHEIGHT keeps the list at its full 37 units instead of shrinking it to whole lines;
// it ends at 22 + 37 = 59, inside the height of 63.
constexpr DialogItemTemplate kCopyFromShell[] = {
    RText(Translatable("CopyFromShellDialog", "&Group:"), -1, 5, 9, 27, 10),
    ComboBox(IDC_SHELLGROUP, kShellGroupCombo, 37, 7, 136, 72),
    RText(Translatable("CopyFromShellDialog", "&Item:"), -1, 5, 24, 27, 10),
    ListBox(IDC_SHELLITEMS,
            LBS_HASSTRINGS | LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_NOTIFY |
                LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL,
            37, 22, 136, 37),
    PushButton(Translatable("CopyFromShellDialog", "&All"), IDC_ALL, 14, 44, 18, 14),
    DefPushButton(Translatable("CopyFromShellDialog", "OK"), IDOK, 180, 6, 40, 14),
    PushButton(Translatable("CopyFromShellDialog", "Cancel"), IDCANCEL, 180, 23, 40, 14),
    PushButton(Translatable("CopyFromShellDialog", "Help"), IDC_HELP, 180, 43, 40, 14),
};

// The fields, the icon and the check box carry the same ids as in kItemProperties, and
// InitItemFields and AcceptItemFields are called on this dialog, so a changed id has to change in
// both tables. The combo box is the first tab stop and so has the focus when the dialog opens. The
// check box ends at 75 + 111 = 186, just short of the buttons at 188.
constexpr DialogItemTemplate kCopyToShell[] = {
    RText(Translatable("CopyToShellDialog", "Group:"), -1, 10, 9, 27, 10),
    ComboBox(IDC_SHELLGROUP, kShellGroupCombo, 44, 7, 136, 72),
    LText(Translatable("CopyToShellDialog", "&Description:"), -1, 7, 29, 64, 10),
    EditText(IDC_DESCRIPTION, ES_AUTOHSCROLL, 75, 25, 105, 12),
    LText(Translatable("CopyToShellDialog", "&Executable:"), -1, 7, 42, 64, 10),
    EditText(IDC_FILESPEC, kPathEdit, 75, 39, 105, 12),
    LText(Translatable("CopyToShellDialog", "&Parameters:"), -1, 7, 55, 64, 10),
    EditText(IDC_CMDARG, kPathEdit, 75, 53, 105, 12),
    LText(Translatable("CopyToShellDialog", "&Working Directory:"), -1, 7, 69, 64, 10),
    EditText(IDC_WORKDIR, kPathEdit, 75, 67, 105, 12),
    Icon("Icon", IDC_ICON, 22, 84, 18, 20),
    AutoCheckBox(Translatable("CopyToShellDialog", "&Run Minimized"), IDC_RUNMINIMIZED, 75, 84, 111, 12),
    DefPushButton(Translatable("CopyToShellDialog", "OK"), IDOK, 188, 7, 55, 14),
    PushButton(Translatable("CopyToShellDialog", "Cancel"), IDCANCEL, 188, 24, 55, 14),
    PushButton(Translatable("CopyToShellDialog", "&Browse..."), IDC_BROWSE, 188, 43, 55, 14),
    PushButton(Translatable("CopyToShellDialog", "Change &Icon..."), IDC_CHANGEICON, 188, 60, 55, 14),
    PushButton(Translatable("CopyToShellDialog", "Help"), IDC_HELP, 188, 79, 55, 14),
};

// An id needs to be unique only within its dialog: here IDC_FILESPEC is the field labelled "Group
// Name". Both labels end at 5 + 45 = 50, four units before the fields.
constexpr DialogItemTemplate kCreateGroup[] = {
    RText(Translatable("CreateGroupDialog", "&Group Name:"), -1, 5, 9, 45, 10),
    EditText(IDC_FILESPEC, kPathEdit, 54, 7, 43, 12),
    RText(Translatable("CreateGroupDialog", "&Description:"), -1, 5, 24, 45, 10),
    EditText(IDC_DESCRIPTION, ES_AUTOHSCROLL, 54, 22, 119, 12),
    Icon("", IDC_ICON, 29, 42, 18, 20),
    DefPushButton(Translatable("CreateGroupDialog", "OK"), IDOK, 180, 6, 55, 14),
    PushButton(Translatable("CreateGroupDialog", "Cancel"), IDCANCEL, 180, 22, 55, 14),
    PushButton(Translatable("CreateGroupDialog", "Change &Icon..."), IDC_CHANGEICON, 180, 38, 55, 14),
    PushButton(Translatable("CreateGroupDialog", "Help"), IDC_HELP, 180, 54, 55, 14),
};

// The field ids are shared with kCopyToShell. The icon stands last without disturbing the Tab
// order, since it is no tab stop. The edits end at 77 + 105 = 182 and the check box at 188, both
// clear of the buttons at 191.
constexpr DialogItemTemplate kItemProperties[] = {
    LText(Translatable("ItemPropertiesDialog", "&Description:"), -1, 5, 10, 60, 10),
    EditText(IDC_DESCRIPTION, ES_AUTOHSCROLL, 77, 6, 105, 12),
    LText(Translatable("ItemPropertiesDialog", "&Executable:"), -1, 5, 23, 67, 10),
    EditText(IDC_FILESPEC, kPathEdit, 77, 20, 105, 12),
    LText(Translatable("ItemPropertiesDialog", "&Parameters:"), -1, 5, 36, 71, 10),
    EditText(IDC_CMDARG, kPathEdit, 77, 34, 105, 12),
    LText(Translatable("ItemPropertiesDialog", "&Working Directory:"), -1, 5, 50, 71, 10),
    EditText(IDC_WORKDIR, kPathEdit, 77, 48, 105, 12),
    AutoCheckBox(Translatable("ItemPropertiesDialog", "&Run Minimized"), IDC_RUNMINIMIZED, 77, 65, 111, 12),
    DefPushButton(Translatable("ItemPropertiesDialog", "OK"), IDOK, 191, 6, 55, 14),
    PushButton(Translatable("ItemPropertiesDialog", "Cancel"), IDCANCEL, 191, 23, 55, 14),
    PushButton(Translatable("ItemPropertiesDialog", "&Browse..."), IDC_BROWSE, 191, 43, 55, 14),
    PushButton(Translatable("ItemPropertiesDialog", "Change &Icon..."), IDC_CHANGEICON, 191, 60, 55, 14),
    PushButton(Translatable("ItemPropertiesDialog", "Help"), IDC_HELP, 191, 77, 55, 14),
    Icon("", IDC_ICON, 24, 65, 21, 20),
};

// With LBS_OWNERDRAWFIXED the dialog's code paints the entries, all of one height, while
// LBS_HASSTRINGS still stores a text for each. LBS_MULTICOLUMN fills column after column and
// scrolls sideways, hence WS_HSCROLL; LBS_DISABLENOSCROLL greys the bar instead of hiding it when
// everything fits, so the space for icons stays the same.
constexpr DialogItemTemplate kChangeIcon[] = {
    LText(Translatable("ChangeIconDialog", "&File Name:"), -1, 5, 7, 43, 10),
    EditText(IDC_FILESPEC, kPathEdit, 50, 6, 120, 12),
    LText(Translatable("ChangeIconDialog", "&Current Icon:"), -1, 5, 22, 79, 10),
    // Each entry's text is the icon's name, which only a screen reader shows.
    ListBox(IDC_ICONLIST,
            LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_MULTICOLUMN |
                LBS_DISABLENOSCROLL | WS_BORDER | WS_HSCROLL,
            50, 34, 120, 41),
    DefPushButton(Translatable("ChangeIconDialog", "OK"), IDOK, 178, 6, 40, 14),
    PushButton(Translatable("ChangeIconDialog", "Cancel"), IDCANCEL, 178, 23, 40, 14),
    PushButton(Translatable("ChangeIconDialog", "&Browse..."), IDC_BROWSE, 178, 43, 40, 14),
};

// The frame spans 11 to 121 across and 6 to 76 down. The check boxes inside start at 19 and follow
// each other by 13 units, the last ending at 58 + 12 = 70; the widest reaches 19 + 84 = 103. A
// fifth row would need a taller frame.
constexpr DialogItemTemplate kAuthorization[] = {
    GroupBox(Translatable("AuthorizationDialog", "Password Check On Item"), -1, 11, 6, 110, 70),
    AutoCheckBox(Translatable("AuthorizationDialog", "Creation"), IDC_AUTH_CREATION, 19, 19, 60, 12),
    AutoCheckBox(Translatable("AuthorizationDialog", "Launch"), IDC_AUTH_LAUNCH, 19, 32, 60, 12),
    AutoCheckBox(Translatable("AuthorizationDialog", "Deletion"), IDC_AUTH_DELETION, 19, 45, 60, 12),
    AutoCheckBox(Translatable("AuthorizationDialog", "Property Modification"), IDC_AUTH_PROPERTY, 19, 58, 84, 12),
    DefPushButton(Translatable("AuthorizationDialog", "OK"), IDOK, 148, 6, 50, 14),
    PushButton(Translatable("AuthorizationDialog", "Cancel"), IDCANCEL, 148, 24, 50, 14),
    PushButton(Translatable("AuthorizationDialog", "&Password..."), IDC_PASSWORD, 148, 42, 50, 14),
    PushButton(Translatable("AuthorizationDialog", "Help"), IDC_HELP, 148, 60, 50, 14),
};

// Typing stops at the right edge of this edit: it has no ES_AUTOHSCROLL.
constexpr DialogItemTemplate kGroupDescription[] = {
    RText(Translatable("GroupDescriptionDialog", "&Description"), -1, 7, 20, 39, 8),
    EditText(IDC_DESCRIPTION, 0, 50, 19, 105, 12),
    Icon("", IDC_ICON, 25, 39, 18, 20),
    DefPushButton(Translatable("GroupDescriptionDialog", "OK"), IDOK, 165, 5, 55, 14),
    PushButton(Translatable("GroupDescriptionDialog", "Cancel"), IDCANCEL, 165, 20, 55, 14),
    PushButton(Translatable("GroupDescriptionDialog", "Change &Icon..."), IDC_CHANGEICON, 165, 35, 55, 14),
    PushButton(Translatable("GroupDescriptionDialog", "Help"), IDC_HELP, 165, 51, 55, 14),
};

// The labels of the password dialogs reach as far as the space beside them
// allows, so that a translation longer than the English still shows whole.
constexpr DialogItemTemplate kAuthenticate[] = {
    LText(Translatable("AuthenticateDialog", "&Password:"), -1, 7, 12, 80, 8),
    EditText(IDC_PASSWORD, kPasswordEdit, 6, 24, 133, 12),
    DefPushButton(Translatable("AuthenticateDialog", "OK"), IDOK, 148, 6, 50, 14),
    PushButton(Translatable("AuthenticateDialog", "Cancel"), IDCANCEL, 148, 24, 50, 14),
    PushButton(Translatable("AuthenticateDialog", "Help"), IDC_HELP, 148, 42, 50, 14),
};

// The "Verify" field has the id IDC_PASSWORD, which is also the single field of kAuthenticate,
// while the old and the new password have ids of their own. The rows are 16 units apart, with each
// label one unit below the top of its edit.
constexpr DialogItemTemplate kAuthPassword[] = {
    LText(Translatable("PasswordDialog", "O&ld:"), -1, 7, 8, 36, 8),
    EditText(IDC_OLDPASSWORD, kPasswordEdit, 44, 7, 95, 12),
    LText(Translatable("PasswordDialog", "&New:"), -1, 7, 24, 36, 8),
    EditText(IDC_NEWPASSWORD, kPasswordEdit, 44, 23, 95, 12),
    LText(Translatable("PasswordDialog", "&Verify:"), -1, 7, 40, 36, 8),
    EditText(IDC_PASSWORD, kPasswordEdit, 44, 39, 95, 12),
    DefPushButton(Translatable("PasswordDialog", "OK"), IDOK, 148, 6, 50, 14),
    PushButton(Translatable("PasswordDialog", "Cancel"), IDCANCEL, 148, 24, 50, 14),
    PushButton(Translatable("PasswordDialog", "Help"), IDC_HELP, 148, 42, 50, 14),
};

// The icon comes before OK, so a look-up of control 1 finds the icon while
// the command 1 still comes from OK.
constexpr DialogItemTemplate kAbout[] = {
    CText("", IDC_BANNER, 23, 7, 166, 90),
    Icon("", IDOK, 13, 13, 18, 20),
    DefPushButton(Translatable("AboutDialog", "OK"), IDOK, 15, 100, 50, 14),
    PushButton(Translatable("AboutDialog", "Help"), IDC_HELP, 71, 100, 50, 14),
};

// Each template's texts are translated in a context of its own, named after
// the dialog, so that a translation may choose its mnemonics dialog by dialog.
constexpr DialogTemplate kTemplates[] = {
    {DLG_COPYFROMSHELL, Translatable("CopyFromShellDialog", "Copy Item from Shell"),
     kDialogStyle, 20, 21, 226, 63, "Helv", 8, kCopyFromShell, "CopyFromShellDialog"},
    {DLG_COPYTOSHELL, Translatable("CopyToShellDialog", "Copy Item to Shell"),
     kDialogStyle, 20, 21, 246, 109, "Helv", 8, kCopyToShell, "CopyToShellDialog"},
    {DLG_CREATEGROUP, Translatable("CreateGroupDialog", "Create Group"),
     kDialogStyle, 0, 0, 240, 74, "Helv", 8, kCreateGroup, "CreateGroupDialog"},
    {DLG_ITEMPROPERTIES, Translatable("ItemPropertiesDialog", "Program Item Properties"),
     kDialogStyle, 0, 0, 251, 97, "Helv", 8, kItemProperties, "ItemPropertiesDialog"},
    {DLG_CHANGEICON, Translatable("ChangeIconDialog", "Change Icon"),
     kDialogStyle, 0, 0, 222, 80, "Helv", 8, kChangeIcon, "ChangeIconDialog"},
    {DLG_AUTHORIZATION, Translatable("AuthorizationDialog", "Authorization"),
     kDialogStyle, 0, 0, 207, 85, "MS Sans Serif", 8, kAuthorization, "AuthorizationDialog"},
    {DLG_GROUPDESCRIPTION, Translatable("GroupDescriptionDialog", "Group Description"),
     kDialogStyle, 0, 0, 228, 77, "MS Sans Serif", 8, kGroupDescription, "GroupDescriptionDialog"},
    {DLG_AUTHENTICATE, Translatable("AuthenticateDialog", "Authenticate"),
     kDialogStyle, 0, 0, 207, 61, "MS Sans Serif", 8, kAuthenticate, "AuthenticateDialog"},
    {DLG_AUTHPASSWORD, Translatable("PasswordDialog", "Authentication Password"),
     kDialogStyle, 0, 0, 207, 61, "MS Sans Serif", 8, kAuthPassword, "PasswordDialog"},
    {DLG_ABOUT, Translatable("AboutDialog", "About"),
     kDialogStyle, 6, 15, 194, 119, "MS Sans Serif", 8, kAbout, "AboutDialog"},
};

}  // namespace

// Constant-initialised, so the resource table of another file may copy it
// during its own static initialisation.
constinit const std::span<const platform::DialogTemplate> kDialogTemplates{kTemplates};

}  // namespace qorn
