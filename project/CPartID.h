#pragma once

#include "foundation/IFieldParseable.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <memory>

class ArchiveWrapper;

// Display styles of part IDs (preference "Part Number Style").
namespace PartIDMode
{
inline constexpr short Current = 0;
inline constexpr short Number = 1;
inline constexpr short Letters = 2;
inline constexpr short Text = 3;
} // namespace PartIDMode

// The program-wide part-ID style, 1 to 3; other values are stored as given and read as text.
short GetPartIDMode();
void SetPartIDMode(short mode);
// The preferences hand the mode over as they load; the composition root installs this before they do.
void InstallPartIDModeHandler();

// The number and free text of a part ID.
struct PartIDImpl
{
    int number = 1;
    CString text;

    // The four-digit text a number gives ("%.4d").
    static CString FormatNumber(int number);
};

// A part's ID: a number that orders and renumbers the parts of a list, and a text the user sets.
// How IDs show, compare and sort follows the program-wide style.
class CPartID : public CObject, public IFieldParseable
{
    DECLARE_SERIAL(CPartID)

public:
    CPartID();
    explicit CPartID(int number);
    CPartID(const CPartID& other);
    CPartID& operator=(const CPartID& other);
    ~CPartID() override;

    virtual void SerializeBody(ArchiveWrapper& ar);

    // IFieldParseable: bit 0 of which asks for the text, " " and the formatted ID.
    bool GetField(CParseField& field, int which) const override;
    // Takes the text without leading white space; the number stays.
    bool SetField(const CParseField& field) override;

    int GetNumber() const { return m_impl->number; }
    void SetNumber(int number) { m_impl->number = number; }
    const CString& GetText() const { return m_impl->text; }
    void SetText(const CString& text) { m_impl->text = text; }
    void CopyFrom(const CPartID& other);

    // Mode 0 stands for the current style.
    CString Format(int mode = PartIDMode::Current) const;
    CString FormatLetters() const;

    bool operator==(const CPartID& other) const;
    bool operator!=(const CPartID& other) const { return !(*this == other); }
    // The order of sorting in the current style.
    bool Precedes(const CPartID& other) const;
    bool HasSameText(const CPartID& other) const { return GetText() == other.GetText(); }

    // The ID as it was; the number then grows by one, the text stays.
    CPartID operator++(int);

private:
    std::unique_ptr<PartIDImpl> m_impl;
};

// The spreadsheet column name of a number: "" for 0, A to Z, AA to ZZ, AAA to ZZZ, then the
// decimal text from 18279 on. Negative numbers are refused (std::invalid_argument).
CString ColumnLetterName(int number);
