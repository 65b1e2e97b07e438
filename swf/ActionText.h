#pragma once
// Helpers shared by the action sources: strings in action bodies and the
// argument text of dumps.

#include <string>
#include <string_view>

#include "swf/BitsEngine.h"

namespace marvique {

// The text in double quotes with quotes, backslashes and control characters
// escaped; bytes that are not valid UTF-8 appear as \xNN.
std::string QuoteActionText(std::string_view text);

// Writes a zero-terminated string field (converted from the system code page
// to UTF-8 with `utf8`); raises ESWFError for a text holding a zero byte, which
// would end the field early.
void WriteActionString(TBitsEngine& be, std::string_view text, const char* what, bool utf8);

}  // namespace marvique
