// Window services (PMWIN): the subset this layer implements, with the platform's values.
#pragma once

#include "os2def.h"

// ---- Special window handles -------------------------------------------------------------
inline constexpr HWND HWND_DESKTOP = 1;
// Like HWND_DESKTOP, a small number in place of a real window handle, given where a parent is
// asked for.
inline constexpr HWND HWND_OBJECT = 2;
// HWND_TOP and HWND_BOTTOM are places in the sibling order, meant for hwndInsertBehind arguments
// rather than as windows to send messages to.
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

// ---- Messages ---------------------------------------------------------------------------
inline constexpr ULONG WM_NULL = 0x0000;
// Here the platform reads a nonzero answer as a refusal: the window is then not created. A
// procedure that accepts the window answers zero.
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_ENABLE = 0x0004;
inline constexpr ULONG WM_SHOW = 0x0005;
inline constexpr ULONG WM_MOVE = 0x0006;
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_SETWINDOWPARAMS = 0x000B;
inline constexpr ULONG WM_QUERYWINDOWPARAMS = 0x000C;
inline constexpr ULONG WM_ACTIVATE = 0x000D;
inline constexpr ULONG WM_SETFOCUS = 0x000F;
inline constexpr ULONG WM_COMMAND = 0x0020;
inline constexpr ULONG WM_SYSCOMMAND = 0x0021;
inline constexpr ULONG WM_HELP = 0x0022;
// The handler has to bracket its drawing with WinBeginPaint and WinEndPaint, or pass the message
// to WinDefWindowProc; otherwise the area stays invalid and the message comes back.
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;
inline constexpr ULONG WM_CLOSE = 0x0029;
// WinGetMsg returns FALSE on taking this message, which is what ends the usual message loop.
inline constexpr ULONG WM_QUIT = 0x002A;
// A control's notice to its owner: SHORT1FROMMP(mp1) is the control's id and SHORT2FROMMP(mp1) the
// notification code, such as BN_CLICKED.
inline constexpr ULONG WM_CONTROL = 0x0030;
inline constexpr ULONG WM_INITMENU = 0x0033;
inline constexpr ULONG WM_MENUSELECT = 0x0034;
inline constexpr ULONG WM_MENUEND = 0x0035;
inline constexpr ULONG WM_QUERYDLGCODE = 0x003A;
inline constexpr ULONG WM_INITDLG = 0x003B;
inline constexpr ULONG WM_MATCHMNEMONIC = 0x003D;
inline constexpr ULONG WM_FOCUSCHANGE = 0x0045;
inline constexpr ULONG WM_MOUSEMOVE = 0x0070;
inline constexpr ULONG WM_BUTTON1DOWN = 0x0071;
inline constexpr ULONG WM_BUTTON1UP = 0x0072;
inline constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
inline constexpr ULONG WM_BUTTON2DOWN = 0x0074;
inline constexpr ULONG WM_BUTTON2UP = 0x0075;
inline constexpr ULONG WM_BUTTON2DBLCLK = 0x0076;
inline constexpr ULONG WM_BUTTON3DOWN = 0x0077;
inline constexpr ULONG WM_BUTTON3UP = 0x0078;
inline constexpr ULONG WM_BUTTON3DBLCLK = 0x0079;
inline constexpr ULONG WM_CHAR = 0x007A;
// The click messages lie outside the run from WM_BUTTON1DOWN to WM_BUTTON3DBLCLK and are three
// apart, so a range test on that run misses them.
inline constexpr ULONG WM_BUTTON1CLICK = 0x0413;
inline constexpr ULONG WM_BUTTON2CLICK = 0x0416;
inline constexpr ULONG WM_BUTTON3CLICK = 0x0419;
// An application's own messages start here. The control messages defined below, such as BM_CLICK
// and CALM_QUERYTODAY, have smaller numbers, so an application message at or above this value
// cannot collide with them.
inline constexpr ULONG WM_USER = 0x1000;

