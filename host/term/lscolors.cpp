// The colours of the folder list's entries by what each is: LS_COLORS as ls reads it, else the
// default colours of dircolors; none where NO_COLOR is set.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include "host/term/term.h"

enum {
  lookmax = 256,     // the different looks one LS_COLORS may give
  suffixmax = 4096,  // its *.ext keys
  suffixcap = 32,    // the bytes of one, with its NUL
  sgrmax = 16,       // the numbers of one look
  cubebase = 16,     // where the 6x6x6 cube of a 256-colour terminal begins
};

// The keys of the kinds, as LS_COLORS names them.
enum { kdi, kln, kor, kpi, kso, kbd, kcd, kex, ksu, ksg, ktw, kow, kst, kfi, kno, nkinds };
static const char kindkeys[nkinds][3] = {"di", "ln", "or", "pi", "so", "bd", "cd", "ex",
                                         "su", "sg", "tw", "ow", "st", "fi", "no"};

// dircolors' own database as LS_COLORS would hold it (its colours of 00 left out, which add no
// look).
static const char defaults[] =
  "di=01;34:ln=01;36:pi=40;33:so=01;35:do=01;35:bd=40;33;01:cd=40;33;01:or=40;31;01:"
  "su=37;41:sg=30;43:tw=30;42:ow=34;42:st=37;44:ex=01;32:*.tar=01;31:*.tgz=01;31:"
  "*.arc=01;31:*.arj=01;31:*.taz=01;31:*.lha=01;31:*.lz4=01;31:*.lzh=01;31:*.lzma=01;31:"
  "*.tlz=01;31:*.txz=01;31:*.tzo=01;31:*.t7z=01;31:*.zip=01;31:*.z=01;31:*.dz=01;31:"
  "*.gz=01;31:*.lrz=01;31:*.lz=01;31:*.lzo=01;31:*.xz=01;31:*.zst=01;31:*.tzst=01;31:"
  "*.bz2=01;31:*.bz=01;31:*.tbz=01;31:*.tbz2=01;31:*.tz=01;31:*.deb=01;31:*.rpm=01;31:"
  "*.jar=01;31:*.war=01;31:*.ear=01;31:*.sar=01;31:*.rar=01;31:*.alz=01;31:*.ace=01;31:"
  "*.zoo=01;31:*.cpio=01;31:*.7z=01;31:*.rz=01;31:*.cab=01;31:*.wim=01;31:*.swm=01;31:"
  "*.dwm=01;31:*.esd=01;31:*.avif=01;35:*.jpg=01;35:*.jpeg=01;35:*.mjpg=01;35:"
  "*.mjpeg=01;35:*.gif=01;35:*.bmp=01;35:*.pbm=01;35:*.pgm=01;35:*.ppm=01;35:*.tga=01;35:"
  "*.xbm=01;35:*.xpm=01;35:*.tif=01;35:*.tiff=01;35:*.png=01;35:*.svg=01;35:*.svgz=01;35:"
  "*.mng=01;35:*.pcx=01;35:*.mov=01;35:*.mpg=01;35:*.mpeg=01;35:*.m2v=01;35:*.mkv=01;35:"
  "*.webm=01;35:*.webp=01;35:*.ogm=01;35:*.mp4=01;35:*.m4v=01;35:*.mp4v=01;35:*.vob=01;35:"
  "*.qt=01;35:*.nuv=01;35:*.wmv=01;35:*.asf=01;35:*.rm=01;35:*.rmvb=01;35:*.flc=01;35:"
  "*.avi=01;35:*.fli=01;35:*.flv=01;35:*.gl=01;35:*.dl=01;35:*.xcf=01;35:*.xwd=01;35:"
  "*.yuv=01;35:*.cgm=01;35:*.emf=01;35:*.ogv=01;35:*.ogx=01;35:*.aac=00;36:*.au=00;36:"
  "*.flac=00;36:*.m4a=00;36:*.mid=00;36:*.midi=00;36:*.mka=00;36:*.mp3=00;36:*.mpc=00;36:"
  "*.ogg=00;36:*.ra=00;36:*.wav=00;36:*.oga=00;36:*.opus=00;36:*.spx=00;36:*.xspf=00;36:"
  "*~=00;90:*#=00;90:*.bak=00;90:*.old=00;90:*.orig=00;90:*.part=00;90:*.rej=00;90:"
  "*.swp=00;90:*.tmp=00;90:*.dpkg-dist=00;90:*.dpkg-old=00;90:*.ucf-dist=00;90:"
  "*.ucf-new=00;90:*.ucf-old=00;90:*.rpmnew=00;90:*.rpmorig=00;90:*.rpmsave=00;90:";

