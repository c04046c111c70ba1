/*
 * Turns clipboard text or a text file into the lines an import works on, and remembers the format
 * last used for either origin. Read drops the earlier lines first, so after a failure IsEmpty
 * answers true, while a success replaces them with the split text. The clipboard source reports
 * failures to the session log, the file source with a message box.
 */
#include "import/RawImportSource.h"

#include "foundation/ResourceText.h"
#include "foundation/SessionLog.h"
#include "import/IImportClipboard.h"
#include "import/ImportPrefs.h"
#include "import/ImportTextDecoding.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"

#include <fstream>
#include <iterator>
#include <string>

namespace
{
constexpr int ErrorLevel = 3;
} // namespace

bool RawImportSource::HasRecentFormat() const
{
    // An empty name makes the clipboard source fall back to its preference, so both kinds answer
    // from what is stored.
    return !GetRecentFormatName(CString()).IsEmpty();
}

bool ClipboardImportSource::Read()
{
    m_lines.clear();
    CString text;
    switch (m_clipboard.ReadUnicodeText(text))
    {
    case IImportClipboard::TextRead::Busy:
        SessionLog::Instance().Log(ErrorLevel, L"Failed to open Clipboard: another program holds it open.");
        return false;
    case IImportClipboard::TextRead::NoText:
        SessionLog::Instance().Log(ErrorLevel, L"Failed to open Clipboard.");
        return false;
    case IImportClipboard::TextRead::Text:
        break;
    }
    m_lines = SplitTextLines(text);
    return true;
}

CString ClipboardImportSource::GetDescription() const
{
    return GetResourceText(ImportSourceText::Clipboard);
}

CString ClipboardImportSource::GetRecentFormatName(const CString& name) const
{
    return name.IsEmpty() ? ImportPrefs::GetString(PrefId::ImportMRUCBFilter) : name;
}

void ClipboardImportSource::SetRecentFormatName(const CString& name)
{
    ImportPrefs::SetString(PrefId::ImportMRUCBFilter, name);
}

bool TextFileImportSource::Read()
{
    m_lines.clear();
    // Binary mode hands the decoder the bytes as stored, without newline translation.
    std::ifstream file(ToUtf8(m_path), std::ios::binary);
    std::string bytes;
    if (file)
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit but not the end bit, so it is reported here; an empty file
    // opens well and goes on with no bytes.
    if (!file && !file.eof())
    {
        AfxMessageBox(GetResourceText(ImportSourceText::FileUnreadable), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_lines = SplitTextLines(DecodeImportText(bytes));
    return true;
}

CString TextFileImportSource::GetRecentFormatName(const CString& /*name*/) const
{
    return ImportPrefs::GetString(PrefId::ImportMRUTextFilter);
}

void TextFileImportSource::SetRecentFormatName(const CString& name)
{
    ImportPrefs::SetString(PrefId::ImportMRUTextFilter, name);
}
