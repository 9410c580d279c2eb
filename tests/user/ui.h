// Test fixtures over user32 alone: a main window of a test class that records what reaches it,
// keys and clicks through SendInput, and a pump that waits for a state with a generous limit.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

// The main window of a test, visible and active; child controls are made on it.
struct mainwin {
  HWND w;
  mainwin();
  ~mainwin();
};

// What the main window's procedure saw, in order: "setfocus", "killfocus", "activate 1",
// "enable 0", "vkeytoitem 40", "command 1 2" (id, code), "wheel -120" (delta)...
extern std::vector<std::string> seen;
// The answer the main window gives to WM_VKEYTOITEM.
extern LRESULT vkeyanswer;

HWND child(const char* cls, DWORD style, int x, int y, int w, int h, HWND parent, int id = 0);
// Dispatches messages until cond() holds or 20 s pass; returns cond().
bool pumpuntil(const std::function<bool()>& cond, DWORD limit = 20000);
// Dispatches what is queued now and what arrives within ms.
void pumpfor(DWORD ms);
void keydown(WORD vk);
void keyup(WORD vk);
void press(WORD vk);                // down and up
void presswith(WORD mod, WORD vk);  // mod down, vk down and up, mod up
// Presses vk (with mod held when not 0) and dispatches until the last key-up has been taken
// from the queue: the keys have been handled when it returns true.
bool presswait(WORD vk, WORD mod = 0);
void typekeys(const char* letters);            // lower-case letters, digits, '.', '[', '-'
void click(HWND w, int x, int y, int clicks);  // at client coordinates of w
// Moves the pointer to client coordinates of w, turns the wheel by delta (negative: towards
// the user) and dispatches until a WM_MOUSEWHEEL has been taken from the queue.
bool wheelat(HWND w, int x, int y, int delta);
// The rows a multi-line edit shows: its formatting rectangle over the height of a row, measured
// while its first two rows are in view; 0 when it cannot be measured.
int rowsinview(HWND e);
std::string textof(HWND w);
std::string items(HWND lb);  // the list's texts joined by '|'
// The view pane: the edit with the pane's styles and size on a main window, with the focus.
struct pane {
  mainwin m;
  HWND e;
  pane() {
    e = child("edit", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 0, 200, 600, 200, m.w);
    SetFocus(e);
  }
  void show(const std::string& text) { SetWindowTextA(e, text.c_str()); }
  int rows() { return (int)SendMessageA(e, EM_GETLINECOUNT, 0, 0); }
  // The index of a row's first character; a negative row counts from the last (-1).
  int start(int row) { return (int)SendMessageA(e, EM_LINEINDEX, row < 0 ? rows() + row : row, 0); }
  int rowof(int pos) { return (int)SendMessageA(e, EM_LINEFROMCHAR, pos, 0); }
  int length(int pos) { return (int)SendMessageA(e, EM_LINELENGTH, pos, 0); }
  int first() { return (int)SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0); }
  int caret() {
    DWORD a = 0, b = 0;
    SendMessageA(e, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
    return a == b ? (int)b : -1;  // a selection is never what a caret key should leave
  }
  void put(int pos) { SendMessageA(e, EM_SETSEL, pos, pos); }
};

// Runs fn from a thread timer as soon as a modal box or dialog owned by the main window is up
// and active; fn gets its window.
void whenmodal(const std::function<void(HWND)>& fn);
