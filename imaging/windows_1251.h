// Windows-1251 decoding for the greeting texts: one byte is one character. Used by the
// text painter. Bytes with no character (0x98 only) decode to 0, which draws nothing.
#pragma once

char32_t decodeWindows1251(unsigned char byte);
