/*
 * Stores and loads values, strings and object graphs through one buffer over a file, in a fixed
 * little-endian layout. When loading, m_nCur and m_nMax bound the unread bytes; when storing,
 * m_nCur counts the bytes not yet written. Numbers pass through PutLE and GetLE, longer blocks
 * through PutBytes and Read. Classes and objects are numbered when first met, in m_storeMap or
 * m_loadArray, and a repeat is stored as a tag holding that number, so both directions must
 * register entries in the same order. The file must stay open until Close or Abort.
 */
#include "platform/core/CArchive.h"

#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/TextEncoding.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace
{
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
// Announces that a 32-bit tag follows, so the 16-bit form reaches only up to index 0x7FFE.
constexpr WORD wBigObjectTag = 0x7FFF;
// Keeps indexes clear of the top bit, which dwBigClassTag uses to tell a class from an object.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;

// Strings are read in slices of this many code units, so a length read from a damaged stream
// costs memory only as far as the stream really goes.
constexpr ULONGLONG kStringSlice = 1 << 15;
} // namespace

// The buffer gets at least 128 bytes even for a zero or negative size; Require depends on it
// having room for the widest value, eight bytes.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_buffer(static_cast<size_t>(std::max(nBufSize, 128)))
{
    m_loadArray.emplace_back(); // index 0: the null object
    if (m_pFile)
        m_strFileName = m_pFile->GetFilePath();
}

// An error in this last flush is swallowed, since a destructor must not throw; call Close first to
// learn of it. With bNoFlushOnDelete set, buffered bytes are dropped and the file position is not
// moved back.
CArchive::~CArchive()
{
    if (m_pFile && !(m_nMode & bNoFlushOnDelete))
    {
        try
        {
            Close();
        }
        catch (...)
        {
            m_pFile = nullptr;
        }
    }
}

// The file name was copied at construction, so errors raised after Close can still report it.
void CArchive::Throw(int cause) const
{
    throw CArchiveException(cause, m_strFileName);
}

