// Windows-1251 for the greeting texts: one byte is one character. The text painter
// decodes; the greeting text reader encodes. Bytes with no character (0x98 only) decode
// to 0, which draws nothing; characters with no byte encode to -1.
#pragma once

char32_t decodeWindows1251(unsigned char byte);

// The byte 0 .. 255 for a Unicode character, or -1 when Windows-1251 has none.
int encodeWindows1251(char32_t ch);
