// Decoding of what a terminal sends: bytes, UTF-8 characters, the escape sequences of common
// terminals for cursor, editing and function keys (with modifiers), and SGR or X10 mouse reports.
#include "host/term/term.h"

// Windows virtual-key codes (the layer's own header gives the same numbers).
enum {
  kback = 8,
  ktab = 9,
  kreturn = 13,
  kescape = 27,
  kspace = 32,
  kprior = 33,
  knext = 34,
  kend = 35,
  khome = 36,
  kleft = 37,
  kup = 38,
  kright = 39,
  kdown = 40,
  kinsert = 45,
  kdelete = 46,
  kf1 = 112,
};

// No terminal sends a parameter this large: a sequence with one is no key, and the digits stop
// counting there instead of overflowing.
enum { toolarge = 1000000 };

static int adddigit(int v, int c) { return v >= toolarge / 10 ? toolarge : v * 10 + (c - '0'); }

static int keyev(termev* ev, int vk, int mods, int ch) {
  ev->kind = evkey;
  ev->vk = vk;
  ev->mods = mods;
  ev->ch = ch;
  return 0;
}

// The key a US keyboard types an ASCII character with, and whether Shift is part of it.
static void asciikey(int c, int* vk, int* mods) {
  static const char shifted[] = ")!@#$%^&*(";
  static const char oem[] = ";=,-./`[\\]'";
  static const char oemshift[] = ":+<_>?~{|}\"";
  static const unsigned char oemvk[] = {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF,
                                        0xC0, 0xDB, 0xDC, 0xDD, 0xDE};
  *mods = 0;
  *vk = 0;
  if (c >= 'a' && c <= 'z') {
    *vk = c - 'a' + 'A';
    return;
  }
  if (c >= 'A' && c <= 'Z') {
    *vk = c;
    *mods = modshift;
    return;
  }
  if (c >= '0' && c <= '9') {
    *vk = c;
    return;
  }
  if (c == ' ') {
    *vk = kspace;
    return;
  }
  for (int i = 0; shifted[i]; i++)
    if (shifted[i] == c) {
      *vk = '0' + i;
      *mods = modshift;
      return;
    }
  for (int i = 0; oem[i]; i++) {
    if (oem[i] == c) {
      *vk = oemvk[i];
      return;
    }
    if (oemshift[i] == c) {
      *vk = oemvk[i];
      *mods = modshift;
      return;
    }
  }
}

// Polish letters come from the letter key they share (the Polish programmer's layout, AltGr).
static int polishvk(int b, int* mods) {
  static const unsigned char letters[] = {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF,
                                          0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF};
  static const char base[] = "ACELNOSXZACELNOSXZ";
  for (int i = 0; i < 18; i++)
    if (letters[i] == b) {
      *mods = i >= 9 ? modshift : 0;
      return base[i];
    }
  *mods = 0;
  return 0;
}

// A character typed: CP1250 has it, or it is refused.
static int charev(termev* ev, uint32_t u, int taken) {
  int b = cpbyte(u);
  ev->uc = u;
  if (b < 0) {
    ev->kind = evrefused;
    return taken;
  }
  ev->kind = evchar;
  ev->ch = b;
  if (b < 0x80) {
    asciikey(b, &ev->vk, &ev->mods);
  } else {
    ev->vk = polishvk(b, &ev->mods);
  }
  return taken;
}

// Control bytes: the keys that send them.
static int ctrlev(termev* ev, int b) {
  switch (b) {
    case 8:
    case 127: keyev(ev, kback, 0, 8); return 1;
    case 9: keyev(ev, ktab, 0, 9); return 1;
    case 10:
    case 13: keyev(ev, kreturn, 0, 13); return 1;
    case 27: keyev(ev, kescape, 0, 27); return 1;
  }
  if (b >= 1 && b <= 26) {
    keyev(ev, 'A' + b - 1, modctrl, b);
    return 1;
  }
  ev->kind = evnone;
  return 1;
}

// xterm's modifier parameter: 1 + shift 1, alt 2, ctrl 4, meta 8 (taken as alt).
static int modsof(int p) {
  if (p < 2) return 0;
  p -= 1;
  return (p & 1 ? modshift : 0) | (p & 10 ? modalt : 0) | (p & 4 ? modctrl : 0);
}

static int letterkey(int c) {
  switch (c) {
    case 'A': return kup;
    case 'B': return kdown;
    case 'C': return kright;
    case 'D': return kleft;
    case 'H': return khome;
    case 'F': return kend;
    case 'P': return kf1;
    case 'Q': return kf1 + 1;
    case 'R': return kf1 + 2;
    case 'S': return kf1 + 3;
  }
  return 0;
}

static int tildekey(int n) {
  static const unsigned char keys[25] = {
    0,       khome,   kinsert, kdelete, kend,    kprior,   knext,   khome, kend,
    0,       0,       kf1,     kf1 + 1, kf1 + 2, kf1 + 3,  kf1 + 4, 0,     kf1 + 5,
    kf1 + 6, kf1 + 7, kf1 + 8, kf1 + 9, 0,       kf1 + 10, kf1 + 11};
  return n >= 0 && n < 25 ? keys[n] : 0;
}

static int controlchar(int vk) {
  switch (vk) {
    case kback: return 8;
    case ktab: return 9;
    case kreturn: return 13;
    case kescape: return 27;
  }
  return 0;
}

static int mouseev(termev* ev, int b, int x, int y, bool release) {
  ev->kind = evmouse;
  ev->mods = (b & 4 ? modshift : 0) | (b & 8 ? modalt : 0) | (b & 16 ? modctrl : 0);
  ev->x = x;
  ev->y = y;
  ev->button = b & 3;
  if (b & 32) {  // motion while a button is held: not a click
    ev->kind = evnone;
  } else if (b & 64) {
    ev->action = (b & 1) ? mousewheeldown : mousewheelup;
    ev->button = 0;
  } else if (release || ev->button == 3) {
    ev->action = mouseup;
    if (ev->button == 3) ev->button = 0;
  } else {
    ev->action = mousedown;
  }
  return 0;
}

