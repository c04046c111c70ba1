#pragma once

#include "platform/core/CString.h"

#include <string_view>
#include <vector>

// The text of an import file's bytes: UTF-8 or UTF-16 (either byte order) by their byte-order mark,
// UTF-16 without one when its zero bytes say so, UTF-8 when the bytes are well-formed UTF-8, else
// Windows-1252, as older programs save.
CString DecodeImportText(std::string_view bytes);

// The lines of a text: CR LF and LF each end a line, and a lone CR does too, but the empty piece
// between two lone CRs is no line; the empty line after a final line end is not a line; a zero
// character ends the text.
std::vector<CString> SplitTextLines(const CString& text);