struct suffix {
  char text[suffixcap];
  int len;
  int look;
};

// What was read: the different looks, the look of each kind (-1: none), whether a link takes its
// target's, and the suffixes in the order given.
static struct {
  bool loaded, off;
  lslook looks[lookmax];
  int nlooks;
  int kinds[nkinds];
  bool lntarget;
  suffix suffixes[suffixmax];
  int nsuffixes;
} ls;

// ---- Reading LS_COLORS ----

// The 256-colour cube's nearest to a colour of 24 bits.
static short cubeof(int r, int g, int b) {
  auto step = [](int c) { return c < 48 ? 0 : c < 115 ? 1 : (c - 35) / 40; };
  return (short)(cubebase + 36 * step(r) + 6 * step(g) + step(b));
}

// A look of SGR numbers ("01;34"); false when it has none of them.
static bool sgrlook(const char* v, int n, lslook* l) {
  int num[sgrmax], count = 0;
  for (int i = 0; i <= n && count < sgrmax;) {
    int x = 0, digits = 0;
    while (i < n && v[i] >= '0' && v[i] <= '9' && digits < 4) x = x * 10 + (v[i++] - '0'), digits++;
    if (i < n && v[i] != ';') return false;
    num[count++] = x;
    i++;
  }
  *l = {-1, -1, 0};
  for (int i = 0; i < count; i++) {
    int x = num[i];
    bool extended = (x == 38 || x == 48) && i + 1 < count;
    short* c = x == 38 ? &l->fg : &l->bg;
    if (extended && num[i + 1] == 5 && i + 2 < count) {
      *c = (short)(num[i + 2] & 255);
      i += 2;
    } else if (extended && num[i + 1] == 2 && i + 4 < count) {
      *c = cubeof(num[i + 2], num[i + 3], num[i + 4]);
      i += 4;
    } else if (x == 0) {
      *l = {-1, -1, 0};
    } else if (x == 1) {
      l->bits |= lsbold;
    } else if (x == 2) {
      l->bits |= lsdim;
    } else if (x == 4) {
      l->bits |= lsunder;
    } else if (x == 5) {
      l->bits |= lsblink;
    } else if (x == 7) {
      l->bits |= lsreverse;
    } else if (x == 22) {
      l->bits &= ~(unsigned)(lsbold | lsdim);
    } else if (x >= 30 && x <= 37) {
      l->fg = (short)(x - 30);
    } else if (x == 39) {
      l->fg = -1;
    } else if (x >= 40 && x <= 47) {
      l->bg = (short)(x - 40);
    } else if (x == 49) {
      l->bg = -1;
    } else if (x >= 90 && x <= 97) {
      l->fg = (short)(x - 90 + 8);
    } else if (x >= 100 && x <= 107) {
      l->bg = (short)(x - 100 + 8);
    }
  }
  return l->fg >= 0 || l->bg >= 0 || l->bits != 0;
}

// The index of a look, kept once however often it is given; -1 for none or a full table.
static int lookindex(const char* v, int n) {
  lslook l;
  if (!sgrlook(v, n, &l)) return -1;
  for (int i = 0; i < ls.nlooks; i++)
    if (ls.looks[i].fg == l.fg && ls.looks[i].bg == l.bg && ls.looks[i].bits == l.bits) return i;
  if (ls.nlooks == lookmax) return -1;
  ls.looks[ls.nlooks] = l;
  return ls.nlooks++;
}

// One key=value of the list; a later one of the same key holds. A suffix outside ASCII is left
// out: the list's names are in the code page, LS_COLORS in the terminal's.
static void take(const char* k, int kn, const char* v, int vn) {
  if (kn == 2) {
    for (int i = 0; i < nkinds; i++) {
      if (memcmp(k, kindkeys[i], 2) != 0) continue;
      bool target = i == kln && vn == 6 && memcmp(v, "target", 6) == 0;
      if (i == kln) ls.lntarget = target;
      ls.kinds[i] = target ? -1 : lookindex(v, vn);
      return;
    }
    return;
  }
  if (kn < 2 || k[0] != '*' || kn - 1 >= suffixcap) return;
  for (int i = 1; i < kn; i++)
    if ((unsigned char)k[i] >= 0x80) return;
  int look = lookindex(v, vn);
  for (int i = 0; i < ls.nsuffixes; i++) {
    suffix& s = ls.suffixes[i];
    if (s.len == kn - 1 && memcmp(s.text, k + 1, (size_t)s.len) == 0) {
      s.look = look;
      return;
    }
  }
  if (ls.nsuffixes == suffixmax) return;
  suffix& s = ls.suffixes[ls.nsuffixes++];
  memcpy(s.text, k + 1, (size_t)(kn - 1));
  s.text[kn - 1] = 0;
  s.len = kn - 1;
  s.look = look;
}

