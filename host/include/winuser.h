// The host layer's user32 subset: windows, messages, focus and input, dialogs, message boxes,
// the controls and resources; each part names the file of host/user32 that implements it.
#pragma once

// Casting through DWORD keeps the upper half of a 64-bit WPARAM zero when the high word has its
// top bit set: l = 0 and h = 0x8000 give 0x80000000, not a sign-extended 0xFFFFFFFF80000000.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))

#ifdef __cplusplus
extern "C" {
#endif

// ---- host/user32/classes.cpp, window.cpp: classes, windows, styles, texts, rectangles ----

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagWNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASSA;

// The fields are CreateWindowExA's arguments in reverse order, from param up to exstyle, so height
// comes before width and y before x. A positional initializer has to follow that order.
typedef struct tagCREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTA;

#define WS_OVERLAPPED 0x00000000L
// This is the top bit of a 32-bit style. CREATESTRUCTA holds the style as a signed LONG, so a
// popup's style reads as negative: test it with &, not by its sign or size.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
// Two bits, WS_BORDER | WS_DLGFRAME. A nonzero result of style & WS_CAPTION may come from a plain
// border, so a test for a caption has to compare the result with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX. The bit alone
// doesn't tell which is meant: on a control it concerns keyboard navigation, on a framed window
// the caption's buttons.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// The parts add up to 0x00CF0000. WS_OVERLAPPED is zero and adds no bit, so it can't be tested for
// with &.
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_CONTROLPARENT 0x00010000L

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_GLOBALCLASS 0x4000

// The literal 0x80000000 is unsigned, and the cast makes it the lowest int, to match the int
// coordinates of CreateWindowExA.
#define CW_USEDEFAULT ((int)0x80000000)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define GW_OWNER 4
// The GWL indexes are negative because Win32 keeps the indexes from 0 up for the extra bytes a
// class asks for in cbWndExtra.
#define GWL_WNDPROC (-4)
#define GWL_STYLE (-16)

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc);
HWND WINAPI CreateWindowExA(DWORD exstyle, LPCSTR cls, LPCSTR name, DWORD style, int x, int y,
                            int cx, int cy, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param);
BOOL WINAPI DestroyWindow(HWND h);
BOOL WINAPI IsWindowVisible(HWND h);
BOOL WINAPI IsWindowEnabled(HWND h);
BOOL WINAPI ShowWindow(HWND h, int cmd);
BOOL WINAPI UpdateWindow(HWND h);
BOOL WINAPI MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint);
BOOL WINAPI GetClientRect(HWND h, LPRECT r);
BOOL WINAPI GetWindowRect(HWND h, LPRECT r);
BOOL WINAPI ClientToScreen(HWND h, LPPOINT p);
BOOL WINAPI SetWindowTextA(HWND h, LPCSTR text);
int WINAPI GetWindowTextA(HWND h, LPSTR buf, int size);
int WINAPI GetWindowTextLengthA(HWND h);
int WINAPI GetClassNameA(HWND h, LPSTR buf, int size);
// Pointer-wide on the host, so that a window procedure read or stored as a long survives on 64-bit.
LONG_PTR WINAPI GetWindowLongA(HWND h, int index);
LONG_PTR WINAPI SetWindowLongA(HWND h, int index, LONG_PTR value);
HWND WINAPI GetParent(HWND h);
HWND WINAPI GetWindow(HWND h, UINT cmd);
HWND WINAPI FindWindowA(LPCSTR cls, LPCSTR name);
HWND WINAPI FindWindowExA(HWND parent, HWND after, LPCSTR cls, LPCSTR name);

// ---- host/user32/message.cpp, rawinput.cpp, defproc.cpp: the queue, input, timers, and the
// default window procedure ----