// ---- Window styles ----------------------------------------------------------------------
inline constexpr ULONG WS_VISIBLE = 0x80000000;
// The general styles sit in the upper 16 bits. The lower 16 are left to the window's class, which
// is why BS_, ES_, SLS_ and similar values can be ORed into the same flStyle.
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG WS_PARENTCLIP = 0x08000000;
inline constexpr ULONG WS_SAVEBITS = 0x04000000;
inline constexpr ULONG WS_SYNCPAINT = 0x02000000;
// Marks the first control of a group. Arrow keys move within the group, while the Tab key goes to
// controls with WS_TABSTOP.
inline constexpr ULONG WS_GROUP = 0x00010000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;

// ---- Class styles -----------------------------------------------------------------------
inline constexpr ULONG CS_MOVENOTIFY = 0x00000001;
// Class styles are given to WinRegisterClass and hold for the windows of that class; they number
// separately from the WS_ bits and must not be mixed into a window's flStyle.
inline constexpr ULONG CS_SIZEREDRAW = 0x00000004;
inline constexpr ULONG CS_HITTEST = 0x00000008;
inline constexpr ULONG CS_PUBLIC = 0x00000010;
inline constexpr ULONG CS_FRAME = 0x00000020;

// ---- Predefined window classes (as class-name "pointers") ------------------------------
#define WC_FRAME (reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(0xffff0001u)))
// There is no text at such an address. A class-name argument has to be compared with these values
// before it is read as a string, or the read goes to an invalid pointer.
#define WC_COMBOBOX (reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(0xffff0002u)))
#define WC_BUTTON (reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(0xffff0003u)))
#define WC_MENU (reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(0xffff0004u)))
#define WC_STATIC (reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(0xffff0005u)))
#define WC_ENTRYFIELD (reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(0xffff0006u)))
#define WC_TITLEBAR (reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(0xffff0009u)))
#define WC_SLIDER (reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(0xffff0026u)))
#define WC_CALENDAR (reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(0xffff0040u)))
// The same values as plain numbers, as a dialog template stores them.
inline constexpr ULONG WC_FRAME_ID = 0xffff0001;
// Must stay equal to the number inside the WC_ macro of the same name, so that a class from a
// dialog template and one given to WinCreateWindow mean the same thing.
inline constexpr ULONG WC_COMBOBOX_ID = 0xffff0002;
inline constexpr ULONG WC_BUTTON_ID = 0xffff0003;
inline constexpr ULONG WC_MENU_ID = 0xffff0004;
inline constexpr ULONG WC_STATIC_ID = 0xffff0005;
inline constexpr ULONG WC_ENTRYFIELD_ID = 0xffff0006;
inline constexpr ULONG WC_TITLEBAR_ID = 0xffff0009;
inline constexpr ULONG WC_SLIDER_ID = 0xffff0026;
inline constexpr ULONG WC_CALENDAR_ID = 0xffff0040; // this layer's own: a month calendar

// ---- Creation and window parameters ----------------------------------------------------
// What WM_CREATE carries in mp2.
struct CREATESTRUCT {
    // The members are WinCreateWindow's arguments in exactly reversed order, from pPresParams back
    // to hwndParent. Because of that cy precedes cx and y precedes x, so fill them by name rather
    // than by position.
    PVOID pPresParams;
    PVOID pCtlData;
    ULONG id;
    HWND hwndInsertBehind;
    HWND hwndOwner;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    ULONG flStyle;
    PCSZ pszText;
    PCSZ pszClass;
    HWND hwndParent;
};
using PCREATESTRUCT = CREATESTRUCT*;

// WM_SETWINDOWPARAMS / WM_QUERYWINDOWPARAMS: mp1 points to one of these.
struct WNDPARAMS {
    // WPM_ bits telling which of the members below are being set or asked for; the others are not
    // to be relied on.
    ULONG fsStatus;
    // Lengths of text count characters without the NUL, so a buffer for a text of 5 characters
    // needs 6 bytes.
    ULONG cchText;
    PSZ pszText;
    ULONG cbPresParams;
    PVOID pPresParams;
    ULONG cbCtlData;
    PVOID pCtlData;
};
using PWNDPARAMS = WNDPARAMS*;

// Bits for fsStatus, which can be combined. WPM_CCHTEXT asks for the length alone, so that a
// caller can size its buffer before asking for WPM_TEXT.
inline constexpr ULONG WPM_TEXT = 0x0001;
inline constexpr ULONG WPM_CTLDATA = 0x0002;
inline constexpr ULONG WPM_PRESPARAMS = 0x0004;
inline constexpr ULONG WPM_CCHTEXT = 0x0008;
inline constexpr ULONG WPM_CBCTLDATA = 0x0010;
inline constexpr ULONG WPM_CBPRESPARAMS = 0x0020;