void CArchive::CheckLoading() const
{
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    if (IsStoring())
        Throw(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const
{
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    if (IsLoading())
        Throw(CArchiveException::readOnly);
}

BOOL CArchive::IsBufferEmpty() const
{
    return IsLoading() ? m_nCur == m_nMax : m_nCur == 0;
}

// Hands out the schema once: a second call gets UINT's largest value. An object's Serialize should
// therefore keep the result if it needs it again.
UINT CArchive::GetObjectSchema()
{
    const UINT nSchema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nSchema;
}

// Makes n contiguous bytes available or throws endOfFile. With 3 bytes left and 4 needed, the 3
// move to the front and the file is read until at least one more arrives, so a value may straddle
// two buffer fills.
void CArchive::Require(UINT n)
{
    if (m_nMax - m_nCur >= n)
        return;
    // Keep what is left, then fill the rest of the buffer from the file.
    std::memmove(m_buffer.data(), m_buffer.data() + m_nCur, m_nMax - m_nCur);
    m_nMax -= m_nCur;
    m_nCur = 0;
    while (m_nMax < n)
    {
        const UINT got = m_pFile->Read(m_buffer.data() + m_nMax, static_cast<UINT>(m_buffer.size() - m_nMax));
        if (got == 0)
            Throw(CArchiveException::endOfFile);
        m_nMax += got;
    }
}

// Returns a short count at the end of the file instead of throwing; EnsureRead is the variant that
// turns this into an error.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax)
    {
        if (m_nCur == m_nMax)
        {
            const UINT left = nMax - done;
            if (left >= m_buffer.size())
            {
                // Large reads go straight to the caller.
                done += m_pFile->Read(out + done, left);
                break;
            }
            m_nCur = 0;
            m_nMax = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            if (m_nMax == 0)
                break;
        }
        const size_t n = std::min<size_t>(nMax - done, m_nMax - m_nCur);
        std::memcpy(out + done, m_buffer.data() + m_nCur, n);
        m_nCur += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        Throw(CArchiveException::endOfFile);
}

// Callers check the direction first. Pending bytes go out before any direct write, which keeps the
// file in order: with a 128-byte buffer holding 100 bytes, a 300-byte block first adds 28, flushes
// the full buffer, then writes the other 272 directly.
void CArchive::PutBytes(const void* p, UINT n)
{
    const BYTE* in = static_cast<const BYTE*>(p);
    while (n > 0)
    {
        if (m_nCur == m_buffer.size())
            Flush();
        if (m_nCur == 0 && n >= m_buffer.size())
        {
            m_pFile->Write(in, n);
            return;
        }
        const size_t k = std::min<size_t>(n, m_buffer.size() - m_nCur);
        std::memcpy(m_buffer.data() + m_nCur, in, k);
        m_nCur += k;
        in += k;
        n -= static_cast<UINT>(k);
    }
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    PutBytes(lpBuf, nMax);
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring())
    {
        if (m_nCur > 0)
        {
            const UINT n = static_cast<UINT>(m_nCur);
            // Reset before the write, so that if it throws, a later flush does not send the same
            // bytes again.
            m_nCur = 0;
            m_pFile->Write(m_buffer.data(), n);
        }
    }
    else if (m_nMax > m_nCur)
    {
        // The file was read ahead of the caller. Seeking back by the unread count puts its
        // position just after the last byte consumed.
        const LONGLONG unread = static_cast<LONGLONG>(m_nMax - m_nCur);
        m_nCur = m_nMax = 0;
        m_pFile->Seek(-unread, CFile::current);
    }
}

void CArchive::Close()
{
    if (!m_pFile)
        return;
    try
    {
        Flush();
    }
    catch (...)
    {
        // Detaching on failure keeps the destructor from flushing a second time.
        m_pFile = nullptr;
        throw;
    }
    m_pFile = nullptr;
}

// Drops the buffer without writing it or correcting the file position; checked calls made
// afterwards throw genericException.
void CArchive::Abort()
{
    m_pFile = nullptr;
    m_nCur = m_nMax = 0;
}

// Writes bare UTF-16 units with neither a length nor a line end. The caller must add the line end
// itself if ReadString is to find where the text stops.
void CArchive::WriteString(LPCTSTR lpsz)
{
    CheckStoring();
    const std::u16string units = ToUtf16(CString(lpsz));
    std::string bytes(units.size() * 2, '\0');
    for (size_t i = 0; i < units.size(); ++i)
    {
        bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    PutBytes(bytes.data(), static_cast<UINT>(bytes.size()));
}

// Reads one line of UTF-16 text and leaves out its line end. An empty line gives an empty string
// and TRUE, while a stream already at its end gives an empty string and FALSE.
BOOL CArchive::ReadString(CString& rString)
{
    CheckLoading();
    std::u16string line;
    bool any = false;
    bool ended = false; // a zero character ended the text; the rest of the line is skipped
    // Uses Read rather than GetLE so that the end of the stream ends the line instead of throwing.
    auto next = [this](char16_t& unit) {
        BYTE pair[2];
        if (Read(pair, 2) != 2)
            return false;
        unit = static_cast<char16_t>(pair[0] | (pair[1] << 8));
        return true;
    };
    char16_t unit = 0;
    while (next(unit))
    {
        any = true;
        if (unit == u'\n')
            break;
        if (unit == u'\r')
        {
            char16_t after = 0;
            if (next(after) && after != u'\n' && !ended && after != 0)
                line += after;
            break;
        }
        if (unit == 0)
            ended = true;
        else if (!ended)
            line += unit;
    }
    rString = FromUtf16(line);
    return any ? TRUE : FALSE;
}

// Writes the lowest byte first whatever the machine's own byte order, so 0x12345678 becomes 78 56
// 34 12. The unsigned type keeps the right shift from copying a sign bit.
template <class T>
void CArchive::PutLE(T value)
{
    CheckStoring();
    using U = std::make_unsigned_t<T>;
    U bits = static_cast<U>(value);
    BYTE bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
    {
        bytes[i] = static_cast<BYTE>(bits & 0xFF);
        if constexpr (sizeof(T) > 1)
            bits = static_cast<U>(bits >> 8);
    }
    // A value that does not fit goes through PutBytes, which may split it across two buffers.
    if (m_buffer.size() - m_nCur >= sizeof(T))
    {
        std::memcpy(m_buffer.data() + m_nCur, bytes, sizeof(T));
        m_nCur += sizeof(T);
    }
    else
    {
        PutBytes(bytes, sizeof(T));
    }
}

// Rebuilds the value from its highest byte down, the reverse of PutLE. Require runs first, so the
// loop can index the buffer without checks and a truncated value throws before anything is
// consumed.
template <class T>
T CArchive::GetLE()
{
    CheckLoading();
    Require(sizeof(T));
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (size_t i = sizeof(T); i-- > 0;)
    {
        if constexpr (sizeof(T) > 1)
            bits = static_cast<U>(bits << 8);
        bits = static_cast<U>(bits | m_buffer[m_nCur + i]);
    }
    m_nCur += sizeof(T);
    return static_cast<T>(bits);
}

CArchive& CArchive::operator<<(bool b)
{
    PutLE<BYTE>(b ? 1 : 0);
    return *this;
}
CArchive& CArchive::operator<<(char ch)
{
    PutLE<BYTE>(static_cast<BYTE>(ch));
    return *this;
}
CArchive& CArchive::operator<<(BYTE by)
{
    PutLE<BYTE>(by);
    return *this;
}
CArchive& CArchive::operator<<(short w)
{
    PutLE<WORD>(static_cast<WORD>(w));
    return *this;
}
CArchive& CArchive::operator<<(WORD w)
{
    PutLE<WORD>(w);
    return *this;
}
CArchive& CArchive::operator<<(wchar_t ch)
{
    // The stream has room for one 16-bit unit, so a wider character is replaced by U+FFFD rather
    // than cut to an unrelated one.
    const auto code = static_cast<unsigned>(ch);
    PutLE<WORD>(static_cast<WORD>(code > 0xFFFF ? 0xFFFDu : code));
    return *this;
}
CArchive& CArchive::operator<<(int i)
{
    PutLE<DWORD>(static_cast<DWORD>(i));
    return *this;
}
CArchive& CArchive::operator<<(unsigned u)
{
    PutLE<DWORD>(u);
    return *this;
}
CArchive& CArchive::operator<<(LONGLONG ll)
{
    PutLE<ULONGLONG>(static_cast<ULONGLONG>(ll));
    return *this;
}
CArchive& CArchive::operator<<(ULONGLONG ull)
{
    PutLE<ULONGLONG>(ull);
    return *this;
}
CArchive& CArchive::operator<<(float f)
{
    // The bit pattern is stored, not a converted number: 1.0f is 0x3F800000 and goes out as 00 00
    // 80 3F.
    PutLE<DWORD>(std::bit_cast<DWORD>(f));
    return *this;
}
CArchive& CArchive::operator<<(double d)
{
    PutLE<ULONGLONG>(std::bit_cast<ULONGLONG>(d));
    return *this;
}

CArchive& CArchive::operator>>(bool& b)
{
    b = GetLE<BYTE>() != 0;
    return *this;
}
CArchive& CArchive::operator>>(char& ch)
{
    ch = static_cast<char>(GetLE<BYTE>());
    return *this;
}
CArchive& CArchive::operator>>(BYTE& by)
{
    by = GetLE<BYTE>();
    return *this;
}
CArchive& CArchive::operator>>(short& w)
{
    w = static_cast<short>(GetLE<WORD>());
    return *this;
}
CArchive& CArchive::operator>>(WORD& w)
{
    w = GetLE<WORD>();
    return *this;
}
CArchive& CArchive::operator>>(wchar_t& ch)
{
    ch = static_cast<wchar_t>(GetLE<WORD>());
    return *this;
}
CArchive& CArchive::operator>>(int& i)
{
    i = static_cast<int>(GetLE<DWORD>());
    return *this;
}
CArchive& CArchive::operator>>(unsigned& u)
{
    u = GetLE<DWORD>();
    return *this;
}
CArchive& CArchive::operator>>(LONGLONG& ll)
{
    ll = static_cast<LONGLONG>(GetLE<ULONGLONG>());
    return *this;
}
CArchive& CArchive::operator>>(ULONGLONG& ull)
{
    ull = GetLE<ULONGLONG>();
    return *this;
}
CArchive& CArchive::operator>>(float& f)
{
    f = std::bit_cast<float>(GetLE<DWORD>());
    return *this;
}
CArchive& CArchive::operator>>(double& d)
{
    d = std::bit_cast<double>(GetLE<ULONGLONG>());
    return *this;
}

// The length prefix grows with the text. Two units give FF FE FF 02 and then four bytes of text;
// 300 units give FF FE FF FF 2C 01. The length counts UTF-16 units, so a character outside the
// basic plane counts as two.
CArchive& CArchive::operator<<(const CString& str)
{
    CheckStoring();
    const std::u16string units = ToUtf16(str);
    const ULONGLONG n = units.size();
    // Always the Unicode form: 0xFF, the tag 0xFFFE, then the length in code units.
    *this << BYTE{0xFF} << WORD{0xFFFE};
    if (n < 0xFF)
    {
        *this << static_cast<BYTE>(n);
    }
    else if (n < 0xFFFE)
    {
        *this << BYTE{0xFF} << static_cast<WORD>(n);
    }
    else
    {
        if (n >= 0xFFFFFFFF)
            Throw(CArchiveException::genericException);
        *this << BYTE{0xFF} << WORD{0xFFFF} << static_cast<DWORD>(n);
    }
    std::string bytes(units.size() * 2, '\0');
    for (size_t i = 0; i < units.size(); ++i)
    {
        bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    PutBytes(bytes.data(), static_cast<UINT>(bytes.size()));
    return *this;
}

// Accepts both the Unicode form that operator<< writes and a form without the 0xFFFE tag, whose
// text is one byte per character in code page 1252. Each length field filled with ones means that
// a wider field follows, from BYTE through WORD and DWORD to ULONGLONG.
CArchive& CArchive::operator>>(CString& str)
{
    CheckLoading();
    bool bUnicode = false;
    ULONGLONG nLength = GetLE<BYTE>();
    if (nLength == 0xFF)
    {
        nLength = GetLE<WORD>();
        // This value marks the encoding and is not a length, so the length starts over with a
        // fresh BYTE.
        if (nLength == 0xFFFE)
        {
            bUnicode = true;
            nLength = GetLE<BYTE>();
            if (nLength == 0xFF)
                nLength = GetLE<WORD>();
        }
        if (nLength == 0xFFFF)
        {
            nLength = GetLE<DWORD>();
            if (nLength == 0xFFFFFFFF)
                nLength = GetLE<ULONGLONG>();
        }
    }
    str = ReadStringBody(nLength, bUnicode);
    return *this;
}

// Grows the text one slice at a time and throws endOfFile at the first slice that falls short. A
// length of 70000 units is read as 32768, 32768 and 4464.
CString CArchive::ReadStringBody(ULONGLONG nLength, bool bUnicode)
{
    const size_t unitSize = bUnicode ? 2 : 1;
    std::string bytes;
    while (nLength > 0)
    {
        const ULONGLONG slice = std::min(nLength, kStringSlice);
        const size_t old = bytes.size();
        bytes.resize(old + static_cast<size_t>(slice) * unitSize);
        EnsureRead(bytes.data() + old, static_cast<UINT>(slice * unitSize));
        nLength -= slice;
    }
    if (!bUnicode)
        return FromCp1252(bytes);
    // Converted only after all slices are joined, so a surrogate pair lying across a slice
    // boundary stays whole.
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
    {
        units[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) |
                                         (static_cast<unsigned>(static_cast<BYTE>(bytes[2 * i + 1])) << 8));
    }
    return FromUtf16(units);
}

// Counts below 0xFFFF take two bytes; others take an escape word and four more, so 70000 becomes
// FF FF 70 11 01 00. Counts above 0xFFFFFFFE are refused.
void CArchive::WriteCount(ULONGLONG dwCount)
{
    CheckStoring();
    if (dwCount < 0xFFFF)
    {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    if (dwCount > 0xFFFFFFFEull)
        Throw(CArchiveException::genericException);
    *this << WORD{0xFFFF} << static_cast<DWORD>(dwCount);
}

ULONGLONG CArchive::ReadCount()
{
    const WORD wCount = GetLE<WORD>();
    if (wCount != 0xFFFF)
        return wCount;
    return GetLE<DWORD>();
}

void CArchive::CheckMapCount(ULONGLONG nCount) const
{
    if (nCount >= nMaxMapCount)
        Throw(CArchiveException::badIndex);
}

// Class 5 is written as 0x8005 and object 5 as 0x0005. From index 0x7FFF on, the word 0x7FFF comes
// first, then a DWORD with the class flag in its top bit, such as 0x80007FFF.
void CArchive::WriteIndexTag(DWORD nIndex, bool bClass)
{
    if (nIndex < wBigObjectTag)
    {
        *this << static_cast<WORD>(bClass ? (wClassTag | nIndex) : nIndex);
        return;
    }
    *this << wBigObjectTag << (bClass ? (dwBigClassTag | nIndex) : nIndex);
}

// The full class description is stored only the first time; after that a tag with its index is
// enough. Classes and objects draw their indexes from the same counter, as they share one array
// when loading.
void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef || !pClassRef->IsSerializable())
        Throw(CArchiveException::badClass);
    if (auto it = m_storeMap.find(pClassRef); it != m_storeMap.end())
    {
        WriteIndexTag(it->second, true);
        return;
    }
    CheckMapCount(m_nMapCount);
    *this << wNewClassTag;
    pClassRef->Store(*this);
    m_storeMap.emplace(pClassRef, m_nMapCount++);
}

// Objects are recognised by address, so a stored object must stay alive until the archive is
// finished: another one created at the same address would be written as a reference to the first.
void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb)
    {
        *this << wNullTag;
        return;
    }
    if (auto it = m_storeMap.find(pOb); it != m_storeMap.end())
    {
        WriteIndexTag(it->second, false);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    CheckMapCount(m_nMapCount);
    // Registered before Serialize, so an object that refers back to itself, directly or through
    // others, gets a tag instead of endless recursion. The class must come first, because
    // ReadObject registers the two in that order.
    m_storeMap.emplace(pOb, m_nMapCount++);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Reads a tag and returns the class it introduces. An object tag instead yields nullptr, with the
// tag in pObTag, or badClass when the caller passed no pObTag.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    const WORD wTag = GetLE<WORD>();
    // Both tag widths are brought to the 32-bit form, with the class flag in the top bit: the
    // short tag 0x8005 becomes 0x80000005.
    DWORD obTag = 0;
    if (wTag == wBigObjectTag)
        obTag = GetLE<DWORD>();
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag & 0xFFFFu);

    if (wTag != wNewClassTag && !(obTag & dwBigClassTag))
    {
        // An object tag where a class may stand.
        if (!pObTag)
            Throw(CArchiveException::badClass);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    if (wTag == wNewClassTag)
    {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (!pClassRef || !pClassRef->IsSerializable())
            Throw(CArchiveException::badClass);
        const UINT wClassSchema = pClassRef->m_wSchema;
        // A stored schema that differs from the class's own is accepted only for classes marked
        // VERSIONABLE_SCHEMA; their Serialize can ask GetObjectSchema which one it is reading.
        if (nSchema != (wClassSchema & ~VERSIONABLE_SCHEMA) && !(wClassSchema & VERSIONABLE_SCHEMA))
            Throw(CArchiveException::badSchema);
        CheckMapCount(m_loadArray.size());
        LoadEntry entry;
        entry.pClass = pClassRef;
        entry.nSchema = nSchema;
        m_loadArray.push_back(entry);
    }
    else
    {
        const DWORD nClassIndex = obTag & ~dwBigClassTag;
        // The index comes from the stream, so it must lie inside the array and name a class entry,
        // not an object or the null entry.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].pClass)
            Throw(CArchiveException::badIndex);
        pClassRef = m_loadArray[nClassIndex].pClass;
        nSchema = m_loadArray[nClassIndex].nSchema;
    }

    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    // ReadObject takes the schema through pSchema and installs it itself around Serialize; for
    // other callers it is left for GetObjectSchema.
    if (pSchema)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

// Creates a new object or returns one read before. In a fresh archive the first object's class
// takes entry 1 and the object entry 2; a second object of that class arrives with tag 0x8001 and
// takes entry 3.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (!pClassRef)
    {
        // No class means a back-reference or null. Tag 0 lands on the null entry made by the
        // constructor and so returns nullptr.
        if (obTag >= m_loadArray.size())
            Throw(CArchiveException::badIndex);
        const LoadEntry& entry = m_loadArray[obTag];
        if (entry.pClass || entry.bDead)
            Throw(CArchiveException::badIndex);
        // The class is checked from the record, never from the object: its owner may have
        // deleted it since.
        if (entry.pObject && pClassRefRequested && !entry.pObjectClass->IsDerivedFrom(pClassRefRequested))
            Throw(CArchiveException::badClass);
        m_bLastObjectReference = entry.pObject != nullptr;
        m_pLastObjectClass = entry.pObjectClass;
        m_nLastObjectIndex = obTag;
        return entry.pObject;
    }

    CheckMapCount(m_loadArray.size());
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        Throw(CArchiveException::badClass);
    const size_t index = m_loadArray.size();
    LoadEntry entry;
    entry.pObject = pOb;
    entry.pObjectClass = pClassRef;
    // Registered before Serialize so that references to this object from inside its own data
    // resolve, and so that nested entries get the same indexes as when stored.
    m_loadArray.push_back(entry);

    // The object's schema holds while it reads itself; the outer object's comes back after.
    const UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try
    {
        pOb->Serialize(*this);
    }
    catch (...)
    {
        m_nObjectSchema = nSchemaSave;
        // What the object read of its own goes with it: no later back-reference reaches it.
        for (size_t i = index; i < m_loadArray.size(); ++i)
        {
            LoadEntry& dead = m_loadArray[i];
            // Class entries stay valid, since they do not depend on the failed object and later
            // tags may still name them. Dead entries keep their places so that later indexes do
            // not shift.
            if (dead.pClass)
                continue;
            dead.pObject = nullptr;
            dead.pShared.reset();
            dead.bDead = true;
        }
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    // Set only after Serialize, because nested ReadObject calls overwrite these fields.
    m_bLastObjectReference = false;
    m_pLastObjectClass = pClassRef;
    m_nLastObjectIndex = index;
    return pOb;
}

// The archive keeps a share of each object first read here, so later references to it return the
// same ownership instead of starting a second count.
std::shared_ptr<CObject> CArchive::ReadSharedObject(const CRuntimeClass* pClassRefRequested)
{
    CObject* pOb = ReadObject(pClassRefRequested);
    if (!pOb)
        return nullptr;
    LoadEntry& entry = m_loadArray[m_nLastObjectIndex];
    if (m_bLastObjectReference)
    {
        // Without a recorded share the object was read as a plain pointer, or is still inside its
        // own Serialize; making a new shared_ptr here would give it a second owner.
        if (!entry.pShared)
            Throw(CArchiveException::badIndex);
        return entry.pShared;
    }
    entry.pShared.reset(pOb);
    return entry.pShared;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

// No class is requested, so any serializable class is accepted. A back-reference yields a pointer
// already handed out, so the caller must not delete each result blindly.
CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}
