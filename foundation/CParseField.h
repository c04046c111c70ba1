#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

// One field travelling between text and the typed model: a grid cell being copied, a column of
// an import line, one typed datum. The flags say which of text and number to believe.
class CParseField
{
public:
    static constexpr UINT TextFlag = 0x1;
    static constexpr UINT NumberFlag = 0x2;

    CParseField() = default;
    CParseField(const CString& text, int status) : m_text(text), m_flags(TextFlag), m_status(status) {}
    CParseField(const CParseField&) = default;
    CParseField& operator=(const CParseField&) = default;
    virtual ~CParseField() = default;

    // Empties the texts and the number; the source status keeps its value.
    void Reset()
    {
        m_text.Empty();
        m_text2.Empty();
        m_number = 0.0;
        m_flags = 0;
        m_hidden = 0;
        m_column = -1;
        m_alignment = 33;
        m_reserved = 0;
        m_extraText.Empty();
    }

    bool HasText() const { return (m_flags & TextFlag) != 0; }
    bool HasNumber() const { return (m_flags & NumberFlag) != 0; }

    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }

    CString m_text;
    CString m_text2;
    double m_number = 0.0;
    UINT m_flags = 0;
    UINT m_hidden = 0;
    int m_column = -1;
    short m_alignment = 33;
    UINT m_reserved = 0;
    CString m_extraText;
    int m_status = 0;
};