// ---- WinQueryWindow ---------------------------------------------------------------------
inline constexpr LONG QW_NEXT = 0;
// The QW_ values are consecutive choices, not bits: one goes into each WinQueryWindow call, and
// QW_NEXT is a valid zero.
inline constexpr LONG QW_PREV = 1;
inline constexpr LONG QW_TOP = 2;
inline constexpr LONG QW_BOTTOM = 3;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;

// ---- Reserved window words --------------------------------------------------------------
inline constexpr LONG QWS_ID = -1;
// Negative indexes name the reserved words, while indexes from 0 up address the bytes asked for
// with cbWindowData. QWL_ words are 32 bits wide and go with the ULong calls; QWS_ words are 16
// bits and go with the UShort calls.
inline constexpr LONG QWL_STYLE = -2;

// ---- WinSetWindowPos --------------------------------------------------------------------
inline constexpr ULONG SWP_SIZE = 0x0001;
// The flags decide which arguments count: x and y need SWP_MOVE, cx and cy need SWP_SIZE, and
// hwndInsertBehind needs SWP_ZORDER. Without its flag an argument is ignored.
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_NOREDRAW = 0x0020;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;

// Holds what WinSetWindowPos takes, but in another order: cy comes before cx and y before x, so
// positional initialisers easily swap them.
struct SWP {
    ULONG fl;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
};
using PSWP = SWP*;

// ---- Queue ------------------------------------------------------------------------------
struct QMSG {
    // The window the message is for; WinDispatchMsg uses it to find the procedure to call with
    // msg, mp1 and mp2.
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
};
using PQMSG = QMSG*;

inline constexpr ULONG PM_REMOVE = 0x0001;
// Zero, so it cannot be tested with &; a peek leaves the message in the queue when PM_REMOVE is
// absent.
inline constexpr ULONG PM_NOREMOVE = 0x0000;

// ---- System values ----------------------------------------------------------------------
inline constexpr LONG SV_CXSCREEN = 20;
inline constexpr LONG SV_CYSCREEN = 21;
inline constexpr LONG SV_CXBORDER = 26;
inline constexpr LONG SV_CYBORDER = 27;
inline constexpr LONG SV_CXDLGFRAME = 28;
inline constexpr LONG SV_CYDLGFRAME = 29;
inline constexpr LONG SV_CYTITLEBAR = 30;

// ---- Timers -----------------------------------------------------------------------------
inline constexpr ULONG TID_USERMAX = 0x7fff;

// ---- Keyboard (WM_CHAR) -----------------------------------------------------------------
inline constexpr USHORT KC_CHAR = 0x0001;
// The KC_ bits arrive in SHORT1FROMMP(mp1) of WM_CHAR. The VK_ code in SHORT2FROMMP(mp2) has a
// meaning only when this bit is set, so test it first.
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SCANCODE = 0x0004;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
// Set when the key is released. A handler that does not look at it acts twice on one keystroke,
// once going down and once coming up.
inline constexpr USHORT KC_KEYUP = 0x0040;
inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
// Shift with Tab has its own code, so a handler for moving backwards looks for this one and not
// for VK_TAB with KC_SHIFT alone.
inline constexpr USHORT VK_BACKTAB = 0x07;
// The main Enter key; VK_ENTER is the one on the numeric keypad. Code that wants either has to
// test both.
inline constexpr USHORT VK_NEWLINE = 0x08;
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_ENTER = 0x1E;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_F4 = 0x23;
inline constexpr USHORT VK_F10 = 0x2A;
// Equal to VK_F10, so a switch that lists both as cases does not compile; KC_SHIFT has to tell
// them apart.
inline constexpr USHORT VK_MENU = VK_F10; // with KC_SHIFT: a window's pop-up menu

// ---- System commands and command sources ------------------------------------------------
inline constexpr USHORT SC_MOVE = 0x8001;
inline constexpr USHORT SC_CLOSE = 0x8004;
// Found in SHORT1FROMMP(mp2) of WM_COMMAND and tells what raised the command, whose id is in
// SHORT1FROMMP(mp1).
inline constexpr USHORT CMDSRC_OTHER = 0;
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;

