#pragma once

#include "platform/core/CString.h"

class IDeviceDriver;

namespace Printing
{
// Fits a cell's text into a column width: words go on while they fit, a word longer than a whole
// line is broken inside, and every line takes at least one character, so that any text and any
// width (zero included) end.
class WordWrapper
{
public:
    struct Result
    {
        CString text; // lines ended by "\n", the last one without
        int lines = 1;
        int height = 0;
    };

    WordWrapper(IDeviceDriver& driver, int fontId) : m_driver(driver), m_font(fontId) {}
    Result Wrap(const CString& text, int width);

private:
    int Width(const CString& text);

    IDeviceDriver& m_driver;
    int m_font;
};
} // namespace Printing
