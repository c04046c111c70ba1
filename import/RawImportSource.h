#pragma once

#include "platform/core/CString.h"

#include <vector>

class IImportClipboard;

// The lines of text an import reads, and the name of the stored format used last for this kind of
// source (kept in the preferences).
class RawImportSource
{
public:
    virtual ~RawImportSource() = default;

    // Fills the lines; false when nothing could be read (the source has reported why).
    virtual bool Read() = 0;
    virtual bool IsClipboard() const = 0;
    virtual CString GetDescription() const = 0;
    virtual bool HasRecentFormat() const;
    // The clipboard answers the given name, or its preference when that is empty; a file always
    // answers its preference.
    virtual CString GetRecentFormatName(const CString& name) const = 0;
    virtual void SetRecentFormatName(const CString& name) = 0;
    virtual CString GetDefaultDelimiter() const = 0;

    const std::vector<CString>& GetLines() const { return m_lines; }
    bool IsEmpty() const { return m_lines.empty(); }

protected:
    std::vector<CString> m_lines;
};

class ClipboardImportSource : public RawImportSource
{
public:
    explicit ClipboardImportSource(IImportClipboard& clipboard) : m_clipboard(clipboard) {}

    // Unlike a missing text, a clipboard held by another program is a failure, so the import does
    // not end as if there were nothing to import.
    bool Read() override;
    bool IsClipboard() const override { return true; }
    CString GetDescription() const override;
    CString GetRecentFormatName(const CString& name) const override;
    void SetRecentFormatName(const CString& name) override;
    CString GetDefaultDelimiter() const override { return L"\t"; }

private:
    IImportClipboard& m_clipboard;
};

class TextFileImportSource : public RawImportSource
{
public:
    explicit TextFileImportSource(const CString& path) : m_path(path) {}

    bool Read() override;
    bool IsClipboard() const override { return false; }
    CString GetDescription() const override { return m_path; }
    CString GetRecentFormatName(const CString& name) const override;
    void SetRecentFormatName(const CString& name) override;
    CString GetDefaultDelimiter() const override { return L","; }
    const CString& GetPath() const { return m_path; }

private:
    CString m_path;
};

// Text ids the sources and the import around them report with.
namespace ImportSourceText
{
inline constexpr int Clipboard = 4294;
inline constexpr int FileUnreadable = 4231;
} // namespace ImportSourceText
