// Navigation: the picked entry is tried as a file to show, then as a folder in brackets, then as
// a drive in brackets and dashes; going up selects the folder just left.
#include "app/app.h"

void openpick() {
  if (quitting) return;
  shortstr name = seltext();
  // No text (an entry of 255 characters or more): nothing to open, and an empty name must
  // never reach the file record, which would bind it to the console.
  if (name.len == 0) return;
  fvbind(curfile, name);
  viewname = name;
  // Shown from an open for reading alone, so that showing a file changes nothing of it: a
  // read-only file or another user's opens as it is. No sharing, as for every open here.
  openmode = 0;
  fvopen(curfile, 1);
  openmode = 2;
  uint8_t err = (uint8_t)iotake();
  if (err == 0) {
    showfile();
    selname = name;
  }
  fvclose(curfile);
  iotake();
  if (err == 0) return;

  delchars(name, 1, 1);
  delchars(name, name.len, 1);
  if (comparestr(name, mkstr("..")) == 0) {
    goup();
    return;
  }
  selname.len = 0;
  dirset(name);
  err = (uint8_t)iotake();
  if (err == 0) return;

  selname.len = 0;
  delchars(name, 1, 1);
  delchars(name, name.len, 1);
  appendmax(name, mkstr(":\\"), 255);
  dirset(name);
  iotake();
}

void goup() {
  shortstr s = {};
  dirget(0, s, 255);
  dirset(mkstr(".."));
  iotake();
  if (s.len > 3) {
    if (s.ch[s.len - 1] == '\\') delchars(s, s.len, 1);
    int32_t p;
    do {
      p = poschar('\\', s);
      if (p > 0) delchars(s, 1, p);
    } while (p != 0);
    selname = concat(mkstr("["), s);
  } else {
    selname = seltext();
  }
}