static void parse(const char* p) {
  while (*p) {
    const char* k = p;
    while (*p && *p != '=' && *p != ':') p++;
    if (*p != '=') {
      if (*p) p++;
      continue;
    }
    int kn = (int)(p - k);
    const char* v = ++p;
    while (*p && *p != ':') p++;
    take(k, kn, v, (int)(p - v));
    if (*p) p++;
  }
}

// Read at the first look: NO_COLOR set and not empty turns the colours off, as it asks.
static void lsload() {
  if (ls.loaded) return;
  ls.loaded = true;
  const char* no = getenv("NO_COLOR");
  ls.off = no && *no;
  for (int& k : ls.kinds) k = -1;
  const char* env = getenv("LS_COLORS");
  parse(env && *env ? env : defaults);
  scrlooks(ls.looks, ls.off ? 0 : ls.nlooks);
}

// ---- The look of an entry ----

static int lower(int c) { return c >= 'A' && c <= 'Z' ? c + 'a' - 'A' : c; }

// The longest suffix the name ends with, case ignored, the one in the same case first where two
// are as long.
static int suffixlook(const char* name, int n) {
  int best = -1, bestlen = 0;
  bool bestexact = false;
  for (int i = 0; i < ls.nsuffixes; i++) {
    const suffix& s = ls.suffixes[i];
    if (s.len > n || s.len < bestlen) continue;
    const char* end = name + n - s.len;
    bool exact = memcmp(end, s.text, (size_t)s.len) == 0, folded = exact;
    for (int j = 0; !folded && j < s.len; j++) {
      if (lower((unsigned char)end[j]) != lower((unsigned char)s.text[j])) break;
      folded = j == s.len - 1;
    }
    if (!folded || (s.len == bestlen && (bestexact || !exact))) continue;
    best = s.look, bestlen = s.len, bestexact = exact;
  }
  return best;
}

static int pick(int k, int otherwise) { return ls.kinds[k] >= 0 ? ls.kinds[k] : otherwise; }

// An entry that is not a link by its mode, as ls colours it: the set-ID and executable file
// before its suffix, the sticky and writable folder before the plain one.
static int modelook(unsigned mode, const char* name, int n) {
  if (S_ISDIR(mode)) {
    bool sticky = mode & S_ISVTX, writable = mode & S_IWOTH;
    if (sticky && writable && ls.kinds[ktw] >= 0) return ls.kinds[ktw];
    if (writable && ls.kinds[kow] >= 0) return ls.kinds[kow];
    if (sticky && ls.kinds[kst] >= 0) return ls.kinds[kst];
    return ls.kinds[kdi];
  }
  if (S_ISFIFO(mode)) return ls.kinds[kpi];
  if (S_ISSOCK(mode)) return ls.kinds[kso];
  if (S_ISBLK(mode)) return ls.kinds[kbd];
  if (S_ISCHR(mode)) return ls.kinds[kcd];
  if (!S_ISREG(mode)) return ls.kinds[kno];
  if ((mode & S_ISUID) && ls.kinds[ksu] >= 0) return ls.kinds[ksu];
  if ((mode & S_ISGID) && ls.kinds[ksg] >= 0) return ls.kinds[ksg];
  if ((mode & (S_IXUSR | S_IXGRP | S_IXOTH)) && ls.kinds[kex] >= 0) return ls.kinds[kex];
  int s = suffixlook(name, n);
  return s >= 0 ? s : pick(kfi, ls.kinds[kno]);
}

bool lsorphanlook() {
  lsload();
  return !ls.off && ls.kinds[kor] >= 0 && ls.kinds[kor] != ls.kinds[kln];
}

int lsfind(unsigned mode, unsigned target, const char* name, int n) {
  lsload();
  if (ls.off || mode == 0) return -1;
  if (!S_ISLNK(mode)) return modelook(mode, name, n);
  if (target == 0) return pick(kor, ls.kinds[kln]);
  return ls.lntarget ? modelook(target, name, n) : ls.kinds[kln];
}