// ---- Dialogs ----------------------------------------------------------------------------
inline constexpr ULONG DID_OK = 1;
inline constexpr ULONG DID_CANCEL = 2;
// What WinDlgBox returns when the dialog could not be run, so a dialog should not pass this number
// to WinDismissDlg as its own result.
inline constexpr ULONG DID_ERROR = 0xffff;

// ---- Frame ------------------------------------------------------------------------------
inline constexpr ULONG FS_SYSMODAL = 0x00000040;
// FS_ bits are window styles of the frame and FCF_ bits are creation flags, and their numbers
// overlap: 0x0100 is FS_BORDER in one set and FCF_DLGBORDER in the other. The FCF_ ones go through
// pflCreateFlags of WinCreateStdWindow.
inline constexpr ULONG FS_DLGBORDER = 0x00000080;
inline constexpr ULONG FS_BORDER = 0x00000100;
inline constexpr ULONG FS_SIZEBORDER = 0x00000800;
inline constexpr ULONG FCF_TITLEBAR = 0x00000001;
inline constexpr ULONG FCF_SYSMENU = 0x00000002;
inline constexpr ULONG FCF_MENU = 0x00000004;
inline constexpr ULONG FCF_SIZEBORDER = 0x00000008;
inline constexpr ULONG FCF_MINBUTTON = 0x00000010;
inline constexpr ULONG FCF_MAXBUTTON = 0x00000020;
inline constexpr ULONG FCF_DLGBORDER = 0x00000100;
inline constexpr ULONG FCF_BORDER = 0x00000200;
inline constexpr ULONG FCF_SHELLPOSITION = 0x00000400;
inline constexpr ULONG FCF_TASKLIST = 0x00000800;
// The ids of a frame's own children: WinWindowFromID(frame, FID_CLIENT) finds the client window.
// Application controls in a frame need other ids.
inline constexpr ULONG FID_CLIENT = 0x8008;
inline constexpr ULONG FID_TITLEBAR = 0x8002;
inline constexpr ULONG FID_SYSMENU = 0x8001;

// ---- Buttons ----------------------------------------------------------------------------
inline constexpr ULONG BS_PUSHBUTTON = 0;
inline constexpr ULONG BS_CHECKBOX = 1;
inline constexpr ULONG BS_AUTOCHECKBOX = 2;
inline constexpr ULONG BS_RADIOBUTTON = 3;
inline constexpr ULONG BS_AUTORADIOBUTTON = 4;
// The kinds above are numbers, not bits: BS_RADIOBUTTON (3) contains the bits of both check box
// kinds. Mask first, then compare: 0x0402 & 0x000f is 2, an automatic check box that also has
// BS_DEFAULT.
inline constexpr ULONG BS_PRIMARYSTYLES = 0x000f;
inline constexpr ULONG BS_HELP = 0x0100;
inline constexpr ULONG BS_DEFAULT = 0x0400;
inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECKINDEX = 0x0121;
inline constexpr ULONG BM_QUERYHILITE = 0x0122;
inline constexpr ULONG BM_SETHILITE = 0x0123;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
// mp1 carries the new state. A BS_CHECKBOX leaves it to its owner to send this after a click,
// while a BS_AUTOCHECKBOX toggles itself.
inline constexpr ULONG BM_SETCHECK = 0x0125;
inline constexpr ULONG BM_SETDEFAULT = 0x0126;
inline constexpr USHORT BN_CLICKED = 1;
inline constexpr USHORT BN_DBLCLICKED = 2;

// ---- Static -----------------------------------------------------------------------------
inline constexpr ULONG SS_TEXT = 0x0001;
// SS_ values stay in the low byte and the DT_ placement flags start at 0x0100, so a static
// control's style can carry both.
inline constexpr ULONG SS_GROUPBOX = 0x0002;
inline constexpr ULONG DT_LEFT = 0x0000;
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_RIGHT = 0x0200;
// DT_LEFT and DT_TOP are zero: they apply when no other placement flag of their direction is set
// and cannot be found with &.
inline constexpr ULONG DT_TOP = 0x0000;
inline constexpr ULONG DT_VCENTER = 0x0400;
inline constexpr ULONG DT_BOTTOM = 0x0800;
inline constexpr ULONG DT_MNEMONIC = 0x2000;
inline constexpr ULONG DT_WORDBREAK = 0x4000;
inline constexpr ULONG DT_ERASERECT = 0x8000;