// ESC [ ...: parameters, then one final byte.
static int csi(const unsigned char* buf, int len, bool final, termev* ev) {
  if (len < 3) return final ? -1 : 0;
  if (buf[2] == 'M') {  // X10 mouse: three bytes follow
    if (len < 6) return final ? -1 : 0;
    mouseev(ev, buf[3] - 32, buf[4] - 33, buf[5] - 33, false);
    return 6;
  }
  if (buf[2] == '[') {  // the Linux console's F1 to F5
    if (len < 4) return final ? -1 : 0;
    int c = buf[3];
    if (c >= 'A' && c <= 'E')
      keyev(ev, kf1 + c - 'A', 0, 0);
    else
      ev->kind = evnone;
    return 4;
  }
  int p[4] = {0, 0, 0, 0}, np = 0, i = 2;
  bool sgr = false;
  if (buf[i] == '<') {
    sgr = true;
    i++;
  }
  for (; i < len; i++) {
    int c = buf[i];
    if (c >= '0' && c <= '9') {
      if (np == 0) np = 1;
      if (np <= 4) p[np - 1] = adddigit(p[np - 1], c);
    } else if (c == ';') {
      if (np == 0) np = 1;
      np++;
    } else if (c >= 0x20 && c <= 0x3F) {
      // other parameter or intermediate bytes: taken and ignored
    } else {
      break;
    }
  }
  if (i >= len) return final ? -1 : 0;
  int fin = buf[i], taken = i + 1;
  if (p[0] == toolarge || p[1] == toolarge || p[2] == toolarge || p[3] == toolarge) {
    ev->kind = evnone;
    return taken;
  }
  if (sgr) {
    if (fin == 'M' || fin == 'm')
      mouseev(ev, p[0], p[1] - 1, p[2] - 1, fin == 'm');
    else
      ev->kind = evnone;
    return taken;
  }
  int vk = 0, mods = 0;
  if (fin == '~') {
    vk = tildekey(p[0]);
    mods = modsof(p[1]);
  } else if (fin == 'Z') {
    vk = ktab;
    mods = modshift | modsof(p[1]);
  } else if (fin == 'u') {  // CSI code ; mods u
    mods = modsof(p[1]);
    int code = p[0];
    if (code == 9 || code == 13 || code == 27 || code == 127 || code == 8) {
      ctrlev(ev, code);
      ev->mods |= mods;
      return taken;
    }
    if (code >= 32) {
      charev(ev, (uint32_t)code, taken);
      if (ev->kind == evchar) ev->mods |= mods & ~modshift;
      return taken;
    }
  } else {
    vk = letterkey(fin);
    mods = modsof(np >= 2 ? p[1] : 0);
  }
  if (!vk) {
    ev->kind = evnone;
    return taken;
  }
  keyev(ev, vk, mods, controlchar(vk));
  return taken;
}

// ESC O x: keys of a terminal in application mode, some with a modifier digit before x.
static int ss3(const unsigned char* buf, int len, bool final, termev* ev) {
  int i = 2, mod = 0;
  while (i < len && buf[i] >= '0' && buf[i] <= '9') mod = adddigit(mod, buf[i++]);
  if (i >= len) return final ? -1 : 0;
  int c = buf[i];
  if (mod == toolarge)
    ev->kind = evnone;
  else if (c == 'M')
    keyev(ev, kreturn, modsof(mod), 13);
  else if (letterkey(c))
    keyev(ev, letterkey(c), modsof(mod), 0);
  else
    ev->kind = evnone;
  return i + 1;
}

// A character in UTF-8, as the layer reads UTF-8 everywhere. A form that spells none (an overlong
// one, a surrogate, one past U+10FFFF, a stray byte) is refused whole, and the bytes after it are
// read anew; one that the read's end cut waits for the rest while more may come.
static int utf8(const unsigned char* buf, int len, bool final, termev* ev) {
  uint32_t u;
  int k = utf8get(buf, len, &u);
  if (k > 0) return charev(ev, u, k);
  bool cut;
  int span = utf8span(buf, len, &cut);
  if (cut && !final) return 0;
  ev->kind = evrefused;
  return span;
}

int keydecode(const unsigned char* buf, int len, bool final, termev* ev) {
  ev->kind = evnone;
  ev->vk = ev->mods = ev->ch = ev->button = ev->action = ev->x = ev->y = 0;
  ev->uc = 0;
  if (len <= 0) return 0;
  int b = buf[0];
  if (b == 27) {
    if (len == 1) {
      if (!final) return 0;
      return ctrlev(ev, 27);
    }
    int n = 0;
    if (buf[1] == '[')
      n = csi(buf, len, final, ev);
    else if (buf[1] == 'O')
      n = ss3(buf, len, final, ev);
    if (n > 0) return n;
    if (n == 0 && (buf[1] == '[' || buf[1] == 'O')) return 0;
    if (n < 0) return ctrlev(ev, 27);  // a cut-off sequence: the Escape key alone
    // ESC before a key is how terminals send Alt with it.
    n = keydecode(buf + 1, len - 1, final, ev);
    if (n == 0) return 0;
    if (ev->kind == evkey || ev->kind == evchar) ev->mods |= modalt;
    return n + 1;
  }
  if (b < 32 || b == 127) return ctrlev(ev, b);
  if (b < 128) return charev(ev, (uint32_t)b, 1);
  return utf8(buf, len, final, ev);
}
