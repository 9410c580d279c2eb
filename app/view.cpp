// The view pane: the whole text is composed in one fixed buffer and handed to the pane in one
// call; a file is shown with its name, its size and its first 20,480 bytes.
#include "app/app.h"

char viewtext[viewcap + 1] = {};
int32_t viewlen = 0;
unsigned char filebuf[filecap] = {};
uint16_t readcount = 0;
shortstr viewname = {};
filevar curfile = {};

bool viewadd(const shortstr& text) {
  int32_t n = text.len;
  if (viewlen + n > viewcap) return false;  // all or nothing, the NUL counted
  if (n > 0) {
    movebytes(text.ch, &viewtext[viewlen], n);
    viewlen += n;
    viewtext[viewlen] = 0;
  }
  return true;
}

bool viewnewline() { return viewadd(mkstr("\r\n")); }

void viewclear() {
  viewlen = 1;
  viewtext[1] = 0;
}

void viewshow() { setctltext(editid, &viewtext[1]); }

// A file that cannot be read or sized (many in /proc and /sys) is only looked at: its failure is
// shown as any other I/O error, and the pane, its text and the focus stay as they were.
void showfile() {
  fvread(curfile, filebuf, filecap, readcount);
  uint8_t err = (uint8_t)iotake();
  if (err != 0) {
    ioerrorbox(err);
    return;
  }
  if (readcount == 0) return;
  int64_t size = 0;
  if (viewname.len > 0) {
    size = fvsize(curfile);
    err = (uint8_t)iotake();
    if (err != 0) {
      ioerrorbox(err);
      return;
    }
  }
  // A NUL would end the pane's text early: show it as a blank.
  for (int i = 0; i < readcount; i++)
    if (filebuf[i] == 0) filebuf[i] = ' ';
  viewclear();
  if (viewname.len > 0) {
    viewadd(concat(mkstr("Nazwa pliku: "), viewname));
    viewnewline();
    viewadd(concat(mkstr("Rozmiar w bajtach: "), dectext(size)));
    viewnewline();
    viewnewline();
  }
  int32_t n = viewcap - viewlen;
  if (readcount < n) n = readcount;
  movebytes(filebuf, &viewtext[viewlen], n);
  viewlen += n;
  viewtext[viewlen] = 0;
  viewshow();
  focuscontrol(editid);
}