// ---- Entry field ------------------------------------------------------------------------
inline constexpr ULONG ES_LEFT = 0x0000;
// ES_LEFT is zero, so left alignment means that neither this bit nor ES_RIGHT is set.
inline constexpr ULONG ES_CENTER = 0x0001;
inline constexpr ULONG ES_RIGHT = 0x0002;
inline constexpr ULONG ES_AUTOSCROLL = 0x0004;
inline constexpr ULONG ES_MARGIN = 0x0008;
inline constexpr ULONG ES_READONLY = 0x0020;
inline constexpr ULONG EM_QUERYCHANGED = 0x0140;
// mp1 is the new limit in characters. Send it before setting a longer text, since the field starts
// with ENTRYFIELD_DEFAULT_LIMIT.
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
inline constexpr ULONG EM_CLEAR = 0x0146;
inline constexpr USHORT EN_SETFOCUS = 0x0001;
inline constexpr USHORT EN_KILLFOCUS = 0x0002;
inline constexpr USHORT EN_CHANGE = 0x0004;
inline constexpr LONG ENTRYFIELD_DEFAULT_LIMIT = 32; // the platform's default text limit

// ---- List and combo box -----------------------------------------------------------------
inline constexpr ULONG CBS_SIMPLE = 0x0001;
// The three CBS_ kinds exclude one another. CBS_DROPDOWNLIST lets the user pick from the list but
// not type; the other two have an editable field.
inline constexpr ULONG CBS_DROPDOWN = 0x0002;
inline constexpr ULONG CBS_DROPDOWNLIST = 0x0004;
inline constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
// mp1 is the position, counted from 0, or LIT_END or one of the LIT_SORT values; mp2 is the text.
// The answer is the index the item got.
inline constexpr ULONG LM_INSERTITEM = 0x0161;
// Later items move down by one, so a loop that deletes several should run from the last index to
// the first.
inline constexpr ULONG LM_DELETEITEM = 0x0163;
inline constexpr ULONG LM_SELECTITEM = 0x0164;
inline constexpr ULONG LM_QUERYSELECTION = 0x0165;
inline constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
// mp1 packs the index and the buffer size with MPFROM2SHORT, and mp2 is the buffer. Ask
// LM_QUERYITEMTEXTLENGTH first and add 1 for the NUL.
inline constexpr ULONG LM_QUERYITEMTEXT = 0x0168;
inline constexpr ULONG LM_DELETEALL = 0x016E;
inline constexpr ULONG CBM_SHOWLIST = 0x0170;
inline constexpr ULONG CBM_ISLISTSHOWING = 0x0172;
inline constexpr LONG LIT_END = -1;
// Three names share -1, and the message decides the meaning: where to insert, nothing selected, or
// where a query starts. An answer read with SHORT1FROMMR gives 65535, which differs from -1 until
// it is cast to SHORT.
inline constexpr LONG LIT_NONE = -1;
inline constexpr LONG LIT_FIRST = -1;
inline constexpr LONG LIT_SORTASCENDING = -2;
inline constexpr LONG LIT_SORTDESCENDING = -3;
// The same number as LIT_SORTASCENDING, as LIT_ERROR is the same as LIT_SORTDESCENDING. The sort
// values are positions going in, the errors are answers coming out.
inline constexpr LONG LIT_MEMERROR = -2;
inline constexpr LONG LIT_ERROR = -3;
inline constexpr USHORT CBN_EFCHANGE = 1;
inline constexpr USHORT CBN_LBSELECT = 4;
inline constexpr USHORT CBN_SHOWLIST = 6;
inline constexpr USHORT CBN_ENTER = 7;

