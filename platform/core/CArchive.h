#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <concepts>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CFile;
class CDocument;
struct POINT;
struct SIZE;
struct RECT;

// A buffered binary stream over a CFile in the framework's byte layout: integers little-endian,
// bool as one byte, wchar_t as 16 bits, strings in the framework's string form, and objects with
// class records and back-references. Errors raise CArchiveException carrying the file's path.
// Input is untrusted: a short stream raises endOfFile, bad tags badIndex or badClass, and no
// length or count read from the stream allocates more than the stream really holds.
class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Flushes a storing archive that was not closed (unless bNoFlushOnDelete); errors are dropped.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const;
    CFile* GetFile() const { return m_pFile; }

    // The schema stored with the class of the object being read (its 16-bit schema number), or
    // (UINT)-1 outside an object. As in the framework, asking consumes it: a second call answers
    // (UINT)-1 until SetObjectSchema or the next object. A nested object's schema ends with it.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // The document being read or written, for bodies that need it; may be null.
    CDocument* m_pDocument = nullptr;
    // The file's path when the archive was made; archive exceptions name it.
    CString m_strFileName;

    // Raw bytes. Read answers how many it got, fewer only at the end of the stream.
    UINT Read(void* lpBuf, UINT nMax);
    // Reads exactly nCount bytes or raises endOfFile.
    void EnsureRead(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: puts the file back where the archive is.
    void Flush();
    void Close();
    // Detaches from the file without writing what is buffered.
    void Abort();

    // Text as 16-bit characters, without a terminator or any change to line ends.
    void WriteString(LPCTSTR lpsz);
    // Reads one line of 16-bit characters. A line ends at a line feed, or at a carriage return
    // together with the character after it: a line feed there is dropped, any other character
    // ends the line. A zero character ends the line's text. FALSE when nothing was left to read.
    BOOL ReadString(CString& rString);

    // Object streams. Null is the tag 0, a new class 0xFFFF + class record, a known class
    // 0x8000|index, a known object its index; classes and objects share indexes from 1, and an
    // index of 0x7FFF or more is 0x7FFF + a 32-bit value (top bit set for a class).
    void WriteObject(const CObject* pOb);
    // Reads an object (creating it by its stored class), a back-reference or null. With
    // pClassRefRequested, a class that is not derived from it raises badClass. An object whose
    // Serialize throws is deleted before the exception passes on.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    // What the last ReadObject answered: a back-reference to an object read before, and the
    // class it was created as. A reader that owns what it reads asks these instead of touching a
    // back-referenced object, which an earlier owner may already have let go.
    bool WasLastObjectReference() const { return m_bLastObjectReference; }
    CRuntimeClass* GetLastObjectClass() const { return m_pLastObjectClass; }
    // Reads as ReadObject does for readers that share what they read: the archive shares each
    // object it creates here with the reader, so a back-reference yields that same owner and
    // never a freed object. A back-reference to an object read by ReadObject, which has one
    // owner of its own, raises badIndex.
    std::shared_ptr<CObject> ReadSharedObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    // Reads a class tag. Its schema goes to *pSchema (else it becomes the object schema); an
    // object tag goes to *pObTag and answers null (without pObTag it raises badClass).
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);

    // Element counts: 16-bit below 0xFFFF, else 0xFFFF and a 32-bit count.
    void WriteCount(ULONGLONG dwCount);
    ULONGLONG ReadCount();

    CArchive& operator<<(bool b);
    CArchive& operator<<(char ch);
    CArchive& operator<<(BYTE by);
    CArchive& operator<<(short w);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(wchar_t ch); // 16 bits; a character above U+FFFF becomes U+FFFD
    CArchive& operator<<(int i);
    CArchive& operator<<(unsigned u);
    CArchive& operator<<(LONGLONG ll);
    CArchive& operator<<(ULONGLONG ull);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(const CString& str);
    CArchive& operator<<(const wchar_t* psz) { return *this << CString(psz); }
    // Types without a stored width of their own would silently widen to int.
    CArchive& operator<<(signed char) = delete;
    CArchive& operator<<(char16_t) = delete;
    CArchive& operator<<(char32_t) = delete;
    // No pointer but an object's may be written; without this a pointer would pass as a bool.
    template <class T>
    requires(!std::derived_from<std::remove_cv_t<T>, CObject>) CArchive& operator<<(T* p) = delete;

    CArchive& operator>>(bool& b);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(short& w);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(wchar_t& ch);
    CArchive& operator>>(int& i);
    CArchive& operator>>(unsigned& u);
    CArchive& operator>>(LONGLONG& ll);
    CArchive& operator>>(ULONGLONG& ull);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    // Reads the Unicode form and the untagged 8-bit form (Windows-1252).
    CArchive& operator>>(CString& str);

private:
    struct LoadEntry
    {
        CObject* pObject = nullptr;
        CRuntimeClass* pObjectClass = nullptr; // what pObject was created as
        CRuntimeClass* pClass = nullptr;
        UINT nSchema = 0;
        bool bDead = false;               // an object whose reading failed
        std::shared_ptr<CObject> pShared; // set when read by ReadSharedObject
    };

    [[noreturn]] void Throw(int cause) const;
    void CheckLoading() const;
    void CheckStoring() const;
    void CheckMapCount(ULONGLONG nCount) const;
    void WriteIndexTag(DWORD nIndex, bool bClass);
    // Makes at least n bytes available in the buffer, or raises endOfFile.
    void Require(UINT n);
    void PutBytes(const void* p, UINT n);
    template <class T>
    void PutLE(T value);
    template <class T>
    T GetLE();
    CString ReadStringBody(ULONGLONG nLength, bool bUnicode);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    size_t m_nCur = 0; // next byte to read or write
    size_t m_nMax = 0; // end of the bytes read from the file
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    bool m_bLastObjectReference = false;
    CRuntimeClass* m_pLastObjectClass = nullptr;
    size_t m_nLastObjectIndex = 0;

    DWORD m_nMapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
};

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);

// The plain structures go as their 32-bit fields, in order.
CArchive& operator<<(CArchive& ar, const POINT& point);
CArchive& operator>>(CArchive& ar, POINT& point);
CArchive& operator<<(CArchive& ar, const SIZE& size);
CArchive& operator>>(CArchive& ar, SIZE& size);
CArchive& operator<<(CArchive& ar, const RECT& rect);
CArchive& operator>>(CArchive& ar, RECT& rect);
