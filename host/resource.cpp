// Resources of the program: found in the compiled .res bytes that res/ embeds (trelres), the
// same resource the Windows build links, by type, name and language.
#include "host/userpriv.h"
#include <string.h>

// From trelres; host/resnone.cpp has the empty default for a program linked without it.
extern const unsigned char hostresdata[];
extern const unsigned int hostressize;

namespace {

struct found {
  const BYTE* data;
  DWORD size;
};
found table[64];
int nfound;

// A name in a .res header: 0xFFFF and an ordinal, or a NUL-ended UTF-16 string.
const BYTE* readname(const BYTE* p, WORD* ord, std::string* s) {
  WORD w;
  memcpy(&w, p, 2);
  s->clear();
  if (w == 0xFFFF) {
    memcpy(ord, p + 2, 2);
    return p + 4;
  }
  *ord = 0;
  for (;;) {
    memcpy(&w, p, 2);
    p += 2;
    if (!w) break;
    char c;
    ucs2cp1250(w, &c);
    s->push_back((char)plupper((BYTE)c));
  }
  return p;
}

bool same(LPCSTR want, WORD ord, const std::string& s) {
  if (IS_INTRESOURCE(want)) return ord && ord == (WORD)(UINT_PTR)want;
  if (want[0] == '#') return ord && ord == (WORD)atoi(want + 1);
  if (ord) return false;
  size_t n = strlen(want);
  if (n != s.size()) return false;
  for (size_t i = 0; i < n; i++)
    if (plupper((BYTE)want[i]) != (BYTE)s[i]) return false;
  return true;
}

}  // namespace

const void* resfind(LPCSTR type, LPCSTR name, DWORD* size) {
  if (!hostressize || !name) return 0;
  const BYTE* p = hostresdata;
  const BYTE* end = hostresdata + hostressize;
  const void* best = 0;
  while (p + 8 <= end) {
    DWORD datasize, headersize;
    memcpy(&datasize, p, 4);
    memcpy(&headersize, p + 4, 4);
    if (headersize < 8 || p + headersize + datasize > end) break;
    WORD tord, nord, lang;
    std::string tname, nname;
    const BYTE* q = readname(p + 8, &tord, &tname);
    q = readname(q, &nord, &nname);
    while ((q - hostresdata) & 3) q++;
    memcpy(&lang, q + 6, 2);
    const BYTE* data = p + headersize;
    if (datasize && same(type, tord, tname) && same(name, nord, nname)) {
      // Polish first, as the program's own language; any other will do.
      if (!best || lang == 0x415) {
        best = data;
        *size = datasize;
      }
    }
    p = data + datasize;
    while ((p - hostresdata) & 3) p++;
  }
  return best;
}

extern "C" {

HRSRC WINAPI FindResourceExA(HMODULE, LPCSTR type, LPCSTR name, WORD) {
  DWORD size = 0;
  const void* d = resfind(type, name, &size);
  if (!d) {
    SetLastError(1814);  // ERROR_RESOURCE_NAME_NOT_FOUND
    return 0;
  }
  for (int i = 0; i < nfound; i++)
    if (table[i].data == d) return (HRSRC)(UINT_PTR)(0x100 + i);
  if (nfound == 64) return 0;
  table[nfound].data = (const BYTE*)d;
  table[nfound].size = size;
  return (HRSRC)(UINT_PTR)(0x100 + nfound++);
}

HRSRC WINAPI FindResourceA(HMODULE mod, LPCSTR name, LPCSTR type) { return FindResourceExA(mod, type, name, 0); }

static found* entry(HRSRC r) {
  UINT_PTR i = (UINT_PTR)r;
  if (i < 0x100 || i >= 0x100 + (UINT_PTR)nfound) return 0;
  return &table[i - 0x100];
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC r) {
  found* f = entry(r);
  return f ? (HGLOBAL)f->data : 0;
}

LPVOID WINAPI LockResource(HGLOBAL g) { return g; }

DWORD WINAPI SizeofResource(HMODULE, HRSRC r) {
  found* f = entry(r);
  return f ? f->size : 0;
}

}  // extern "C"
