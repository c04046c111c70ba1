#pragma once

#include "platform/core/CFile.h"

#include <string>
#include <vector>

// A buffered file with text lines. The encoding comes from the open flags: typeUtf8 (UTF-8; a
// byte-order mark is written to an empty file and skipped when read; a UTF-16LE mark found on
// reading switches to UTF-16LE), typeUnicode (UTF-16LE, likewise with its mark), otherwise 8-bit
// text where each byte is the character of the same value. With typeDetectMark a file read from
// the start takes its encoding from its byte-order mark (UTF-8 or UTF-16LE, the mark skipped) and
// only an unmarked file keeps the flags' encoding. In text mode (the default, typeText) every "\n"
// written becomes CR LF and a CR LF read becomes "\n"; typeBinary keeps bytes as they are. With
// typeAnyLineEnd a line read ends at CR LF, a lone LF or a lone CR, in either mode.
class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)

public:
    enum Encoding
    {
        encodingAnsi,
        encodingUtf8,
        encodingUtf16LE
    };

    // What ended the line that ReadString(CString&) read last.
    enum LineEnd
    {
        lineEndNone, // the end of the file, or nothing read yet
        lineEndLf,
        lineEndCrLf, // in text mode or with typeAnyLineEnd
        lineEndCr    // with typeAnyLineEnd only
    };

    CStdioFile();
    // Opens or throws CFileException.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // Writes the text; an 8-bit file that meets a character above U+00FF keeps what came before
    // it and throws CFileException (m_lOsError EILSEQ).
    virtual void WriteString(LPCTSTR lpsz);
    // Reads the next line without its line end; FALSE at the end of the file. A last line
    // without a line end is read too.
    virtual BOOL ReadString(CString& rString);
    // Reads at most nMax - 1 characters of the next line into lpsz and ends them with a zero.
    // The line end, when reached, is kept as one "\n" (in text mode CR LF reads as "\n").
    // Null at the end of the file; a line longer than the buffer goes on with the next call.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

    Encoding GetEncoding() const { return m_encoding; }
    LineEnd GetLineEnd() const { return m_lineEnd; }

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    // Writes the buffer to the file (without syncing the disk, as the C runtime's flush).
    void Flush() override;
    void Close() override;
    void Abort() override;

private:
    void FlushWriteBuffer();
    void DropReadBuffer();
    // Fills the read buffer when empty; false at the end of the file.
    bool FillReadBuffer();
    bool ReadByteLine(std::string& line);
    bool ReadUnitLine(std::u16string& line);
    // After a CR read: takes an LF that directly follows it; true when there was one.
    bool TakeLfAfterCr();
    // Makes n unread bytes available in the read buffer; false when the file has fewer.
    bool EnsureBuffered(size_t n);
    // The next character in the file's encoding (text mode turns CR LF into LF); false at the end.
    bool ReadChar(wchar_t& ch);
    void PrepareEncoding(UINT nOpenFlags);

    Encoding m_encoding = encodingAnsi;
    bool m_bText = true;
    bool m_bAnyLineEnd = false;
    LineEnd m_lineEnd = lineEndNone;
    std::vector<char> m_readBuffer;
    size_t m_nReadPos = 0;
    std::string m_writeBuffer;
};
