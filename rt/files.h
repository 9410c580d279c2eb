// File and directory services over kernel32: one record per file, failures left as a pending iocode.
// A pending iocode blocks further file operations until iotake or ioguard reads it.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "rt/iocode.h"
#include "text/shortstr.h"

// filevar states; no state is 0, so a record never bound reads as unassigned.
enum : uint32_t { fmclosed = 0xD7B0, fminput = 0xD7B1, fmoutput = 0xD7B2, fminout = 0xD7B3 };

struct filevar {
  HANDLE handle;
  uint32_t state;
  int32_t recsize;
  char name[256];
  unsigned char priv[32];  // bookkeeping the operations do not use; fvbind zeroes it
};

// constinit, as iocode is.
extern thread_local constinit uint16_t attrerr;
extern unsigned char openmode;

void fvbind(filevar& f, const shortstr& name);
void fvopen(filevar& f, int32_t recsize);
void fvread(filevar& f, void* buf, uint16_t count, uint16_t& numread);
int64_t fvsize(filevar& f);  // in records, of 2 GiB and more too
void fvclose(filevar& f);
void fvrename(filevar& f, const shortstr& newname);
void fverase(filevar& f);
void fvgetattr(filevar& f, uint16_t& attr);
void fvsetattr(filevar& f, uint16_t attr);
void dirget(unsigned char drive, shortstr& s, uint32_t max);
void dirset(const shortstr& s);
// The current directory's whole text, as Windows gives it, where dirget's is cut to a short
// string (the empty text when it does not fit MAX_PATH); and the change back to it, which does
// as dirset does: nothing for the empty text or while a code is pending, else 3 for a missing
// folder.
void dirgetfull(char (&path)[MAX_PATH]);
void dirsetfull(const char* path);
uint16_t iotake();
// Stops the program on a pending code, naming the point just after its own call.
__attribute__((noinline)) void ioguard();
