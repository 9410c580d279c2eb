// The thread's message queue: posted messages, then input (rawinput.cpp) as it is retrieved, then
// timers; the blocking wait through the front-end, and dispatch.
#include "host/user32/user.h"
#include "host/front.h"
#include "host/kernel32/kernel.h"
#include <deque>
#include <string.h>

namespace {

// Feeds a window program its messages and carries them to the window procedures. A retrieval looks
// first at the posted messages, then at a pending quit, then at input, and last at the timers that
// are due. GetMessageA repeats that search, waiting in the front-end between tries, while
// PeekMessageA tries at most twice. What the program dispatches goes to a timer's callback or
// through wsend, which sent messages and control notifications also use, bypassing the queue. The
// queue, the timers and the quit flag are shared by all windows.
struct timer {
  HWND h;
  UINT_PTR id;
  UINT ms;
  DWORD due;
  TIMERPROC fn;
};

std::deque<MSG> posted;
std::vector<timer> timers;
// A flag and not a queued message, so that WM_QUIT comes only after the posted messages that pass
// the filter.
bool quitpending;
int quitcode;
UINT_PTR nexttimerid = 1;

// Lines a notch of the wheel scrolls: SPI_GETWHEELSCROLLLINES as Windows sets it.
const int wheellines = 3;

// A null h lets every window's messages through, otherwise h and its children pass; first and last
// both 0 mean no range.
bool passes(const MSG& m, HWND h, UINT first, UINT last) {
  if (h && m.hwnd != h && !wischild(h, m.hwnd)) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

// Finds the next message without waiting. remove: take it off the queue.
bool nextmsg(MSG* m, HWND h, UINT first, UINT last, bool remove) {
  for (size_t i = 0; i < posted.size(); i++) {
    if (posted[i].hwnd && !wget(posted[i].hwnd)) {
      posted.erase(posted.begin() + i);
      // At i = 0 this wraps, and the loop's i++ brings it back to 0, so the message that slid into
      // the gap is not skipped.
      i--;
      continue;
    }
    if (!passes(posted[i], h, first, last)) continue;
    *m = posted[i];
    if (remove) posted.erase(posted.begin() + i);
    return true;
  }
  // The window filter does not hold back a quit, only the message range does.
  if (quitpending && ((first == 0 && last == 0) || (WM_QUIT >= first && WM_QUIT <= last))) {
    memset(m, 0, sizeof *m);
    m->message = WM_QUIT;
    m->wParam = quitcode;
    m->time = GetTickCount();
    if (remove) quitpending = false;
    return true;
  }
  MSG im;
  while (qpeek(&im)) {
    // Input keeps its arrival order: one that does not pass stays at the front and holds back
    // those behind it.
    if (!passes(im, h, first, last)) break;
    if (!remove) {
      *m = im;
      return true;
    }
    // Taking applies the input, which may run window procedures and end without a message; then
    // the next input is tried.
    if (qtake(m)) return true;
  }
  DWORD now = GetTickCount();
  for (size_t i = 0; i < timers.size(); i++) {
    timer& t = timers[i];
    // The signed difference survives the tick count's wrap: due 0xFFFFFFF0 and now 0x10 give 32,
    // so the timer is due.
    if ((LONG)(now - t.due) < 0) continue;
    MSG tm;
    memset(&tm, 0, sizeof tm);
    tm.hwnd = t.h;
    tm.message = WM_TIMER;
    tm.wParam = t.id;
    tm.lParam = (LPARAM)t.fn;
    tm.time = now;
    if (!passes(tm, h, first, last)) continue;
    *m = tm;
    if (remove) {
      // Counted from now, not from the old due time, so a slow program gets one WM_TIMER and not a
      // backlog.
      t.due = now + t.ms;
      // Keep the timers in turn: the one just taken goes behind the others.
      timer tt = t;
      timers.erase(timers.begin() + i);
      timers.push_back(tt);
    }
    return true;
  }
  return false;
}

// Milliseconds until the earliest timer, 0 if one is overdue, -1 if there are none.
int untilnexttimer() {
  if (timers.empty()) return -1;
  DWORD now = GetTickCount();
  LONG best = 0x7FFFFFFF;
  for (const timer& t : timers) {
    LONG d = (LONG)(t.due - now);
    if (d < best) best = d;
  }
  return best < 0 ? 0 : (int)best;
}

}  // namespace

void qkilltimers(HWND h) {
  for (size_t i = 0; i < timers.size(); i++)
    if (timers[i].h == h) timers.erase(timers.begin() + i--);
}

LRESULT wsend(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  wnd* w = wget(h);
  if (!w || !w->proc) return 0;
  if (tracing(tracemsg)) return msgtraced(w, m, wp, lp);
  return w->proc(h, m, wp, lp);
}

// Keeps in rest the part of a turn too small for a line. With 3 lines a notch (120), a delta of 50
// gives 50 * 3 / 120 = 1 line and leaves 50 - 40 = 10; a further 30 makes 40, one more line, and
// leaves 0.
int wwheel(int* rest, int delta, int most) {
  int lines = most < wheellines ? most : wheellines;
  if (lines < 1) lines = 1;
  // A turn the other way forgets what was kept.
  if ((*rest < 0 && delta > 0) || (*rest > 0 && delta < 0)) *rest = 0;
  *rest += delta;
  int n = *rest * lines / WHEEL_DELTA;
  *rest -= n * WHEEL_DELTA / lines;
  return n;
}

// The size counts the closing zero, the result does not: size 5 takes at most 4 characters and
// returns 4.
LRESULT wgettext(const std::string& text, WPARAM size, LPARAM buf) {
  char* out = (char*)buf;
  int cap = (int)size;
  if (!out || cap <= 0) return 0;
  int n = (int)text.size() < cap - 1 ? (int)text.size() : cap - 1;
  memcpy(out, text.data(), n);
  out[n] = 0;
  return n;
}

// The parent handles this before the call returns, and may destroy the control while doing so.
void wnotify(HWND ctl, int code) {
  wnd* w = wget(ctl);
  if (!w || !(w->style & WS_CHILD) || !w->parent) return;
  wsend(w->parent, WM_COMMAND, MAKELONG((WORD)w->id, code), (LPARAM)ctl);
}

extern "C" {

BOOL WINAPI PeekMessageA(LPMSG msg, HWND h, UINT first, UINT last, UINT remove) {
  MSG m;
  bool take = (remove & PM_REMOVE) != 0;
  // Input that came meanwhile counts too: a loop that only peeks is not left without it.
  if (!nextmsg(&m, h, first, last, take)) {
    frontwait(0);
    if (!nextmsg(&m, h, first, last, take)) return FALSE;
  }
  if (msg) *msg = m;
  return TRUE;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND h, UINT first, UINT last) {
  MSG m;
  while (!nextmsg(&m, h, first, last, true)) frontwait(untilnexttimer());
  if (msg) *msg = m;
  return m.message != WM_QUIT;
}

BOOL WINAPI PostMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (h && !wget(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  MSG m;
  memset(&m, 0, sizeof m);
  m.hwnd = h;
  m.message = msg;
  m.wParam = wp;
  m.lParam = lp;
  m.time = GetTickCount();
  ptrget(&m.pt);
  posted.push_back(m);
  return TRUE;
}

VOID WINAPI PostQuitMessage(int code) {
  quitpending = true;
  quitcode = code;
}

LRESULT WINAPI SendMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (!wget(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return wsend(h, msg, wp, lp);
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (!proc) return 0;
  return proc(h, msg, wp, lp);
}

LRESULT WINAPI DispatchMessageA(const MSG* m) {
  if (!m) return 0;
  // lParam carries the callback nextmsg put there; it runs in place of the window procedure, so a
  // timer without a window works too.
  if (m->message == WM_TIMER && m->lParam) {
    ((TIMERPROC)m->lParam)(m->hwnd, WM_TIMER, m->wParam, GetTickCount());
    return 0;
  }
  if (!wget(m->hwnd)) return 0;
  return wsend(m->hwnd, m->message, m->wParam, m->lParam);
}

UINT_PTR WINAPI SetTimer(HWND h, UINT_PTR id, UINT ms, TIMERPROC fn) {
  if (h && !wget(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (ms < 10) ms = 10;
  // A longer time would make the signed difference negative and the timer would seem due at once.
  if (ms > 0x7FFFFFFF) ms = 0x7FFFFFFF;
  for (timer& t : timers)
    if (t.h == h && t.id == id && (h || id)) {
      t.ms = ms;
      t.due = GetTickCount() + ms;
      t.fn = fn;
      // 0 would read as failure, so a window's timer with id 0 answers 1.
      return h ? (id ? id : 1) : id;
    }
  timer t;
  t.h = h;
  t.id = h ? id : nexttimerid++;
  t.ms = ms;
  t.due = GetTickCount() + ms;
  t.fn = fn;
  timers.push_back(t);
  return h ? (id ? id : 1) : t.id;
}

BOOL WINAPI KillTimer(HWND h, UINT_PTR id) {
  for (size_t i = 0; i < timers.size(); i++)
    if (timers[i].h == h && timers[i].id == id) {
      timers.erase(timers.begin() + i);
      // A WM_TIMER of it already in the queue goes too.
      for (size_t j = 0; j < posted.size(); j++)
        if (posted[j].message == WM_TIMER && posted[j].hwnd == h && posted[j].wParam == id)
          posted.erase(posted.begin() + j--);
      return TRUE;
    }
  return FALSE;
}

}  // extern "C"
