#pragma once

#include <string>
#include <string_view>

namespace calc {

// The encodings in which a text file of the program may come back: written by the program in
// UTF-8, saved again by a text editor in UTF-16, or by a spreadsheet in the Windows code page
// of Russian.

// Whether the bytes are UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view bytes);

// The text as UTF-8, for a file that the program wrote in UTF-8: a UTF-8 byte-order mark
// dropped, a UTF-16 one (little- or big-endian) read as UTF-16, with a code unit that makes no
// character as U+FFFD; anything else as it is, so that the reader finds what is not UTF-8.
std::string FileTextAsUtf8(std::string_view bytes);

// The same for a file a spreadsheet may have written: also a text that is not UTF-8 is read
// as Windows-1251, as spreadsheets set up for Russian save CSV.
std::string ForeignTextAsUtf8(std::string_view bytes);

}  // namespace calc
