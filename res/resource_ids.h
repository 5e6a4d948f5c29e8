// Every resource and command number of the program.
#pragma once

namespace qorn {

// Menus, accelerators, icons.
inline constexpr int IDR_MAINMENU = 1;
inline constexpr int IDR_ACCELERATORS = 1;
inline constexpr int IDI_GROUP = 1;        // icon resource 1: a stack of small program windows
inline constexpr int IDI_EMPTYWINDOW = 2;  // the program file's second icon: an empty window

// Commands of the group window.
inline constexpr int IDM_NEWITEM = 101;
inline constexpr int IDM_NEWGROUP = 102;
inline constexpr int IDM_COPYFROMSHELL = 103;
inline constexpr int IDM_OPEN = 111;
inline constexpr int IDM_DELETE = 121;
inline constexpr int IDM_PROPERTIES = 131;
inline constexpr int IDM_COPYTOSHELL = 141;
inline constexpr int IDM_CUT = 151;
inline constexpr int IDM_COPY = 152;
inline constexpr int IDM_PASTE = 153;
inline constexpr int IDM_EXIT = 199;
inline constexpr int IDM_LEFT = 291;
inline constexpr int IDM_RIGHT = 292;
inline constexpr int IDM_UP = 293;
inline constexpr int IDM_DOWN = 294;
inline constexpr int IDM_FIRST = 295;     // Home
inline constexpr int IDM_LAST = 296;      // End
inline constexpr int IDM_PAGEUP = 297;
inline constexpr int IDM_PAGEDOWN = 298;
inline constexpr int IDM_ONUSE_MOVEBACK = 301;
inline constexpr int IDM_ONUSE_STAYINFRONT = 302;
inline constexpr int IDM_ONUSE_MINIMIZE = 303;
inline constexpr int IDM_ONUSE_SHUTDOWN = 304;
inline constexpr int IDM_AUTHORIZATION = 311;
inline constexpr int IDM_DESCRIPTION = 312;
inline constexpr int IDM_HELPCONTENTS = 901;
inline constexpr int IDM_HELPSEARCH = 902;
inline constexpr int IDM_HELPONHELP = 911;
inline constexpr int IDM_ABOUT = 999;

// Item notifications (high word of lParam of WM_COMMAND) and the item
// window's popup commands, which carry the same numbers.
inline constexpr int ITEMN_OPEN = 0x465;
inline constexpr int ITEMN_PROPERTIES = 0x466;
inline constexpr int ITEMN_FOCUS = 0x467;
inline constexpr int ITEMN_DROP = 0x468;
inline constexpr int ITEMN_DELETE = 0x469;
// The pointer left the group window with the button held: the drag becomes
// the desktop's, which can carry the item to another program.
inline constexpr int ITEMN_DRAGOUT = 0x46A;

// Dialog templates.
inline constexpr int DLG_COPYFROMSHELL = 1;
inline constexpr int DLG_COPYTOSHELL = 2;
inline constexpr int DLG_CREATEGROUP = 3;
inline constexpr int DLG_ITEMPROPERTIES = 4;
inline constexpr int DLG_CHANGEICON = 5;
inline constexpr int DLG_AUTHORIZATION = 6;
inline constexpr int DLG_GROUPDESCRIPTION = 7;
inline constexpr int DLG_AUTHENTICATE = 8;
inline constexpr int DLG_AUTHPASSWORD = 9;
inline constexpr int DLG_ABOUT = 11;

// Dialog controls.
inline constexpr int IDC_DESCRIPTION = 100;
inline constexpr int IDC_FILESPEC = 101;  // also the group name of Create Group, the file of Change Icon
inline constexpr int IDC_CMDARG = 102;
inline constexpr int IDC_WORKDIR = 103;
inline constexpr int IDC_RUNMINIMIZED = 104;
inline constexpr int IDC_BROWSE = 105;
inline constexpr int IDC_CHANGEICON = 106;
inline constexpr int IDC_ICONLIST = 107;
inline constexpr int IDC_ICON = 108;
inline constexpr int IDC_HELP = 109;
inline constexpr int IDC_PASSWORD = 110;  // Authenticate's entry, the Verify entry, Authorization's button
inline constexpr int IDC_NEWPASSWORD = 111;
inline constexpr int IDC_OLDPASSWORD = 112;
inline constexpr int IDC_SHELLGROUP = 113;
inline constexpr int IDC_SHELLITEMS = 114;
inline constexpr int IDC_ALL = 116;
inline constexpr int IDC_AUTH_CREATION = 117;
inline constexpr int IDC_AUTH_LAUNCH = 118;
inline constexpr int IDC_AUTH_DELETION = 119;
inline constexpr int IDC_AUTH_PROPERTY = 120;
inline constexpr int IDC_BANNER = 121;

// Help contexts of the help file.
inline constexpr int HELPCTX_CREATEGROUP = 7;
inline constexpr int HELPCTX_COPYFROMSHELL = 9;
inline constexpr int HELPCTX_ITEMPROPERTIES = 11;
inline constexpr int HELPCTX_AUTHORIZATION = 12;
inline constexpr int HELPCTX_AUTHENTICATE = 15;
inline constexpr int HELPCTX_AUTHPASSWORD = 16;
inline constexpr int HELPCTX_GROUPDESCRIPTION = 20;
inline constexpr int HELPCTX_COPYTOSHELL = 21;

}  // namespace qorn
