// The state of every key and button as the thread sees it (as of the last message retrieved:
// GetKeyState) and as input arrives (GetAsyncKeyState), what a key types with it, and the scan
// code a key message carries.
#include "host/user32/user.h"

namespace {

BYTE syncstate[256];   // as of the last message retrieved: GetKeyState
BYTE asyncstate[256];  // as input arrives: GetAsyncKeyState
// A key's state: held down, and toggled by each press (Caps Lock's light).
const BYTE keydown = 0x80, keytoggled = 0x01;

void asyncset(WORD vk, bool down) {
  if (down)
    asyncstate[vk & 0xFF] |= keydown;
  else
    asyncstate[vk & 0xFF] &= ~keydown;
}

}  // namespace

void kbevent(WORD vk, bool up) {
  vk &= 0xFF;
  if (up) {
    syncstate[vk] &= ~keydown;
  } else {
    if (!(syncstate[vk] & keydown)) syncstate[vk] ^= keytoggled;
    syncstate[vk] |= keydown;
  }
}

void kbsent(const INPUT& in) {
  if (in.type == INPUT_KEYBOARD) {
    asyncset(in.ki.wVk, !(in.ki.dwFlags & KEYEVENTF_KEYUP));
  } else if (in.type == INPUT_MOUSE) {
    if (in.mi.dwFlags & MOUSEEVENTF_LEFTDOWN) asyncset(VK_LBUTTON, true);
    if (in.mi.dwFlags & MOUSEEVENTF_LEFTUP) asyncset(VK_LBUTTON, false);
    if (in.mi.dwFlags & MOUSEEVENTF_RIGHTDOWN) asyncset(VK_RBUTTON, true);
    if (in.mi.dwFlags & MOUSEEVENTF_RIGHTUP) asyncset(VK_RBUTTON, false);
  }
}

// Scan codes of a PC keyboard, for the lParam of key messages.
UINT kbscan(WORD vk) {
  static const BYTE letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                   0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                   0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (vk >= 'A' && vk <= 'Z') return letters[vk - 'A'];
  if (vk >= '1' && vk <= '9') return 0x02 + vk - '1';
  if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + vk - VK_F1;
  switch (vk) {
    case '0': return 0x0B;
    case VK_ESCAPE: return 0x01;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL: return 0x1D;
    case VK_SHIFT: return 0x2A;
    case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    case VK_DELETE: return 0x53;
    case VK_OEM_MINUS: return 0x0C;
    case VK_OEM_PLUS: return 0x0D;
    case VK_OEM_4: return 0x1A;
    case VK_OEM_6: return 0x1B;
    case VK_OEM_1: return 0x27;
    case VK_OEM_7: return 0x28;
    case VK_OEM_3: return 0x29;
    case VK_OEM_5: return 0x2B;
    case VK_OEM_COMMA: return 0x33;
    case VK_OEM_PERIOD: return 0x34;
    case VK_OEM_2: return 0x35;
  }
  return 0;
}

// A US keyboard, as Wine's default: letters, digits and punctuation with and without Shift.
BYTE kbchar(WORD vk) {
  bool shift = syncstate[VK_SHIFT] & keydown;
  bool ctrl = syncstate[VK_CONTROL] & keydown;
  bool alt = syncstate[VK_MENU] & keydown;
  bool caps = syncstate[VK_CAPITAL] & keytoggled;
  if (ctrl && alt) return 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return (BYTE)(vk - 'A' + 1);
    return (BYTE)((shift != caps) ? vk : vk + 32);
  }
  if (ctrl) {
    if (vk == VK_RETURN) return '\n';
    if (vk == VK_BACK) return 0x7F;
    if (vk == VK_ESCAPE) return 27;
    return 0;
  }
  if (vk >= '0' && vk <= '9') return (BYTE)(shift ? ")!@#$%^&*("[vk - '0'] : vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return (BYTE)('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
  }
  return 0;
}

extern "C" {

SHORT WINAPI GetKeyState(int vk) {
  BYTE s = syncstate[vk & 0xFF];
  return (SHORT)(((s & keydown) ? 0xFF80 : 0) | (s & keytoggled));
}

SHORT WINAPI GetAsyncKeyState(int vk) {
  return (asyncstate[vk & 0xFF] & keydown) ? (SHORT)0x8000 : 0;
}

}  // extern "C"
