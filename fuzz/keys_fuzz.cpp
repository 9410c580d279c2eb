// Fuzz target: the terminal key decoder over any bytes a terminal (or a paste) may send, fed as
// the input reader feeds it: while more may come, then once nothing more came in time.
#include "fuzz/fuzz.h"
#include "host/term/term.h"

namespace {

void checkev(const termev& ev) {
  need(ev.kind >= evnone && ev.kind <= evrefused, "event kind");
  if (ev.kind == evkey || ev.kind == evchar) {
    need(ev.vk >= 0 && ev.vk <= 255, "virtual key out of range");
    need(ev.ch >= 0 && ev.ch <= 255, "character out of range");
    need((ev.mods & ~(modshift | modalt | modctrl)) == 0, "modifiers");
    need(ev.kind != evchar || ev.ch != 0, "NUL typed as a character");
  }
  if (ev.kind == evmouse) need(ev.button >= 0 && ev.button <= 2, "mouse button");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int len = size > 4096 ? 4096 : (int)size;
  int at = 0;
  bool final = false;
  while (at < len) {
    termev ev;
    int n = keydecode(data + at, len - at, final, &ev);
    need(n >= 0 && n <= len - at, "took more bytes than there are");
    if (n == 0) {
      // Waiting for the rest of a sequence: once no more comes, the bytes there must decode.
      need(!final, "took nothing though no more bytes will come");
      final = true;
      continue;
    }
    checkev(ev);
    // A character typed in UTF-8 took exactly its one form: an overlong one spells none.
    if (ev.kind == evchar && data[at] >= 0x80) {
      char form[4];
      need(n == utf8put(cpuni((unsigned char)ev.ch), form), "a character from another form");
    }
    at += n;
    final = false;
  }
  return 0;
}
