/*
 * Declares the abstract reader and writer through which objects save and load themselves.
 * CDimension shows the usual course: open a named section, ask whether bodies are skipped, branch
 * on storing or loading, call the typed methods, close the section. When loading, the object
 * schema and any version number in the body tell which layout follows.
 */
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

// Forward declarations are enough, since the interface uses these types only by pointer or
// reference.
class CArchive;
class CDocument;
class CFile;
class COleCurrency;

// The typed interface through which every persistent body is written and read.
// Each write returns the wrapper so writes chain; each read fills its argument.
class ArchiveWrapper
{
public:
    ArchiveWrapper() = default;
    // Copying is barred, so bodies hand the wrapper on by reference.
    ArchiveWrapper(const ArchiveWrapper&) = delete;
    ArchiveWrapper& operator=(const ArchiveWrapper&) = delete;
    virtual ~ArchiveWrapper();

    virtual bool IsUsable() const;
    virtual CArchive& GetArchive() = 0;
    // The schema of the object being read, with the versionable bit 0x80000000 set.
    virtual UINT GetObjectSchema() = 0;
    // ThrowBadSchema puts this path into its exception, so it has to be available in the middle of
    // a read.
    virtual CString GetFilePath() = 0;
    // True when bodies are to be neither written nor read.
    virtual bool SkipBodies() = 0;
    // Sections are closed under the name they were opened with, even when the body between is
    // skipped.
    virtual void BeginSection(LPCTSTR name, int version) = 0;
    virtual void EndSection(LPCTSTR name) = 0;
    virtual CDocument* GetDocument() = 0;
    virtual bool IsLoading() = 0;
    virtual bool IsStoring() = 0;
    virtual CFile* GetFile() = 0;

    // The method name fixes the stored type, so overload resolution cannot silently pick another
    // width.
    virtual ArchiveWrapper& WriteCurrency(const COleCurrency& value) = 0;
    virtual ArchiveWrapper& WriteString(const CString& value) = 0;
    virtual ArchiveWrapper& WriteBool(bool value) = 0;
    virtual ArchiveWrapper& WriteInt(int value) = 0;
    virtual ArchiveWrapper& WriteShort(short value) = 0;
    virtual ArchiveWrapper& WriteChar(char value) = 0;
    virtual ArchiveWrapper& WriteWchar(wchar_t value) = 0;
    virtual ArchiveWrapper& WriteUnsigned(unsigned value) = 0;
    virtual ArchiveWrapper& WriteLongLong(LONGLONG value) = 0;
    virtual ArchiveWrapper& WriteULongLong(ULONGLONG value) = 0;
    virtual ArchiveWrapper& WriteDouble(double value) = 0;
    virtual ArchiveWrapper& WriteFloat(float value) = 0;
    virtual ArchiveWrapper& WriteLong(LONG value) = 0;
    virtual ArchiveWrapper& WriteDword(DWORD value) = 0;
    virtual ArchiveWrapper& WriteWord(WORD value) = 0;
    virtual ArchiveWrapper& WriteByte(BYTE value) = 0;

    // Reads have to repeat the types and order of the writes: a length written as int, then
    // unsigned is read back as int, then unsigned.
    virtual ArchiveWrapper& ReadCurrency(COleCurrency& value) = 0;
    virtual ArchiveWrapper& ReadString(CString& value) = 0;
    virtual ArchiveWrapper& ReadBool(bool& value) = 0;
    virtual ArchiveWrapper& ReadInt(int& value) = 0;
    virtual ArchiveWrapper& ReadShort(short& value) = 0;
    virtual ArchiveWrapper& ReadChar(char& value) = 0;
    virtual ArchiveWrapper& ReadWchar(wchar_t& value) = 0;
    virtual ArchiveWrapper& ReadUnsigned(unsigned& value) = 0;
    virtual ArchiveWrapper& ReadLongLong(LONGLONG& value) = 0;
    virtual ArchiveWrapper& ReadULongLong(ULONGLONG& value) = 0;
    virtual ArchiveWrapper& ReadDouble(double& value) = 0;
    virtual ArchiveWrapper& ReadFloat(float& value) = 0;
    virtual ArchiveWrapper& ReadLong(LONG& value) = 0;
    virtual ArchiveWrapper& ReadDword(DWORD& value) = 0;
    virtual ArchiveWrapper& ReadWord(WORD& value) = 0;
    virtual ArchiveWrapper& ReadByte(BYTE& value) = 0;
};
