// The host layer's kernel32 subset: files, directories, errors, process start and end.
// Included through windows.h only.
#pragma once

// The count includes the closing NUL, so the longest text that fits such a buffer is 259
// characters.
#define MAX_PATH 260

// One 64-bit count of 100 ns steps since 1601, in two halves: the value is dwHighDateTime * 2^32 +
// dwLowDateTime, so a comparison looks at the high halves first.
typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

typedef struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

// In Win32 the caller sets cb to the size of the struct, and the three handles at the end count
// only when dwFlags has STARTF_USESTDHANDLES.
typedef struct _STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  BYTE* lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
} STARTUPINFOA, *LPSTARTUPINFOA;

// Filled in by a successful CreateProcessA; by the Win32 rules the caller then owns both handles
// and closes each with CloseHandle, which does not end the child.
typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *PPROCESS_INFORMATION, *LPPROCESS_INFORMATION;

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *PWIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

// A call takes one of these five values, not a sum of bits. In Win32 CREATE_NEW fails on a file
// that exists, CREATE_ALWAYS empties it, and OPEN_EXISTING and TRUNCATE_EXISTING fail when there
// is none.
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000

// This failure value is -1, not null, so a test of the handle against null misses it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
// Every bit is set in this value, so compare with it before testing a single bit: otherwise
// FILE_ATTRIBUTE_DIRECTORY seems set for a name that was not found.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
#define FILE_TYPE_CHAR 0x0002
#define FILE_TYPE_PIPE 0x0003

#define STD_INPUT_HANDLE ((DWORD)-10)
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define STD_ERROR_HANDLE ((DWORD)-12)

#define STARTF_USESTDHANDLES 0x00000100
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000
#define WAIT_TIMEOUT 0x00000102
#define WAIT_FAILED 0xFFFFFFFFu
// A child that ends with 259 as its own exit code looks like a running one to GetExitCodeProcess;
// a wait of 0 ms on its handle tells them apart.
#define STILL_ACTIVE 259

#define ERROR_SUCCESS 0
#define NO_ERROR 0
#define ERROR_INVALID_FUNCTION 1
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_DRIVE 15
#define ERROR_NOT_SAME_DEVICE 17
// The normal end of a directory search in Win32: FindNextFileA returns false with this code, while
// another code means that the search failed.
#define ERROR_NO_MORE_FILES 18
#define ERROR_WRITE_PROTECT 19
#define ERROR_NOT_READY 21
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_GEN_FAILURE 31
#define ERROR_SHARING_VIOLATION 32
#define ERROR_HANDLE_EOF 38
#define ERROR_NOT_SUPPORTED 50
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_BROKEN_PIPE 109
#define ERROR_DISK_FULL 112
#define ERROR_CALL_NOT_IMPLEMENTED 120
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_INVALID_NAME 123
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_NEGATIVE_SEEK 131
#define ERROR_DIR_NOT_EMPTY 145
#define ERROR_BAD_PATHNAME 161
#define ERROR_ALREADY_EXISTS 183
#define ERROR_BAD_EXE_FORMAT 193
#define ERROR_ENVVAR_NOT_FOUND 203
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_NO_DATA 232
#define ERROR_DIRECTORY 267

#ifdef __cplusplus
extern "C" {
#endif

HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa,
                          DWORD disposition, DWORD flags, HANDLE tmpl);
// By the Win32 rules a read at the end of a file succeeds with *done 0, so a reading loop must
// test the count as well as the result.
BOOL WINAPI ReadFile(HANDLE h, LPVOID buf, DWORD count, LPDWORD done, LPOVERLAPPED ov);
BOOL WINAPI WriteFile(HANDLE h, LPCVOID buf, DWORD count, LPDWORD done, LPOVERLAPPED ov);
DWORD WINAPI SetFilePointer(HANDLE h, LONG dist, PLONG disthigh, DWORD method);
DWORD WINAPI GetFileType(HANDLE h);
BOOL WINAPI CloseHandle(HANDLE h);
BOOL WINAPI MoveFileA(LPCSTR from, LPCSTR to);
BOOL WINAPI DeleteFileA(LPCSTR name);
DWORD WINAPI GetFileAttributesA(LPCSTR name);
BOOL WINAPI SetFileAttributesA(LPCSTR name, DWORD attr);
BOOL WINAPI CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES sa);
BOOL WINAPI RemoveDirectoryA(LPCSTR name);
HANDLE WINAPI FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA fd);
BOOL WINAPI FindNextFileA(HANDLE h, LPWIN32_FIND_DATAA fd);
// A search handle is closed here, not with CloseHandle.
BOOL WINAPI FindClose(HANDLE h);
DWORD WINAPI GetLogicalDrives(void);
DWORD WINAPI GetTempPathA(DWORD size, LPSTR buf);
DWORD WINAPI GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buf, LPSTR* filepart);
DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buf);
BOOL WINAPI SetCurrentDirectoryA(LPCSTR name);

DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD code);

HANDLE WINAPI GetStdHandle(DWORD which);
// The noreturn attribute lets the compiler drop whatever follows a call, so the function must end
// the process on every path.
__attribute__((noreturn)) void WINAPI ExitProcess(UINT code);
HMODULE WINAPI GetModuleHandleA(LPCSTR name);
DWORD WINAPI GetModuleFileNameA(HMODULE mod, LPSTR buf, DWORD size);
BOOL WINAPI CreateProcessA(LPCSTR app, LPSTR cmdline, LPSECURITY_ATTRIBUTES psa,
                           LPSECURITY_ATTRIBUTES tsa, BOOL inherit, DWORD flags, LPVOID env,
                           LPCSTR cwd, LPSTARTUPINFOA si, LPPROCESS_INFORMATION pi);
DWORD WINAPI WaitForSingleObject(HANDLE h, DWORD ms);
BOOL WINAPI GetExitCodeProcess(HANDLE h, LPDWORD code);
BOOL WINAPI TerminateProcess(HANDLE h, UINT code);
DWORD WINAPI GetCurrentProcessId(void);
void WINAPI Sleep(DWORD ms);
// Milliseconds in 32 bits wrap to 0 after about 49.7 days; the unsigned difference of two readings
// stays right across one wrap.
DWORD WINAPI GetTickCount(void);
DWORD WINAPI GetEnvironmentVariableA(LPCSTR name, LPSTR buf, DWORD size);
BOOL WINAPI SetEnvironmentVariableA(LPCSTR name, LPCSTR value);
UINT WINAPI GetACP(void);
LPSTR WINAPI GetCommandLineA(void);

#ifdef __cplusplus
}
#endif