typedef VOID(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;

#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLOSE 0x0010
// Not meant for a window procedure: it ends the message loop by making GetMessageA return 0, with
// PostQuitMessage's code in wParam.
#define WM_QUIT 0x0012
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_MOUSEACTIVATE 0x0021
#define WM_VKEYTOITEM 0x002E
// Creation sends WM_NCCREATE before WM_CREATE, and destruction sends WM_DESTROY before
// WM_NCDESTROY. Data tied to a window can therefore be freed at WM_NCDESTROY, the last of them.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
// The Alt forms lie 4 above the plain ones: WM_KEYDOWN 0x0100 and WM_SYSKEYDOWN 0x0104, WM_CHAR
// 0x0102 and WM_SYSCHAR 0x0106. The character messages come from TranslateMessage, so a loop that
// skips it gets keys but no text.
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MOUSEWHEEL 0x020A
#define WM_CAPTURECHANGED 0x0215
#define WM_USER 0x0400

// WM_ACTIVATE, WM_SIZE, WM_SYSCOMMAND, WM_MOUSEACTIVATE.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define SIZE_RESTORED 0
// Win32 uses the low four bits of WM_SYSCOMMAND's wParam for itself, so mask it with 0xFFF0 before
// comparing.
#define SC_CLOSE 0xF060
#define MA_ACTIVATE 1
#define MA_NOACTIVATE 3
#define HTCLIENT 1

// Key states in mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
// WM_MOUSEWHEEL: the turn in its wParam's high word, this much a notch.
#define WHEEL_DELTA 120

#define PM_REMOVE 0x0001

BOOL WINAPI GetMessageA(LPMSG msg, HWND h, UINT first, UINT last);
BOOL WINAPI PeekMessageA(LPMSG msg, HWND h, UINT first, UINT last, UINT remove);
BOOL WINAPI PostMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT WINAPI SendMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT WINAPI DispatchMessageA(const MSG* msg);
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DefWindowProcA(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp);
VOID WINAPI PostQuitMessage(int code);
UINT_PTR WINAPI SetTimer(HWND h, UINT_PTR id, UINT ms, TIMERPROC fn);
BOOL WINAPI KillTimer(HWND h, UINT_PTR id);

// ---- host/user32/focus.cpp, keystate.cpp, rawinput.cpp: focus, activation, enabling, the key
// state, synthetic input ----

typedef struct tagMOUSEINPUT {
  LONG dx;
  LONG dy;
  // For MOUSEEVENTF_WHEEL this is a signed turn kept in an unsigned field: one notch back, -120,
  // is stored as 0xFFFFFF88.
  DWORD mouseData;
  DWORD dwFlags;
  DWORD time;
  ULONG_PTR dwExtraInfo;
} MOUSEINPUT;
typedef struct tagKEYBDINPUT {
  WORD wVk;
  WORD wScan;
  DWORD dwFlags;
  DWORD time;
  ULONG_PTR dwExtraInfo;
} KEYBDINPUT;
// type tells which member of the union is valid: INPUT_MOUSE goes with mi, INPUT_KEYBOARD with ki.
// SendInput's size is sizeof(INPUT), the whole union, even for a key.
typedef struct tagINPUT {
  DWORD type;
  union {
    MOUSEINPUT mi;
    KEYBDINPUT ki;
  };
} INPUT, *LPINPUT;

#define INPUT_MOUSE 0
#define INPUT_KEYBOARD 1
#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
#define MOUSEEVENTF_MOVE 0x0001
#define MOUSEEVENTF_LEFTDOWN 0x0002
#define MOUSEEVENTF_LEFTUP 0x0004
#define MOUSEEVENTF_RIGHTDOWN 0x0008
#define MOUSEEVENTF_RIGHTUP 0x0010
#define MOUSEEVENTF_WHEEL 0x0800
// With this flag dx and dy are positions from 0 to 65535 across the screen; without it they are
// relative steps.
#define MOUSEEVENTF_ABSOLUTE 0x8000

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
// The keypad digits follow each other, so VK_NUMPAD0 + 7 = 0x67 is the keypad's 7. Letters and the
// main row's digits need no names: their codes are the ASCII ones of 'A'-'Z' and '0'-'9'.
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F6 0x75
#define VK_F8 0x77
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_PACKET 0xE7

HWND WINAPI SetFocus(HWND h);
HWND WINAPI GetFocus(void);
HWND WINAPI GetActiveWindow(void);
BOOL WINAPI EnableWindow(HWND h, BOOL enable);
SHORT WINAPI GetKeyState(int vk);
SHORT WINAPI GetAsyncKeyState(int vk);
UINT WINAPI SendInput(UINT n, LPINPUT inputs, int size);

// ---- host/user32/dialog.cpp: dialogs from templates, their modal loop and the dialog manager ----

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#pragma pack(push, 2)
// The fields take 4 + 4 + 5 * 2 = 18 bytes. Without the packing to 2 the size would be rounded up
// to 20, and code that steps over the header by sizeof would miss the template data that follows
// at byte 18.
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
} DLGTEMPLATE;
#pragma pack(pop)

