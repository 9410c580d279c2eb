// Code page 1250, the one code page of the layer's A texts: its bytes and the characters they
// stand for, shared by the file names, the list box's comparison and the terminal.
#pragma once
#include <stdint.h>

uint32_t cpuni(unsigned char c);  // the character a CP1250 byte stands for (0 for none)
int cpbyte(uint32_t u);           // the CP1250 byte of a character, -1 when CP1250 lacks it
int utf8put(uint32_t u, char* out);  // UTF-8 bytes of a character (1 to 4), no NUL
