/*
 * Writes and reads the system clipboard through Qt, and numbers the program's own formats. Writing
 * goes Open, then the Set calls, then Close: the contents gather in a private QMimeData and reach
 * the clipboard only at Close. Reading is static and looks at the clipboard directly, not at what
 * is being gathered. Both sides find a private format through its MIME type, which is derived from
 * its registered name.
 */
#include "platform/ui/CClipboard.h"

#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <map>
#include <mutex>
#include <string>

namespace
{

constexpr UINT FirstRegisteredFormat = 0xC000;
constexpr auto MimePrefix = "application/x-plankora-";

struct FormatTable
{
    // Guards both maps, which are filled together and never shrink; the next number relies on
    // that.
    std::mutex mutex;
    std::map<CString, UINT> ids;
    std::map<UINT, CString> names;
};

FormatTable& Formats()
{
    static FormatTable table;
    return table;
}

QClipboard* Board()
{
    // A program running without a QGuiApplication has no clipboard; callers get null and report
    // failure or do nothing.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

} // namespace

class CClipboardPrivate
{
public:
    // Set from Open until a successful Close; while it is null, the Set calls do nothing.
    std::unique_ptr<QMimeData> data;
};

UINT RegisterClipboardFormat(LPCTSTR lpszFormat)
{
    const CString name(lpszFormat);
    if (name.IsEmpty())
        return 0;
    FormatTable& table = Formats();
    // Held across the search and the insertion, so two threads registering one name get the same
    // number.
    const std::lock_guard lock(table.mutex);
    // Names compare without case, as the system's registered formats do.
    for (const auto& [known, id] : table.ids)
        if (known.CompareNoCase(name) == 0)
            return id;
    // The first name gets 0xC000, the third 0xC002. A name already known returned above and uses
    // up no number.
    const UINT id = FirstRegisteredFormat + static_cast<UINT>(table.ids.size());
    table.ids.emplace(name, id);
    table.names.emplace(id, name);
    return id;
}

CString GetClipboardFormatName(UINT nFormat)
{
    FormatTable& table = Formats();
    const std::lock_guard lock(table.mutex);
    const auto it = table.names.find(nFormat);
    return it == table.names.end() ? CString() : it->second;
}

CString GetClipboardMimeType(UINT nFormat)
{
    const CString name = GetClipboardFormatName(nFormat);
    if (name.IsEmpty())
        return CString();
    // A MIME type holds no blanks or separators: they become hyphens.
    QString token;
    // "Row Data/2" becomes "Row-Data-2". The 0x80 test is needed because isLetterOrNumber also
    // accepts letters outside ASCII.
    for (const QChar ch : pkui::ToQString(name))
        token +=
            (ch.isLetterOrNumber() && ch.unicode() < 0x80) || ch == QLatin1Char('.') || ch == QLatin1Char('_')
                ? ch
                : QLatin1Char('-');
    return pkui::FromQString(QString::fromLatin1(MimePrefix) + token);
}

CClipboard::CClipboard() : d(std::make_unique<CClipboardPrivate>()) {}

CClipboard::~CClipboard() = default;

BOOL CClipboard::Open()
{
    if (!Board())
        return FALSE;
    // Drops anything gathered since an earlier Open; the system clipboard is not touched yet.
    d->data = std::make_unique<QMimeData>();
    return TRUE;
}

void CClipboard::SetText(const CString& text)
{
    if (d->data)
        d->data->setText(pkui::ToQString(text));
}

namespace
{
// The Unicode text format's bytes: UTF-16 little-endian, up to a terminating zero where there is one.
QString FromUtf16LeBytes(const unsigned char* bytes, size_t count)
{
    std::u16string text;
    text.reserve(count / 2);
    // Bytes 41 00 42 00 00 00 give "AB". Joining single bytes works for any alignment or host byte
    // order, and an odd last byte is ignored.
    for (size_t i = 0; i + 1 < count; i += 2)
    {
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return QString::fromStdU16String(text);
}
} // namespace

void CClipboard::SetData(UINT nFormat, const void* pData, size_t nBytes)
{
    if (!d->data)
        return;
    if (nFormat == CF_UNICODETEXT)
    {
        d->data->setText(FromUtf16LeBytes(static_cast<const unsigned char*>(pData), nBytes));
        return;
    }
    // Both text formats fill the same text entry, so the later call wins.
    if (nFormat == CF_TEXT)
    {
        d->data->setText(QString::fromUtf8(static_cast<const char*>(pData), static_cast<qsizetype>(nBytes)));
        return;
    }
    const CString mime = GetClipboardMimeType(nFormat);
    // Empty for a number that was never registered, such as CF_BITMAP; bitmaps go through
    // SetBitmap instead.
    if (mime.IsEmpty())
        return;
    d->data->setData(pkui::ToQString(mime),
                     QByteArray(static_cast<const char*>(pData), static_cast<qsizetype>(nBytes)));
}

void CClipboard::SetBitmap(CBitmap& bitmap)
{
    if (d->data && bitmap.IsCreated())
        d->data->setImageData(pkui::GetImage(bitmap));
}

BOOL CClipboard::Close()
{
    QClipboard* board = Board();
    if (!board || !d->data)
        return FALSE;
    // The clipboard takes ownership. release() leaves data null, so a second Close fails until the
    // next Open.
    board->setMimeData(d->data.release());
    return TRUE;
}

BOOL CClipboard::IsFormatAvailable(UINT nFormat)
{
    QClipboard* board = Board();
    const QMimeData* data = board ? board->mimeData() : nullptr;
    if (!data)
        return FALSE;
    if (nFormat == CF_UNICODETEXT || nFormat == CF_TEXT)
        return data->hasText();
    if (nFormat == CF_BITMAP)
        return data->hasImage();
    const CString mime = GetClipboardMimeType(nFormat);
    return !mime.IsEmpty() && data->hasFormat(pkui::ToQString(mime));
}

BOOL CClipboard::GetText(CString& text)
{
    QClipboard* board = Board();
    const QMimeData* data = board ? board->mimeData() : nullptr;
    if (!data || !data->hasText())
        return FALSE;
    text = pkui::FromQString(data->text());
    return TRUE;
}

BOOL CClipboard::GetData(UINT nFormat, std::vector<BYTE>& bytes)
{
    QClipboard* board = Board();
    const QMimeData* data = board ? board->mimeData() : nullptr;
    const CString mime = GetClipboardMimeType(nFormat);
    // Standard formats have no registered name and fail here; text is read with GetText. On
    // failure bytes is left as it was.
    if (!data || mime.IsEmpty() || !data->hasFormat(pkui::ToQString(mime)))
        return FALSE;
    const QByteArray raw = data->data(pkui::ToQString(mime));
    bytes.assign(raw.begin(), raw.end());
    return TRUE;
}

void CClipboard::Empty()
{
    // Clears the system clipboard at once; contents being gathered by an open object remain.
    if (QClipboard* board = Board())
        board->clear();
}
