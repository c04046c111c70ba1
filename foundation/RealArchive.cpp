/*
 * Wraps a CArchive behind the ArchiveWrapper interface, so serializing code can work without the
 * concrete archive. Each typed read or write first checks the archive's direction, throws if it is
 * wrong, and then passes the value to the archive's stream operators. The returned reference
 * allows calls to be chained. The wrapper also remembers the last object schema it saw, so the
 * number can be asked for repeatedly. It holds the archive by reference, so the archive must
 * outlive it.
 */
#include "foundation/RealArchive.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/COleCurrency.h"

namespace
{
// Marks that no schema is set, as CArchive does with all bits on.
constexpr UINT NoSchema = static_cast<UINT>(-1);
constexpr UINT VersionableBit = 0x80000000u;
} // namespace

// Captures the schema at once, so it is remembered even if the archive's own value is cleared
// later.
RealArchive::RealArchive(CArchive& ar) : m_ar(ar), m_schema(NoSchema)
{
    m_schema = PeekSchema();
}

// In MFC, reading the object schema also resets it to -1. Writing it back leaves the archive as it
// was for whoever asks next.
UINT RealArchive::PeekSchema()
{
    const UINT schema = m_ar.GetObjectSchema();
    m_ar.SetObjectSchema(schema);
    return schema;
}

// Prefers the archive's current schema and falls back to the remembered one. The result always has
// the top bit set, so schema 5 comes back as 0x80000005 and callers must mask the bit before
// comparing version numbers. If no schema was ever seen, the result is still -1, because that
// value already has the bit.
UINT RealArchive::GetObjectSchema()
{
    const UINT current = PeekSchema();
    if (current != NoSchema)
        m_schema = current;
    return m_schema | VersionableBit;
}

// An archive without a file gives an empty path, which lets the checks below build their exception
// in that case too.
CString RealArchive::GetFilePath()
{
    CFile* file = m_ar.GetFile();
    return file ? file->GetFilePath() : CString();
}

CDocument* RealArchive::GetDocument()
{
    return m_ar.m_pDocument;
}

bool RealArchive::IsLoading()
{
    return m_ar.IsLoading() != FALSE;
}

bool RealArchive::IsStoring()
{
    return m_ar.IsStoring() != FALSE;
}

CFile* RealArchive::GetFile()
{
    return m_ar.GetFile();
}

// Called before the first byte is written, so a call in the wrong direction leaves the stream
// untouched.
void RealArchive::CheckStoring()
{
    if (!m_ar.IsStoring())
        throw CArchiveException(CArchiveException::readOnly, GetFilePath());
}

void RealArchive::CheckLoading()
{
    if (!m_ar.IsLoading())
        throw CArchiveException(CArchiveException::writeOnly, GetFilePath());
}

// The type of T selects the stream operator and with it the number of bytes written. Changing a
// parameter type in a caller can therefore change the file format.
template <class T>
ArchiveWrapper& RealArchive::Put(T value)
{
    CheckStoring();
    m_ar << value;
    return *this;
}

template <class T>
ArchiveWrapper& RealArchive::Get(T& value)
{
    CheckLoading();
    m_ar >> value;
    return *this;
}

// Writes status, high half and low half, the order ReadCurrency expects. CURRENCY counts
// ten-thousandths in 64 bits, so 1.00 is 10000, with halves 0 and 10000. For -1.00 the halves are
// -1 and 4294957296, which is why the high one is signed and the low one unsigned.
ArchiveWrapper& RealArchive::WriteCurrency(const COleCurrency& value)
{
    CheckStoring();
    m_ar << static_cast<int>(value.m_status) << static_cast<int>(value.m_cur.Hi())
         << static_cast<unsigned>(value.m_cur.Lo());
    return *this;
}

ArchiveWrapper& RealArchive::WriteString(const CString& value)
{
    // Checks and writes directly instead of using Put, which would take the string by value.
    CheckStoring();
    m_ar << value;
    return *this;
}

ArchiveWrapper& RealArchive::WriteBool(bool value)
{
    return Put(value);
}
ArchiveWrapper& RealArchive::WriteInt(int value)
{
    return Put(value);
}
ArchiveWrapper& RealArchive::WriteShort(short value)
{
    return Put(value);
}
ArchiveWrapper& RealArchive::WriteChar(char value)
{
    return Put(value);
}
ArchiveWrapper& RealArchive::WriteWchar(wchar_t value)
{
    return Put(value);
}
ArchiveWrapper& RealArchive::WriteUnsigned(unsigned value)
{
    return Put(value);
}
ArchiveWrapper& RealArchive::WriteLongLong(LONGLONG value)
{
    return Put(value);
}
ArchiveWrapper& RealArchive::WriteULongLong(ULONGLONG value)
{
    return Put(value);
}
ArchiveWrapper& RealArchive::WriteDouble(double value)
{
    return Put(value);
}
ArchiveWrapper& RealArchive::WriteFloat(float value)
{
    return Put(value);
}
// LONG and int are both 32 bits on Windows, so the cast just picks the int operator. WriteDword
// does the same with unsigned.
ArchiveWrapper& RealArchive::WriteLong(LONG value)
{
    return Put(static_cast<int>(value));
}
ArchiveWrapper& RealArchive::WriteDword(DWORD value)
{
    return Put(static_cast<unsigned>(value));
}
ArchiveWrapper& RealArchive::WriteWord(WORD value)
{
    return Put(value);
}
ArchiveWrapper& RealArchive::WriteByte(BYTE value)
{
    return Put(value);
}

// Reads into locals and assigns at the end, so value keeps its old content if reading throws or
// the status is out of range.
ArchiveWrapper& RealArchive::ReadCurrency(COleCurrency& value)
{
    CheckLoading();
    int status = 0;
    int hi = 0;
    unsigned lo = 0;
    m_ar >> status >> hi >> lo;
    // The status comes from the file as a plain int and must be checked before the cast, since a
    // cast to the enum accepts numbers that match no enumerator.
    if (status < COleCurrency::valid || status > COleCurrency::null)
        throw CArchiveException(CArchiveException::badSchema, GetFilePath());
    value.m_cur = CURRENCY::FromHalves(hi, lo);
    value.m_status = static_cast<COleCurrency::CurrencyStatus>(status);
    return *this;
}

ArchiveWrapper& RealArchive::ReadString(CString& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadBool(bool& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadInt(int& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadShort(short& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadChar(char& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadWchar(wchar_t& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadUnsigned(unsigned& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadLongLong(LONGLONG& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadULongLong(ULONGLONG& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadDouble(double& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadFloat(float& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadLong(LONG& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadDword(DWORD& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadWord(WORD& value)
{
    return Get(value);
}
ArchiveWrapper& RealArchive::ReadByte(BYTE& value)
{
    return Get(value);
}
