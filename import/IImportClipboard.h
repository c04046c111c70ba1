#pragma once

#include "platform/core/CString.h"

#include <cstdint>
#include <vector>

// The system clipboard as the import sees it; the window side fills it in, tests fake it.
class IImportClipboard
{
public:
    enum class TextRead
    {
        Text,
        NoText,
        // Another program holds the clipboard open.
        Busy
    };

    virtual ~IImportClipboard() = default;
    virtual TextRead ReadUnicodeText(CString& text) = 0;
    // The data of one of the program's registered formats; false when it is not there.
    virtual bool ReadFormat(const CString& formatName, std::vector<uint8_t>& data) = 0;
    virtual bool HasFormat(const CString& formatName) = 0;
    // Empties the clipboard and puts the text and, when a format is named, its data; false when
    // the clipboard could not be opened (nothing placed).
    virtual bool Place(const CString& text, const CString& formatName, const std::vector<uint8_t>& data) = 0;
};