// ---- Slider -----------------------------------------------------------------------------
inline constexpr ULONG SLS_HORIZONTAL = 0x0000;
// The SLS_ names with value 0 spell out defaults: a slider is horizontal when this bit is absent,
// and likewise SLS_HOMELEFT holds without SLS_HOMERIGHT.
inline constexpr ULONG SLS_VERTICAL = 0x0001;
inline constexpr ULONG SLS_CENTER = 0x0000;
inline constexpr ULONG SLS_SNAPTOINCREMENT = 0x0008;
inline constexpr ULONG SLS_BUTTONSLEFT = 0x0010;
inline constexpr ULONG SLS_BUTTONSRIGHT = 0x0020;
inline constexpr ULONG SLS_HOMELEFT = 0x0000;
inline constexpr ULONG SLS_HOMERIGHT = 0x0040;
inline constexpr ULONG SLS_PRIMARYSCALE1 = 0x0000;
inline constexpr ULONG SLS_PRIMARYSCALE2 = 0x0080;
inline constexpr ULONG SLS_READONLY = 0x0100;
inline constexpr ULONG SLM_QUERYSLIDERINFO = 0x036C;
// mp1 is MPFROM2SHORT(what, unit), for example SMA_SLIDERARMPOSITION with SMA_INCREMENTVALUE, and
// mp2 is the new value.
inline constexpr ULONG SLM_SETSLIDERINFO = 0x0371;
inline constexpr USHORT SMA_SLIDERARMPOSITION = 3;
// The unit of an arm position: SMA_RANGEVALUE counts pixels along the shaft and SMA_INCREMENTVALUE
// counts scale steps, which do not depend on the slider's size.
inline constexpr USHORT SMA_RANGEVALUE = 0;
inline constexpr USHORT SMA_INCREMENTVALUE = 1;
inline constexpr USHORT SLN_CHANGE = 1;
// Comes repeatedly while the arm is being dragged; SLN_CHANGE comes when it has settled on a new
// position.
inline constexpr USHORT SLN_SLIDERTRACK = 2;
inline constexpr USHORT SLN_SETFOCUS = 3;
inline constexpr USHORT SLN_KILLFOCUS = 4;

// ---- Calendar (this layer's own class) -----------------------------------------------
// Dates travel as one number, year * 10000 + month * 100 + day; a month as
// year * 100 + month.
// CALS_POPUP: a top-level pop-up, which Escape or a click elsewhere closes.
inline constexpr ULONG CALS_POPUP = 0x0001;
// CALM_SETTODAY: mp1 the date; shows its month (mp2 TRUE: keeps the month shown).
inline constexpr ULONG CALM_SETTODAY = 0x0380;
inline constexpr ULONG CALM_QUERYTODAY = 0x0381;     // the date marked
// Year 2000, month 3 is 200003. That does not fit in 16 bits, so months and dates need MPFROMLONG
// and LONGFROMMP, not the SHORT forms.
inline constexpr ULONG CALM_SETMONTH = 0x0382;       // mp1: the month to show
inline constexpr ULONG CALM_QUERYMONTH = 0x0383;     // the month shown
// Pack the count with MPFROMLONG, which keeps the sign; through MPFROMSHORT a step of -1 would
// travel as 65535.
inline constexpr ULONG CALM_STEPMONTHS = 0x0384;     // mp1: months forward (negative: back)
// Read the width with SHORT1FROMMR and the height with SHORT2FROMMR.
inline constexpr ULONG CALM_QUERYIDEALSIZE = 0x0385; // MRFROM2SHORT(cx, cy) in device pixels
// Notification codes repeat between classes: 1 is also BN_CLICKED, CBN_EFCHANGE and SLN_CHANGE. A
// WM_CONTROL handler has to look at the control's id before the code.
inline constexpr USHORT CALN_MONTHCHANGED = 1;       // mp2: the month now shown
inline constexpr USHORT CALN_CLOSED = 2;             // a pop-up was closed by its user

#pragma pack(push, 1)
// The control data of a slider, passed as pCtlData; cbSize holds the size of the structure.
// Packing drops the alignment need to one byte, so it can lie at any offset within a template.
struct SLDCDATA {
    ULONG cbSize;
    USHORT usScale1Increments;
    USHORT usScale1Spacing;
    USHORT usScale2Increments;
    USHORT usScale2Spacing;
};
#pragma pack(pop)
// One ULONG of 4 bytes and four USHORTs of 2 make 12; a change to a member or base type that
// alters the layout stops the build here.
static_assert(sizeof(SLDCDATA) == 12);

