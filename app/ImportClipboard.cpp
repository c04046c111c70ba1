/*
 * Reads and writes the system clipboard for the imports, as Unicode text and as formats known by
 * name. Each call registers the name it is given; Windows returns the same id for the same name,
 * so no id has to be kept between calls.
 */
#include "app/ImportClipboard.h"

#include "platform/ui/CClipboard.h"

IImportClipboard::TextRead ImportClipboard::ReadUnicodeText(CString& text)
{
    if (!CClipboard::IsFormatAvailable(CF_UNICODETEXT) || !CClipboard::GetText(text))
        return TextRead::NoText;
    return TextRead::Text;
}

bool ImportClipboard::ReadFormat(const CString& formatName, std::vector<uint8_t>& data)
{
    const UINT format = RegisterClipboardFormat(formatName);
    std::vector<BYTE> bytes;
    // On failure the caller's data is left as it was; it is replaced only after a successful read.
    if (!CClipboard::IsFormatAvailable(format) || !CClipboard::GetData(format, bytes))
        return false;
    data.assign(bytes.begin(), bytes.end());
    return true;
}

bool ImportClipboard::HasFormat(const CString& formatName)
{
    return CClipboard::IsFormatAvailable(RegisterClipboardFormat(formatName)) != FALSE;
}

bool ImportClipboard::Place(const CString& text, const CString& formatName, const std::vector<uint8_t>& data)
{
    CClipboard clipboard;
    if (!clipboard.Open())
        return false;
    clipboard.SetText(text);
    // An empty format name places the text alone, and data is then ignored.
    if (!formatName.IsEmpty())
        clipboard.SetData(RegisterClipboardFormat(formatName), data.data(), data.size());
    return clipboard.Close() != FALSE;
}
