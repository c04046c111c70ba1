#include "import/ui/ClipboardBitmap.h"

#include "platform/ui/CClipboard.h"

#include <utility>
#include <vector>

namespace
{
// Registered formats are numbered in order from here, as the system numbers them.
constexpr UINT FirstRegisteredFormat = 0xC000;

struct KeptContents
{
    bool hasText = false;
    CString text;
    std::vector<std::pair<UINT, std::vector<BYTE>>> formats;
};

// New clipboard contents replace all of the old, so what is to stay is read first.
KeptContents ReadContents()
{
    KeptContents kept;
    kept.hasText = CClipboard::IsFormatAvailable(CF_UNICODETEXT) && CClipboard::GetText(kept.text);
    for (UINT format = FirstRegisteredFormat; !GetClipboardFormatName(format).IsEmpty(); ++format)
    {
        std::vector<BYTE> data;
        if (CClipboard::IsFormatAvailable(format) && CClipboard::GetData(format, data))
            kept.formats.emplace_back(format, std::move(data));
    }
    return kept;
}
} // namespace

namespace CClipboardParser
{
bool PutBitmap(CBitmap& bitmap, bool emptyFirst)
{
    const KeptContents kept = emptyFirst ? KeptContents() : ReadContents();
    CClipboard clipboard;
    if (!clipboard.Open())
        return false;
    if (kept.hasText)
        clipboard.SetText(kept.text);
    for (const auto& [format, data] : kept.formats)
        clipboard.SetData(format, data.data(), data.size());
    clipboard.SetBitmap(bitmap);
    return clipboard.Close() != FALSE;
}
} // namespace CClipboardParser
