// The host layer's base Win32 types: integers, texts, handles, rectangles and points, and the
// macros that take words apart. Declarations only: nothing here has code behind it.
#pragma once
#include <stdint.h>
#include <stddef.h>

#define WINAPI
#define CALLBACK

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef char CHAR;
typedef short SHORT;
typedef uint16_t WCHAR;
typedef void VOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;

// Handles are small numbers that fit 32 bits, carried in pointer types as on Windows.
typedef void* HANDLE;
#define TREL_HANDLE(name) \
  struct name##__ {       \
    int unused;           \
  };                      \
  typedef struct name##__* name
TREL_HANDLE(HWND);
TREL_HANDLE(HINSTANCE);
TREL_HANDLE(HICON);
TREL_HANDLE(HBRUSH);
TREL_HANDLE(HMENU);
TREL_HANDLE(HRSRC);
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
typedef void* HGDIOBJ;
typedef HANDLE HGLOBAL;

#define MAX_PATH 260

#define TRUE 1
#define FALSE 0
#ifndef NULL
#define NULL 0
#endif

#define MAKELONG(a, b) \
  ((LONG)(((WORD)((DWORD_PTR)(a)&0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b)&0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l)&0xffff))
#define HIWORD(l) ((WORD)((DWORD_PTR)(l) >> 16))
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

typedef struct tagRECT {
  LONG left, top, right, bottom;
} RECT, *LPRECT;
typedef struct tagPOINT {
  LONG x, y;
} POINT, *LPPOINT;
