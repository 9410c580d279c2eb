// Code page 1250, the one code page of the layer's A texts: its bytes and their characters
// (codepage.cpp); UTF-8, and the one Windows name of every host name (utf8names.cpp). Shared by
// the kernel side, the text layout and the terminal.
#pragma once
#include <stdint.h>

uint32_t cpuni(unsigned char c);  // the character a CP1250 byte stands for (0 for none)
int cpbyte(uint32_t u);           // the CP1250 byte of a character, -1 when CP1250 lacks it
char cpchar(uint32_t u);          // the same, '?' where CP1250 lacks it, as Windows converts texts
// The case of a CP1250 letter, as Windows maps it in names and in the Polish locale's texts;
// any other byte stays as it is.
unsigned char cplower(unsigned char c);
unsigned char cpupper(unsigned char c);
int utf8put(uint32_t u, char* out);  // UTF-8 bytes of a character (1 to 4), no NUL
// The character that well-formed UTF-8 at s (n bytes there) spells and the bytes it takes; 0
// when the first byte begins no such character (overlong forms, surrogates and code points past
// U+10FFFF included).
int utf8get(const unsigned char* s, int n, uint32_t* u);
// The bytes of the UTF-8 form at s (n bytes there) by its shape alone, for a reader that drops
// what utf8get refuses: a first byte of 0xC0-0xF7 and the continuation bytes its length asks
// for, up to the first byte that continues none; 1 for a byte that begins no form. *cut: the
// end of s came before the form's end.
int utf8span(const unsigned char* s, int n, bool* cut);

// A host name whose Windows form could not be its own characters (a character CP1250 lacks, a byte
// that is not UTF-8, a character Windows refuses in names, a last dot or blank, or a name that
// reads as a folder or drive entry of a listing, [x]) is escaped: it begins with the mark, its
// safe characters stand as their CP1250 bytes, every other piece is one of three escapes with
// upper-case hex digits. The four bytes are among the five CP1250 leaves unused, so no ordinary
// name holds them.
enum : unsigned char {
  cpmark = 0x81,    // first byte of an escaped name
  cpescraw = 0x83,  // + 2 hex digits: a byte that is not part of well-formed UTF-8
  cpescbmp = 0x88,  // + 4 hex digits: a character up to U+FFFF
  cpescbig = 0x90,  // + 6 hex digits: a character past U+FFFF
};
// The longest Windows form of a 255-byte host name (each byte a five-byte escape), with the mark.
enum { cpnamemax = 1 + 5 * 255 };

// Whether a CP1250 byte may stand for itself inside a name: a character, valid in Windows names.
bool cpsafe(unsigned char c);
// One piece of a Windows name or text: the bytes it takes (1 for a plain byte) and what it stands
// for. An escape must be whole, with upper-case digits; else its first byte is a plain byte.
enum { piecebyte, piecemark, pieceraw, piecechar };
struct cppiece {
  int kind;
  int len;
  uint32_t value;  // piecebyte: the byte; pieceraw: the host byte; piecechar: the character
};
cppiece cpread(const unsigned char* s, int n);
// The one Windows name of a host name (n bytes, no '/' or NUL; "." and ".." stay): its length,
// or -1 when it does not fit cap bytes with its NUL.
int cpwinname(const char* host, int n, char* win, int cap);
// The host name a Windows name (n bytes, after Windows' own trimming) stands for: its length, or
// -1 when it stands for none (an escape that is not exactly the one cpwinname makes, a byte
// CP1250 leaves unused, a control character) or it does not fit. An ordinary name comes back as
// its characters even when cpwinname would escape that host name ([x]): what it means on Windows.
int cphostname(const char* win, int n, char* host, int cap);
