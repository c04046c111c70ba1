/*
 * Adapts a CArchive to the ArchiveWrapper interface, so code that serializes through the wrapper
 * can run against a framework archive. The wrapper keeps a reference to that archive and a schema
 * number of its own. Section calls do nothing here and bodies are not skipped, so what reaches the
 * archive comes from the typed reads and writes.
 */
#pragma once

#include "foundation/ArchiveWrapper.h"

// The archive wrapper over a framework archive; made on the stack of one Serialize call.
class RealArchive : public ArchiveWrapper
{
public:
    // The archive is kept by reference, so it must outlive this object.
    explicit RealArchive(CArchive& ar);

    // Hands out the wrapped archive itself, not a copy: whatever a caller reads or writes through
    // it moves the same position that the typed calls use.
    CArchive& GetArchive() override { return m_ar; }
    UINT GetObjectSchema() override;
    CString GetFilePath() override;
    bool SkipBodies() override { return false; }
    // Sections leave no mark in the archive, so adding, renaming or removing one does not change
    // the stored data.
    void BeginSection(LPCTSTR, int) override {}
    void EndSection(LPCTSTR) override {}
    CDocument* GetDocument() override;
    bool IsLoading() override;
    bool IsStoring() override;
    CFile* GetFile() override;

    // Each write returns the wrapper, so calls can be chained; the order of the chain is the order
    // in which the matching reads must come.
    ArchiveWrapper& WriteCurrency(const COleCurrency& value) override;
    ArchiveWrapper& WriteString(const CString& value) override;
    ArchiveWrapper& WriteBool(bool value) override;
    ArchiveWrapper& WriteInt(int value) override;
    ArchiveWrapper& WriteShort(short value) override;
    ArchiveWrapper& WriteChar(char value) override;
    ArchiveWrapper& WriteWchar(wchar_t value) override;
    ArchiveWrapper& WriteUnsigned(unsigned value) override;
    ArchiveWrapper& WriteLongLong(LONGLONG value) override;
    ArchiveWrapper& WriteULongLong(ULONGLONG value) override;
    ArchiveWrapper& WriteDouble(double value) override;
    ArchiveWrapper& WriteFloat(float value) override;
    ArchiveWrapper& WriteLong(LONG value) override;
    ArchiveWrapper& WriteDword(DWORD value) override;
    ArchiveWrapper& WriteWord(WORD value) override;
    ArchiveWrapper& WriteByte(BYTE value) override;

    ArchiveWrapper& ReadCurrency(COleCurrency& value) override;
    ArchiveWrapper& ReadString(CString& value) override;
    ArchiveWrapper& ReadBool(bool& value) override;
    ArchiveWrapper& ReadInt(int& value) override;
    ArchiveWrapper& ReadShort(short& value) override;
    ArchiveWrapper& ReadChar(char& value) override;
    ArchiveWrapper& ReadWchar(wchar_t& value) override;
    ArchiveWrapper& ReadUnsigned(unsigned& value) override;
    ArchiveWrapper& ReadLongLong(LONGLONG& value) override;
    ArchiveWrapper& ReadULongLong(ULONGLONG& value) override;
    ArchiveWrapper& ReadDouble(double& value) override;
    ArchiveWrapper& ReadFloat(float& value) override;
    ArchiveWrapper& ReadLong(LONG& value) override;
    ArchiveWrapper& ReadDword(DWORD& value) override;
    ArchiveWrapper& ReadWord(WORD& value) override;
    ArchiveWrapper& ReadByte(BYTE& value) override;

private:
    // The archive's object schema without consuming it (the framework's archive forgets it
    // once asked, but a body asks as often as it likes).
    UINT PeekSchema();
    void CheckStoring();
    void CheckLoading();
    template <class T>
    ArchiveWrapper& Put(T value);
    template <class T>
    ArchiveWrapper& Get(T& value);

    CArchive& m_ar;
    // Kept beside the archive because CArchive resets its own schema once GetObjectSchema has been
    // called on it.
    UINT m_schema;
};
