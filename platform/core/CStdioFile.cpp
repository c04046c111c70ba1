/*
 * Puts a read buffer and a write buffer over CFile and turns bytes into characters and back. Open
 * picks the encoding and deals with the byte-order mark; after that the string readers take bytes
 * from m_readBuffer, while WriteString encodes its text and hands it to Write. The two buffers
 * never hold live data together: writing first drops the unread bytes and seeks back over them,
 * and filling the read buffer first flushes pending writes. The base file position therefore often
 * differs from the position callers see, and code that calls CFile directly must bring the two
 * together first.
 */
#include "platform/core/CStdioFile.h"

#include "platform/core/CException.h"
#include "platform/core/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace
{
// Serves as the size of one read, the level at which pending writes go out, and the smallest
// remainder that Read fetches without the buffer.
constexpr size_t kBufferSize = 1 << 16;
constexpr unsigned char kUtf8Bom[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char kUtf16LeBom[] = {0xFF, 0xFE};
} // namespace

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw error;
}

CStdioFile::~CStdioFile()
{
    // A plain file keeps what was written; an atomic one is discarded by the base unless closed.
    if (IsOpen() && !m_pAtomic)
    {
        // An exception must not leave a destructor, so a failing last write goes unreported here.
        // A caller that needs to know calls Close, which rethrows.
        try
        {
            FlushWriteBuffer();
        }
        catch (...)
        {
        }
    }
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Leftovers of an earlier file must go before the base opens the new one, or they would be
    // read from or written to the wrong file.
    m_readBuffer.clear();
    m_nReadPos = 0;
    m_writeBuffer.clear();
    if (!CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    m_bText = !(nOpenFlags & typeBinary);
    m_bAnyLineEnd = (nOpenFlags & typeAnyLineEnd) != 0;
    m_lineEnd = lineEndNone;
    // typeUtf8 wins when both encoding flags are set.
    m_encoding = (nOpenFlags & typeUtf8)      ? encodingUtf8
                 : (nOpenFlags & typeUnicode) ? encodingUtf16LE
                                              : encodingAnsi;
    try
    {
        // Runs after the flags are stored because it reads, seeks and writes through the buffered
        // methods. If it throws, the file is closed again, so a FALSE result never leaves it open.
        PrepareEncoding(nOpenFlags);
    }
    catch (CFileException& e)
    {
        CloseQuietly();
        if (pError)
            *pError = e;
        return FALSE;
    }
    return TRUE;
}

void CStdioFile::PrepareEncoding(UINT nOpenFlags)
{
    // Without an encoding flag or detection there is no mark to look for, and the file is not
    // touched.
    const bool detect = (nOpenFlags & typeDetectMark) != 0;
    if (m_encoding == encodingAnsi && !detect)
        return;
    const UINT access = nOpenFlags & 3;
    if (access != modeWrite)
    {
        // Three bytes are enough for either mark. A UTF-8 mark uses up all three, but a UTF-16LE
        // mark only two, so there the position is set back to 2 to keep the first character's low
        // byte.
        unsigned char head[3] = {};
        const UINT got = Read(head, 3);
        if (got == 3 && std::memcmp(head, kUtf8Bom, 3) == 0 && (m_encoding == encodingUtf8 || detect))
        {
            m_encoding = encodingUtf8;
            return; // positioned after the mark
        }
        if (got >= 2 && std::memcmp(head, kUtf16LeBom, 2) == 0)
        {
            m_encoding = encodingUtf16LE;
            Seek(2, begin);
            return;
        }
        // No mark was found, so the bytes just read are text and must be read again. Going on to
        // write a mark is left to a file that is empty and not opened for reading only.
        Seek(0, begin);
        if (got > 0 || access == modeRead)
            return;
    }
    else if (CFile::GetLength() != 0)
    {
        // A write-only file cannot be inspected, so its length decides: a mark belongs at the very
        // start and must not land among existing text.
        return;
    }
    if (m_encoding == encodingUtf8)
        Write(kUtf8Bom, sizeof kUtf8Bom);
    else if (m_encoding == encodingUtf16LE)
        Write(kUtf16LeBom, sizeof kUtf16LeBom);
}

void CStdioFile::FlushWriteBuffer()
{
    if (m_writeBuffer.empty())
        return;
    // The bytes move to a local string before the write. If CFile::Write throws, m_writeBuffer is
    // already empty and a later Close or the destructor does not send the same bytes twice.
    std::string pending;
    pending.swap(m_writeBuffer);
    CFile::Write(pending.data(), static_cast<UINT>(pending.size()));
}

void CStdioFile::DropReadBuffer()
{
    // The base has read ahead of the caller. With 65536 bytes buffered and 100 consumed, 65436 are
    // unread, and seeking back by that amount puts the base at 100, where the caller believes it
    // is.
    const size_t unread = m_readBuffer.size() - m_nReadPos;
    m_readBuffer.clear();
    m_nReadPos = 0;
    if (unread > 0)
        CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

bool CStdioFile::FillReadBuffer()
{
    if (m_nReadPos < m_readBuffer.size())
        return true;
    // Pending writes must reach the file first, since the base reads on from the place where they
    // end.
    FlushWriteBuffer();
    m_readBuffer.resize(kBufferSize);
    m_nReadPos = 0;
    const UINT got = CFile::Read(m_readBuffer.data(), static_cast<UINT>(m_readBuffer.size()));
    // Cut to what arrived, so that the buffer's size marks the end of valid data; at the end of
    // the file it becomes empty.
    m_readBuffer.resize(got);
    return got > 0;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    FlushWriteBuffer();
    char* out = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nCount)
    {
        // Once the buffer is used up, a large remainder goes straight into the caller's memory.
        // With 100 bytes unread and 70000 wanted, 100 are copied and the other 69900 are read
        // directly. The used buffer is cleared first, so GetPosition stays right.
        if (m_nReadPos == m_readBuffer.size() && nCount - done >= kBufferSize)
        {
            m_readBuffer.clear();
            m_nReadPos = 0;
            return done + CFile::Read(out + done, nCount - done);
        }
        if (!FillReadBuffer())
            break;
        const size_t n = std::min<size_t>(nCount - done, m_readBuffer.size() - m_nReadPos);
        std::memcpy(out + done, m_readBuffer.data() + m_nReadPos, n);
        m_nReadPos += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (!IsOpen())
        ThrowErrno(EBADF);
    // Dropping the read buffer moves the base back to the caller's position; otherwise the new
    // bytes would land after the data read ahead.
    DropReadBuffer();
    m_writeBuffer.append(static_cast<const char*>(lpBuf), nCount);
    if (m_writeBuffer.size() >= kBufferSize)
        FlushWriteBuffer();
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Both steps come before the base seek because an offset from the current position counts from
    // the base position, which must equal the caller's by then.
    FlushWriteBuffer();
    DropReadBuffer();
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const
{
    // Takes off what was read ahead and adds what is not written yet. At base position 65536 with
    // 65436 bytes unread the result is 100; at base position 1000 with 50 bytes pending it is
    // 1050.
    return CFile::GetPosition() - (m_readBuffer.size() - m_nReadPos) + m_writeBuffer.size();
}

ULONGLONG CStdioFile::GetLength() const
{
    const ULONGLONG length = CFile::GetLength();
    // Pending bytes lengthen the file only when they reach past its end. In a file of 1000 bytes,
    // 50 pending at 200 end at 250 and the length stays 1000.
    return m_writeBuffer.empty() ? length : std::max(length, GetPosition());
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    FlushWriteBuffer();
    DropReadBuffer();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush()
{
    FlushWriteBuffer();
}

void CStdioFile::Close()
{
    try
    {
        FlushWriteBuffer();
    }
    catch (...)
    {
        // If the last bytes cannot be written, the file is given up instead of being closed as if
        // complete, and the caller still gets the original exception.
        Abort();
        throw;
    }
    m_readBuffer.clear();
    m_nReadPos = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_readBuffer.clear();
    m_nReadPos = 0;
    // Pending bytes are thrown away, not flushed.
    m_writeBuffer.clear();
    CFile::Abort();
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (!IsOpen())
        ThrowErrno(EBADF);
    std::wstring text;
    // A null pointer writes nothing. The CR is added without looking at the character before it,
    // so "\r\n" in the text goes out as CR CR LF.
    for (const wchar_t* p = lpsz ? lpsz : L""; *p; ++p)
    {
        if (*p == L'\n' && m_bText)
            text += L'\r';
        text += *p;
    }
    switch (m_encoding)
    {
    case encodingAnsi:
    {
        // The text is cut at the first character that has no single-byte form. For "ab", U+20AC,
        // "c" the bytes of "ab" are passed to Write and then the exception is thrown.
        const auto bad = std::find_if(text.begin(), text.end(),
                                      [](wchar_t ch) { return static_cast<unsigned>(ch) > 0xFF; });
        const std::string bytes = ToLatin1(CString(std::wstring(text.begin(), bad)));
        Write(bytes.data(), static_cast<UINT>(bytes.size()));
        if (bad != text.end())
            throw CFileException(CFileException::genericException, EILSEQ, m_strFileName);
        break;
    }
    case encodingUtf8:
    {
        const std::string bytes = ToUtf8(std::wstring_view(text));
        Write(bytes.data(), static_cast<UINT>(bytes.size()));
        break;
    }
    case encodingUtf16LE:
    {
        const std::u16string units = ToUtf16(CString(std::move(text)));
        std::string bytes(units.size() * 2, '\0');
        for (size_t i = 0; i < units.size(); ++i)
        {
            // The low byte goes first whatever the machine's own byte order: U+20AC becomes AC 20.
            bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
        }
        Write(bytes.data(), static_cast<UINT>(bytes.size()));
        break;
    }
    }
}

bool CStdioFile::TakeLfAfterCr()
{
    const size_t width = m_encoding == encodingUtf16LE ? 2 : 1;
    // EnsureBuffered lets the pair be seen even when CR and LF fall into different reads. In
    // UTF-16LE both bytes count, since U+010A also starts with 0A. Anything other than an LF stays
    // unread.
    if (!EnsureBuffered(width) || m_readBuffer[m_nReadPos] != '\n' ||
        (width == 2 && m_readBuffer[m_nReadPos + 1] != 0))
        return false;
    m_nReadPos += width;
    return true;
}

bool CStdioFile::ReadByteLine(std::string& line)
{
    line.clear();
    m_lineEnd = lineEndNone;
    // Tells an empty line from the end of the file: the first has consumed at least its line end,
    // the second nothing.
    bool any = false;
    while (FillReadBuffer())
    {
        any = true;
        const char* start = m_readBuffer.data() + m_nReadPos;
        const size_t available = m_readBuffer.size() - m_nReadPos;
        const char* stop = m_bAnyLineEnd ? std::find_if(start, start + available,
                                                        [](char ch) { return ch == '\n' || ch == '\r'; })
                                         : std::find(start, start + available, '\n');
        const size_t n = static_cast<size_t>(stop - start);
        line.append(start, n);
        m_nReadPos += n;
        // No line end in this buffer, so the line goes on in the next one. If the file ends first,
        // the loop stops and the text so far is returned with lineEndNone.
        if (n == available)
            continue;
        ++m_nReadPos;
        // stop points into the read buffer, which TakeLfAfterCr may move or refill, so it must not
        // be used after that call.
        if (*stop == '\r')
        {
            m_lineEnd = TakeLfAfterCr() ? lineEndCrLf : lineEndCr;
        }
        else if (m_bText && !line.empty() && line.back() == '\r')
        {
            // The CR is looked for in the collected line, not in the buffer, so it is found even
            // when it came with the previous read.
            line.pop_back();
            m_lineEnd = lineEndCrLf;
        }
        else
        {
            m_lineEnd = lineEndLf;
        }
        return true;
    }
    return any;
}

bool CStdioFile::ReadUnitLine(std::u16string& line)
{
    line.clear();
    m_lineEnd = lineEndNone;
    bool any = false;
    int low = -1; // first byte of a unit split across buffer refills
    while (FillReadBuffer())
    {
        any = true;
        while (m_nReadPos < m_readBuffer.size())
        {
            // Units are put together byte by byte because a read may end on an odd byte. The half
            // waits in low until the next refill; bytes 0D 00 give U+000D.
            const auto byte = static_cast<unsigned char>(m_readBuffer[m_nReadPos++]);
            if (low < 0)
            {
                low = byte;
                continue;
            }
            const auto unit = static_cast<char16_t>(low | (byte << 8));
            low = -1;
            if (unit == u'\r' && m_bAnyLineEnd)
            {
                m_lineEnd = TakeLfAfterCr() ? lineEndCrLf : lineEndCr;
                return true;
            }
            if (unit == u'\n')
            {
                m_lineEnd = lineEndLf;
                if (m_bText && !line.empty() && line.back() == u'\r')
                {
                    line.pop_back();
                    m_lineEnd = lineEndCrLf;
                }
                return true;
            }
            line += unit;
        }
    }
    if (low >= 0)
        line += u'\xFFFD'; // a file cut inside a character
    return any;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    if (!IsOpen())
        ThrowErrno(EBADF);
    if (m_encoding == encodingUtf16LE)
    {
        std::u16string units;
        if (!ReadUnitLine(units))
        {
            rString.Empty();
            return FALSE;
        }
        rString = FromUtf16(units);
        return TRUE;
    }
    std::string bytes;
    if (!ReadByteLine(bytes))
    {
        rString.Empty();
        return FALSE;
    }
    rString = m_encoding == encodingUtf8 ? FromUtf8(bytes) : FromLatin1(bytes);
    return TRUE;
}

bool CStdioFile::EnsureBuffered(size_t n)
{
    if (m_readBuffer.size() - m_nReadPos >= n)
        return true;
    FlushWriteBuffer();
    // Unlike FillReadBuffer this keeps the unread bytes: they move to the front and new data is
    // added behind them. On a false result they are still there, still unread.
    m_readBuffer.erase(m_readBuffer.begin(), m_readBuffer.begin() + static_cast<std::ptrdiff_t>(m_nReadPos));
    m_nReadPos = 0;
    while (m_readBuffer.size() < n)
    {
        const size_t old = m_readBuffer.size();
        m_readBuffer.resize(old + kBufferSize);
        const UINT got = CFile::Read(m_readBuffer.data() + old, static_cast<UINT>(kBufferSize));
        m_readBuffer.resize(old + got);
        if (got == 0)
            return false;
    }
    return true;
}

bool CStdioFile::ReadChar(wchar_t& ch)
{
    constexpr wchar_t kReplacement = 0xFFFD;
    // Indexes the buffer afresh on each call, because EnsureBuffered may reallocate it and a kept
    // pointer would dangle.
    auto byteAt = [this](size_t offset) {
        return static_cast<unsigned char>(m_readBuffer[m_nReadPos + offset]);
    };
    switch (m_encoding)
    {
    case encodingAnsi:
        if (!EnsureBuffered(1))
            return false;
        ch = static_cast<wchar_t>(byteAt(0));
        ++m_nReadPos;
        break;
    case encodingUtf8:
    {
        if (!EnsureBuffered(1))
            return false;
        const unsigned char lead = byteAt(0);
        // Bytes 80 to C1 and F5 upwards cannot start a UTF-8 sequence; they get length 0 and each
        // becomes one replacement character.
        const size_t length = lead < 0x80                   ? 1
                              : lead >= 0xC2 && lead < 0xE0 ? 2
                              : lead >= 0xE0 && lead < 0xF0 ? 3
                              : lead >= 0xF0 && lead < 0xF5 ? 4
                                                            : 0;
        if (length <= 1)
        {
            ch = length == 1 ? static_cast<wchar_t>(lead) : kReplacement;
            ++m_nReadPos;
            break;
        }
        // A false result is no end here: available below covers a sequence that the file's end
        // cuts off.
        EnsureBuffered(length);
        const size_t available = std::min(length, m_readBuffer.size() - m_nReadPos);
        size_t valid = 1;
        while (valid < available && (byteAt(valid) & 0xC0) == 0x80)
            ++valid;
        if (valid < length)
        {
            // A sequence cut short: each byte read so far stands for one unreadable character.
            ch = kReplacement;
            // Only the lead byte is passed, so the next call starts at the byte after it. E2 82 41
            // reads as two replacement characters and then "A".
            ++m_nReadPos;
            break;
        }
        const CString decoded = FromUtf8(std::string_view(m_readBuffer.data() + m_nReadPos, length));
        m_nReadPos += length;
        ch = decoded.GetLength() == 1 ? decoded[0] : kReplacement;
        break;
    }
    case encodingUtf16LE:
    {
        if (!EnsureBuffered(2))
        {
            if (m_nReadPos == m_readBuffer.size())
                return false;
            ++m_nReadPos; // a file cut inside a character
            ch = kReplacement;
            break;
        }
        const auto unit = static_cast<char16_t>(byteAt(0) | (byteAt(1) << 8));
        m_nReadPos += 2;
        ch = static_cast<wchar_t>(unit);
        // A high surrogate needs its partner. D83D DE00 gives 10000 + F400 + 200 = 1F600 in hex.
        // If the next unit is no low surrogate it stays unread for the next call, and the lone one
        // becomes the replacement character.
        if (unit >= 0xD800 && unit <= 0xDBFF && EnsureBuffered(2))
        {
            const auto low = static_cast<char16_t>(byteAt(0) | (byteAt(1) << 8));
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                m_nReadPos += 2;
                ch = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                break;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
            ch = kReplacement;
        break;
    }
    }
    // In text mode only a CR directly before an LF belongs to a line end.
    if (ch == L'\r' && (m_bText || m_bAnyLineEnd) && (TakeLfAfterCr() || m_bAnyLineEnd))
        ch = L'\n';
    return true;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!IsOpen())
        ThrowErrno(EBADF);
    if (!lpsz || nMax == 0)
        return nullptr;
    // Without this case the loop below would read nothing and return null, which callers take for
    // the end of the file.
    if (nMax == 1)
    {
        // No room for a character: only the end of the file is worth telling.
        lpsz[0] = L'\0';
        return EnsureBuffered(1) ? lpsz : nullptr;
    }
    UINT count = 0;
    bool any = false;
    wchar_t ch = 0;
    // Room is checked before reading, so a character that does not fit is not consumed and starts
    // the next call. One place is kept for the closing zero.
    while (count + 1 < nMax && ReadChar(ch))
    {
        any = true;
        lpsz[count++] = ch;
        if (ch == L'\n')
            break;
    }
    lpsz[count] = L'\0';
    return any ? lpsz : nullptr;
}
