// Resources of the program: found in the compiled .res bytes that res/ embeds (trelres), the
// same resource the Windows build links, by type, name and language.
#include "host/user32/user.h"
#include "host/kernel32/codepage.h"
#include <string.h>

// From trelres; host/user32/resnone.cpp has the empty default for a program linked without it.
extern const unsigned char hostresdata[];
extern const unsigned int hostressize;

namespace {

// The resources found so far, each with its handle: firstres and its place here.
enum { maxfound = 64, firstres = 0x100 };
struct found {
  const BYTE* data;
  DWORD size;
};
found table[maxfound];
int nfound;

// What follows the names in a .res header: data version, memory flags, language, version and
// characteristics; the language is at 6.
enum { fixedhead = 16, langat = 6 };
const WORD polish = 0x415;  // the language of Poland

// A name in a .res header at *at, inside its headsize bytes: 0xFFFF and an ordinal, or a
// NUL-ended UTF-16 string. False when it runs past the header.
bool readname(const BYTE* head, DWORD headsize, DWORD* at, WORD* ord, std::string* s) {
  s->clear();
  *ord = 0;
  WORD w;
  if (headsize - *at < 2) return false;
  memcpy(&w, head + *at, 2);
  if (w == 0xFFFF) {
    if (headsize - *at < 4) return false;
    memcpy(ord, head + *at + 2, 2);
    *at += 4;
    return true;
  }
  for (;;) {
    if (headsize - *at < 2) return false;
    memcpy(&w, head + *at, 2);
    *at += 2;
    if (!w) return true;
    s->push_back((char)cpupper((BYTE)cpchar(w)));
  }
}

bool same(LPCSTR want, WORD ord, const std::string& s) {
  if (IS_INTRESOURCE(want)) return ord && ord == (WORD)(UINT_PTR)want;
  if (want[0] == '#') return ord && ord == (WORD)atoi(want + 1);
  if (ord) return false;
  size_t n = strlen(want);
  if (n != s.size()) return false;
  for (size_t i = 0; i < n; i++)
    if (cpupper((BYTE)want[i]) != (BYTE)s[i]) return false;
  return true;
}

}  // namespace

// Walks the entries by offsets that never leave the file: an entry whose sizes or names run past
// it ends the walk, as nothing after it can be found.
const void* resfind(LPCSTR type, LPCSTR name, DWORD* size) {
  if (!hostressize || !name) return 0;
  const void* best = 0;
  DWORD at = 0;
  while (hostressize - at >= 8) {
    const BYTE* head = hostresdata + at;
    DWORD left = hostressize - at, datasize, headersize;
    memcpy(&datasize, head, 4);
    memcpy(&headersize, head + 4, 4);
    if (headersize < 8 || headersize > left || datasize > left - headersize) break;
    WORD tord, nord, lang;
    std::string tname, nname;
    DWORD q = 8;
    if (!readname(head, headersize, &q, &tord, &tname) ||
        !readname(head, headersize, &q, &nord, &nname))
      break;
    q = (q + 3) & ~3u;
    if (q > headersize || headersize - q < fixedhead) break;
    memcpy(&lang, head + q + langat, 2);
    if (datasize && same(type, tord, tname) && same(name, nord, nname)) {
      // Polish first, as the program's own language; any other will do.
      if (!best || lang == polish) {
        best = head + headersize;
        *size = datasize;
      }
    }
    DWORD next = (headersize + datasize + 3) & ~3u;
    if (next < headersize || next >= left) break;
    at += next;
  }
  return best;
}

extern "C" {

HRSRC WINAPI FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
  DWORD size = 0;
  const void* d = resfind(type, name, &size);
  if (!d) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  for (int i = 0; i < nfound; i++)
    if (table[i].data == d) return (HRSRC)(UINT_PTR)(firstres + i);
  if (nfound == maxfound) return 0;
  table[nfound].data = (const BYTE*)d;
  table[nfound].size = size;
  return (HRSRC)(UINT_PTR)(firstres + nfound++);
}

static found* entry(HRSRC r) {
  UINT_PTR i = (UINT_PTR)r;
  if (i < firstres || i >= firstres + (UINT_PTR)nfound) return 0;
  return &table[i - firstres];
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC r) {
  found* f = entry(r);
  return f ? (HGLOBAL)f->data : 0;
}

LPVOID WINAPI LockResource(HGLOBAL res) { return res; }

DWORD WINAPI SizeofResource(HMODULE, HRSRC r) {
  found* f = entry(r);
  return f ? f->size : 0;
}

}  // extern "C"