// ---- Menus ------------------------------------------------------------------------------
inline constexpr USHORT MIS_TEXT = 0x0001;
inline constexpr USHORT MIS_SEPARATOR = 0x0004;
inline constexpr USHORT MIS_SUBMENU = 0x0010;
// MIA_ values are an item's changeable state and MIS_ values its kind; a menu item keeps them in
// two separate 16-bit fields.
inline constexpr USHORT MIA_CHECKED = 0x2000;
inline constexpr USHORT MIA_DISABLED = 0x4000;
// Lays the item named by idItem at the given point; without this bit WinPopupMenu's idItem does
// not decide the position.
inline constexpr ULONG PU_POSITIONONITEM = 0x0001;
inline constexpr ULONG PU_HCONSTRAIN = 0x0002;
inline constexpr ULONG PU_VCONSTRAIN = 0x0004;
inline constexpr ULONG PU_MOUSEBUTTON1DOWN = 0x0008;
// This bit, PU_MOUSEBUTTON2 and PU_KEYBOARD say what the user may pick an item with, and can be
// combined.
inline constexpr ULONG PU_MOUSEBUTTON1 = 0x0040;
inline constexpr ULONG PU_MOUSEBUTTON2 = 0x0080;
inline constexpr ULONG PU_KEYBOARD = 0x0200;
inline constexpr LONG MIT_ERROR = -1;
inline constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
inline constexpr ULONG MM_QUERYITEMTEXT = 0x018B;
// Turns a position counted from 0 into an item id. To walk a menu, take MM_QUERYITEMCOUNT, ask
// this for each position, and use the id for MM_QUERYITEMTEXT.
inline constexpr ULONG MM_ITEMIDFROMPOSITION = 0x0190;

// ---- Resource types ---------------------------------------------------------------------
inline constexpr ULONG RT_MENU = 3;
inline constexpr ULONG RT_DIALOG = 4;

// ---- Errors (WinGetLastError) -----------------------------------------------------------
inline constexpr ERRORID PMERR_INVALID_HWND = 0x1001;
// Calls that fail return FALSE or zero, and the PMERR_ code is then fetched with WinGetLastError.
// On the platform that fetch also clears the code, so read it once and keep it.
inline constexpr ERRORID PMERR_INVALID_HMQ = 0x1002;
inline constexpr ERRORID PMERR_PARAMETER_OUT_OF_RANGE = 0x1003;
inline constexpr ERRORID PMERR_INVALID_PARAMETER = 0x1208;
inline constexpr ERRORID PMERR_INVALID_HPS = 0x207F;
inline constexpr ERRORID PMERR_RESOURCE_NOT_FOUND = 0x100A;
inline constexpr ERRORID PMERR_INVALID_FLAG = 0x1019;
inline constexpr ERRORID PMERR_INVALID_COLOR_ATTR = 0x202B;
inline constexpr ERRORID PMERR_WINDOW_NOT_LOCKED = 0x1030;
inline constexpr ERRORID PMERR_NOT_IN_A_PATH = 0x20D7;
inline constexpr ERRORID PMERR_ALREADY_IN_PATH = 0x2003;
inline constexpr ERRORID PMERR_PATH_UNKNOWN = 0x20E3;

extern "C++" {

// ---- Anchor block and queue -------------------------------------------------------------
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
// Has to follow WinInitialize, since it needs the anchor block, and precede window creation. On
// the way out the order is reversed: windows, queue, then WinTerminate. A cmsg of 0 asks for the
// default queue size.
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);
ERRORID WinGetLastError(HAB hab);

// ---- Classes and windows ----------------------------------------------------------------
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData);
// x and y place the window's lower-left corner, measured from that of its parent. pCtlData is for
// the class, such as an SLDCDATA for WC_SLIDER, and reaches the new window in WM_CREATE.
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams);
// Returns the frame and hands the client back through phwndClient; destroying the frame destroys
// the client with it.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG styleClient, HMODULE hmod, ULONG idResources,
                        PHWND phwndClient);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
HWND WinQueryWindow(HWND hwnd, LONG cmd);
HWND WinWindowFromID(HWND hwndParent, ULONG id);
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner);