#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_3DLOOK 0x0004L
#define DS_NOFAILCREATE 0x0010L
#define DS_CENTER 0x0800L
// The reply holds DC_HASDEFID in its high word and the button's id in the low one: 0x534B0001 for
// IDOK.
#define DM_GETDEFID (WM_USER + 0)
#define DC_HASDEFID 0x534B
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

INT_PTR WINAPI DialogBoxParamA(HINSTANCE inst, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
BOOL WINAPI EndDialog(HWND dlg, INT_PTR result);
HWND WINAPI GetDlgItem(HWND dlg, int id);
int WINAPI GetDlgCtrlID(HWND h);
BOOL WINAPI SetDlgItemTextA(HWND dlg, int id, LPCSTR text);

// ---- host/user32/msgbox.cpp: message boxes ----

#define MB_OK 0x00000000L
#define MB_YESNO 0x00000004L
#define MB_TYPEMASK 0x0000000FL

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// ---- host/user32/listbox.cpp: the "listbox" control ----

#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LB_OKAY 0
// Index 0 is a valid item, so a missing selection or match is told by this negative value; test
// against LB_ERR, not for zero.
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
// Takes no buffer size: ask LB_GETTEXTLEN first and provide one byte more for the closing zero.
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_DIR 0x018D
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
// Notifications arrive in the high word of WM_COMMAND's wParam, with the control's id in the low
// one: LBN_DBLCLK from control 5 is 0x00020005.
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
#define DDL_READONLY 0x0001
#define DDL_HIDDEN 0x0002
#define DDL_DIRECTORY 0x0010
#define DDL_ARCHIVE 0x0020
#define DDL_DRIVES 0x4000
#define DDL_EXCLUSIVE 0x8000

// ---- host/user32/edit.cpp: the "edit" control ----

#define ES_MULTILINE 0x0004L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_LINESCROLL 0x00B6
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
// Takes the index of a character in the line, not the line's number; EM_LINEINDEX turns the number
// into such an index.
#define EM_LINELENGTH 0x00C1
#define EM_LIMITTEXT 0x00C5
#define EM_LINEFROMCHAR 0x00C9
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_GETLIMITTEXT 0x00D5
#define EM_POSFROMCHAR 0x00D6
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// ---- host/user32/button.cpp: the "button" control ----

#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_TYPEMASK 0x0000000FL
#define BM_SETSTYLE 0x00F4
#define BN_CLICKED 0

// ---- host/user32/static.cpp: the "static" control ----

#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
// The alignments and the icon are values of one type field, not flags: SS_ICON is 3, the same bits
// as SS_CENTER | SS_RIGHT, so compare the whole field.
#define SS_ICON 0x00000003L
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define STN_CLICKED 0
#define STN_DBLCLK 1

// ---- host/user32/resource.cpp: the program's resources ----

#define RT_DIALOG MAKEINTRESOURCEA(5)

// The calls form a chain: FindResourceA's result goes to LoadResource, and that one's to
// LockResource, which gives the bytes. SizeofResource takes the result of FindResourceA, not the
// loaded handle.
HRSRC WINAPI FindResourceA(HMODULE mod, LPCSTR name, LPCSTR type);
HGLOBAL WINAPI LoadResource(HMODULE mod, HRSRC res);
LPVOID WINAPI LockResource(HGLOBAL res);
DWORD WINAPI SizeofResource(HMODULE mod, HRSRC res);

// ---- host/user32/gdi.cpp: icons, cursors, the screen's size, dialog base units ----

#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDC_ARROW MAKEINTRESOURCEA(32512)

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

HICON WINAPI LoadIconA(HINSTANCE inst, LPCSTR name);
HCURSOR WINAPI LoadCursorA(HINSTANCE inst, LPCSTR name);
int WINAPI GetSystemMetrics(int which);
// The low word is the base width, the high word the base height. A dialog's x unit is a quarter of
// the width and its y unit an eighth of the height: with a base of 8 by 16, 10 units are 20 pixels
// either way.
LONG WINAPI GetDialogBaseUnits(void);

#ifdef __cplusplus
}
#endif
