// The host layer's kernel32 subset: files, directory entries, folders, errors, process start and
// end, and the small services; each part names the file of host/kernel32 that implements it.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// ---- host/kernel32/errors.cpp: the thread's last error ----

DWORD WINAPI GetLastError(void);
// Where a call's return value can be either a result or a failure, setting 0 beforehand lets
// GetLastError tell which it was.
void WINAPI SetLastError(DWORD code);

// ---- host/kernel32/fileio.cpp: open, read, write, seek, a file's kind and times, closing ----

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// In Win32 Offset and OffsetHigh together give the 64-bit file position at which a transfer
// starts.
typedef struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

// Access bits can be joined: reading and writing together is GENERIC_READ | GENERIC_WRITE,
// 0xC0000000.
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
// The low half of a real position can be this same number, so in Win32 it means failure only if
// GetLastError is not NO_ERROR.
#define INVALID_SET_FILE_POINTER ((DWORD)-1)

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
#define FILE_TYPE_CHAR 0x0002
#define FILE_TYPE_PIPE 0x0003

// Two views of the same eight bytes. With LowPart first they agree on a little-endian machine:
// QuadPart 0x100000002 reads as HighPart 1 and LowPart 2. The sign is in HighPart.
typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  int64_t QuadPart;
} LARGE_INTEGER;

// A file's times (100 ns since 1601) and attribute bits; the one class of information asked.
typedef enum _FILE_INFO_BY_HANDLE_CLASS { FileBasicInfo = 0 } FILE_INFO_BY_HANDLE_CLASS;
typedef struct _FILE_BASIC_INFO {
  LARGE_INTEGER CreationTime;
  LARGE_INTEGER LastAccessTime;
  LARGE_INTEGER LastWriteTime;
  LARGE_INTEGER ChangeTime;
  DWORD FileAttributes;
} FILE_BASIC_INFO;

HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa,
                          DWORD disposition, DWORD flags, HANDLE tmpl);
BOOL WINAPI ReadFile(HANDLE h, LPVOID buf, DWORD count, LPDWORD done, LPOVERLAPPED ov);
BOOL WINAPI WriteFile(HANDLE h, LPCVOID buf, DWORD count, LPDWORD done, LPOVERLAPPED ov);
DWORD WINAPI SetFilePointer(HANDLE h, LONG dist, PLONG disthigh, DWORD method);
DWORD WINAPI GetFileType(HANDLE h);
// The type of info is lost in a void pointer, so the compiler cannot check it: for FileBasicInfo
// the caller passes a FILE_BASIC_INFO and its sizeof as size.
BOOL WINAPI GetFileInformationByHandleEx(HANDLE h, FILE_INFO_BY_HANDLE_CLASS cls, LPVOID info,
                                         DWORD size);
BOOL WINAPI CloseHandle(HANDLE h);

// ---- host/kernel32/entries.cpp: rename, delete and the attribute bits of an entry ----

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
// Says that no other attribute is set, so it has a meaning only when used alone.
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

BOOL WINAPI MoveFileA(LPCSTR from, LPCSTR to);
#define MOVEFILE_REPLACE_EXISTING 0x00000001
BOOL WINAPI MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
BOOL WINAPI DeleteFileA(LPCSTR name);
DWORD WINAPI GetFileAttributesA(LPCSTR name);
BOOL WINAPI SetFileAttributesA(LPCSTR name, DWORD attr);

// ---- host/kernel32/dirs.cpp: the current directory, folders, the directory search, drives,
// the temporary folder and full path names ----

typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME;

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  // The high half comes first here, unlike in FILETIME, so the pair cannot be read as one number
  // on a little-endian machine. The size is nFileSizeHigh * 2^32 + nFileSizeLow: 1 and 5 make
  // 4294967301.
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  // The entry's name alone, without its folder; a caller puts the folder of the search pattern
  // before it to open the file.
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buf);
BOOL WINAPI SetCurrentDirectoryA(LPCSTR name);
BOOL WINAPI CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES sa);
BOOL WINAPI RemoveDirectoryA(LPCSTR name);
HANDLE WINAPI FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA fd);
BOOL WINAPI FindNextFileA(HANDLE h, LPWIN32_FIND_DATAA fd);
BOOL WINAPI FindClose(HANDLE h);
DWORD WINAPI GetLogicalDrives(void);
DWORD WINAPI GetTempPathA(DWORD size, LPSTR buf);
DWORD WINAPI GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buf, LPSTR* filepart);

// ---- host/kernel32/process.cpp: standard handles, the end ----

#define STD_INPUT_HANDLE ((DWORD)-10)
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define STD_ERROR_HANDLE ((DWORD)-12)

HANDLE WINAPI GetStdHandle(DWORD which);
__attribute__((noreturn)) void WINAPI ExitProcess(UINT code);

// ---- host/kernel32/services.cpp: the module, the process id, time, the environment, the code
// page and the command line ----

#define INFINITE 0xFFFFFFFFu

HMODULE WINAPI GetModuleHandleA(LPCSTR name);
DWORD WINAPI GetModuleFileNameA(HMODULE mod, LPSTR buf, DWORD size);
DWORD WINAPI GetCurrentProcessId(void);
void WINAPI Sleep(DWORD ms);
DWORD WINAPI GetTickCount(void);
DWORD WINAPI GetEnvironmentVariableA(LPCSTR name, LPSTR buf, DWORD size);
// In Win32 a null value removes the variable.
BOOL WINAPI SetEnvironmentVariableA(LPCSTR name, LPCSTR value);
UINT WINAPI GetACP(void);
LPSTR WINAPI GetCommandLineA(void);

#ifdef __cplusplus
}
#endif
