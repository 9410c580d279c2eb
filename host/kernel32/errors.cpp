// The host layer's last-error slot and the host failure reasons as Windows error numbers.
// One mapping for the whole layer, so the same failure gives the same number everywhere.
#include "host/kernel32/hostwin.h"
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

static thread_local DWORD lasterror;

DWORD WINAPI GetLastError(void) { return lasterror; }
void WINAPI SetLastError(DWORD code) { lasterror = code; }

BOOL fail(DWORD code) {
  lasterror = code;
  return FALSE;
}

DWORD errwin(int e) {
  switch (e) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return ERROR_NOT_READY;
    // A read the device fails (/proc/self/mem) reads so under Wine.
    case EIO: return ERROR_NOT_READY;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN: return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EPIPE: return ERROR_NO_DATA;
    case ESPIPE: return ERROR_INVALID_FUNCTION;
    case ENOSYS:
    case EOPNOTSUPP: return ERROR_NOT_SUPPORTED;
    default: return ERROR_GEN_FAILURE;
  }
}

// Windows tells a missing name in an existing folder (2) from a missing folder on the way (3).
DWORD patherr(int e, const char* host) {
  if (e != ENOENT) return errwin(e);
  char parent[4096];
  size_t n = strlen(host);
  if (n >= sizeof parent) return ERROR_PATH_NOT_FOUND;
  memcpy(parent, host, n + 1);
  while (n > 1 && parent[n - 1] == '/') parent[--n] = 0;
  char* slash = strrchr(parent, '/');
  if (!slash) return ERROR_FILE_NOT_FOUND;
  if (slash == parent)
    slash[1] = 0;
  else
    *slash = 0;
  struct stat st;
  if (stat(parent, &st) == 0 && S_ISDIR(st.st_mode)) return ERROR_FILE_NOT_FOUND;
  return ERROR_PATH_NOT_FOUND;
}

BOOL failpath(int e, const char* host) { return fail(patherr(e, host)); }
