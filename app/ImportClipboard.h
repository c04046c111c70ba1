#pragma once

#include "import/IImportClipboard.h"

// The system clipboard as the imports read it: its Unicode text and the program's own formats.
class ImportClipboard : public IImportClipboard
{
public:
    TextRead ReadUnicodeText(CString& text) override;
    bool ReadFormat(const CString& formatName, std::vector<uint8_t>& data) override;
    bool HasFormat(const CString& formatName) override;
    bool Place(const CString& text, const CString& formatName, const std::vector<uint8_t>& data) override;
};