// ---- Window words -----------------------------------------------------------------------
ULONG WinQueryWindowULong(HWND hwnd, LONG index);
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us);
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
// An address takes 8 bytes on LP64. Reserve sizeof(PVOID) bytes for it in cbWindowData, and start
// the next word beyond them.
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);

// ---- Geometry, visibility, state --------------------------------------------------------
BOOL WinQueryWindowRect(HWND hwnd, PRECTL prcl);
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
// Converts cwpt points in place. A RECTL has the layout of two POINTLs, so a rectangle can be
// mapped with a count of 2.
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt);
BOOL WinQueryPointerPos(HWND hwndDesktop, PPOINTL pptl);
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
HWND WinQueryFocus(HWND hwndDesktop);
// NULLHANDLE as hwnd gives the capture back; until then mouse messages go to the capturing window
// even when the pointer is elsewhere.
BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd);
HWND WinQueryCapture(HWND hwndDesktop);
HWND WinQueryActiveWindow(HWND hwndDesktop);
BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);

// ---- Texts ------------------------------------------------------------------------------
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
// cchBufferMax includes the NUL, so a buffer for the whole text needs WinQueryWindowTextLength
// plus 1; a longer text is cut.
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer);
LONG WinQueryWindowTextLength(HWND hwnd);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);

// ---- Messages ---------------------------------------------------------------------------
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Returns before the message is handled, unlike WinSendMsg, which waits for the answer. An address
// in mp1 or mp2 must therefore outlive the caller's stack frame.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);
BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast,
                ULONG fl);
MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Returns the previous procedure. Keep it and call it for the messages the new one does not
// handle, or the window loses its class's behaviour.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);

// ---- Timers -----------------------------------------------------------------------------
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

// ---- Painting ---------------------------------------------------------------------------
BOOL WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren);
// Has a waiting WM_PAINT handled at once instead of when the queue is otherwise empty.
BOOL WinUpdateWindow(HWND hwnd);
// TRUE while the window waits for a WM_PAINT; prcl, if given, gets the box
// around what is to be painted (empty when nothing is).
BOOL WinQueryUpdateRect(HWND hwnd, PRECTL prcl);
// Marks the update area as painted, so the window is not asked again for the same area. Pair it
// with WinEndPaint.
HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);
BOOL WinEndPaint(HPS hps);
// For drawing outside WM_PAINT; it leaves the update area as it is. Give the handle back with
// WinReleasePS, not WinEndPaint.
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
BOOL WinFillRect(HPS hps, PRECTL prcl, LONG lColor);
// One line of text (UTF-8; cchText -1: up to its NUL) in the rectangle, placed
// by DT_LEFT/DT_CENTER/DT_RIGHT and DT_TOP/DT_VCENTER/DT_BOTTOM, in a font as
// tall as fits the rectangle, without smoothing, cut with an ellipsis when it
// is too long; DT_ERASERECT fills the rectangle with clrBack first. Returns
// the number of characters drawn (0 on a recording surface, which keeps fills only).
LONG WinDrawText(HPS hps, LONG cchText, PCSZ lpchText, PRECTL prcl, LONG clrFore, LONG clrBack,
                 ULONG flCmd);

// ---- Dialogs ----------------------------------------------------------------------------
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
// Returns once the dialog exists. WinProcessDlg then runs it, and the caller destroys the window
// afterwards; WinDlgBox does these three steps in one call.
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const void* pdlgt,
                  PVOID pCreateParams);
// Runs a message loop of its own until WinDismissDlg is called for the dialog, and returns the
// usResult given there.
ULONG WinProcessDlg(HWND hwndDlg);
// Ends the loop and hides the dialog but does not destroy it, so after WinLoadDlg the controls can
// still be read until WinDestroyWindow.
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
// A dialog procedure passes on unhandled messages here and not to WinDefWindowProc, which knows
// nothing of dialog keys and buttons.
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// ---- Menus ------------------------------------------------------------------------------
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);
HWND WinCreateMenu(HWND hwndParent, const void* lpmt);
// x and y are in hwndParent's coordinates, y up. The choice reaches hwndOwner later as a
// WM_COMMAND, so the return value does not tell which item was picked.
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs);

} // extern "C++"
