// The host layer's handle table: fixed slots, handles are slot numbers in Windows' style.
// Windows handles are multiples of 4, and small numbers keep them inside 32 bits.
#include "host/kernel32/handles.h"
#include <string.h>

// A slot is live while its kind is not hfree: hnew claims the lowest free one, hget turns a handle
// back into its slot, and hfreeslot gives it up. The sharing checks walk the live slots through
// hnext.
enum { hslots = 1024 };
static hobj slots[hslots];

HANDLE hnew(int kind) {
  for (int i = 0; i < hslots; i++) {
    if (slots[i].kind != hfree) continue;
    memset(&slots[i], 0, sizeof slots[i]);
    slots[i].kind = kind;
    // Zero is a valid descriptor, so the cleared fields need -1 here.
    slots[i].fd = -1;
    slots[i].stdfd = -1;
    return (HANDLE)(uintptr_t)((i + 1) * 4);
  }
  return NULL;
}

hobj* hget(HANDLE h, int kind) {
  uintptr_t v = (uintptr_t)h;
  // 4096 is the last slot's handle; 4100 gives 1025 and is refused.
  if (v == 0 || v % 4 != 0 || v / 4 > hslots) return NULL;
  hobj* o = &slots[v / 4 - 1];
  // Passing hfree accepts a live handle of whatever kind, as closehandle needs.
  if (o->kind == hfree || (kind != hfree && o->kind != kind)) return NULL;
  return o;
}

// Release what the slot holds first; hnew wipes it on reuse.
void hfreeslot(hobj* o) { o->kind = hfree; }

hobj* hnext(hobj* after) {
  int i = after ? (int)(after - slots) + 1 : 0;
  for (; i < hslots; i++)
    if (slots[i].kind != hfree) return &slots[i];
  return NULL;
}

// Call before hnew fills the new slot, or an unshared open would clash with itself.
bool hclash(dev_t dev, ino_t ino, DWORD access, DWORD share) {
  DWORD rw = GENERIC_READ | GENERIC_WRITE;
  if (!(access & rw)) return false;
  for (hobj* o = hnext(NULL); o; o = hnext(o)) {
    if (o->kind != hfile || o->dev != dev || o->ino != ino || !(o->access & rw)) continue;
    // Sharing must agree both ways: an open reader granting only FILE_SHARE_READ stops a new
    // writer, whatever that writer shares.
    if ((access & GENERIC_READ) && !(o->share & FILE_SHARE_READ)) return true;
    if ((access & GENERIC_WRITE) && !(o->share & FILE_SHARE_WRITE)) return true;
    if ((o->access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return true;
    if ((o->access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return true;
  }
  return false;
}

bool hopen(dev_t dev, ino_t ino) {
  for (hobj* o = hnext(NULL); o; o = hnext(o))
    if (o->kind == hfile && o->disk && o->dev == dev && o->ino == ino) return true;
  return false;
}

bool hnodelete(dev_t dev, ino_t ino) {
  for (hobj* o = hnext(NULL); o; o = hnext(o))
    if (o->kind == hfile && o->disk && o->dev == dev && o->ino == ino &&
        !(o->share & FILE_SHARE_DELETE))
      return true;
  return false;
}
