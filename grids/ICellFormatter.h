/*
 * Moves one field of a row between its source and a grid cell. FillCell puts the value into a
 * cell, the setters take typed text, a finished cell or an import field back into the row, and
 * Compare orders two rows by the field. The field id comes with every call and each of these
 * methods is const, so a formatter keeps no row; what it does hold is display settings. FillCell
 * and Compare must be written for each kind of value, while the setters have a shared base
 * version.
 */
#pragma once

// The formatters of the simple grid: each knows one kind of value and reaches its row only through
// the field-id operations of IGridSource. One formatter may serve several columns.

#include "commands/IGridSource.h"
#include "grids/CellLooks.h"

#include <functional>
#include <memory>

class CParseField;
class CUGCell;

class ICellFormatter
{
public:
    using Source = std::shared_ptr<IGridSource>;

    virtual ~ICellFormatter() = default;
    virtual short GetAlignment() const { return CellLooks::TextAlignment; }
    virtual int FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const = 0;
    // Of the formatters below only the text one replaces this; money, lengths, marks and drop
    // lists take typed text through the base version.
    virtual int SetFromText(IGridSource& source, const CString& text, int fieldId,
                            const Source& stored) const;
    // Replaced by the mark and drop-list formatters, the kinds that read their value from the cell
    // itself.
    virtual int SetFromCell(IGridSource& source, const CUGCell& cell, int fieldId,
                            const Source& stored) const;
    virtual int Compare(const IGridSource& a, const IGridSource& b, int fieldId) const = 0;
    // Not virtual, so import and paste treat a field alike whatever formatter shows it.
    bool SetFromField(IGridSource& source, int fieldId, const CParseField& field, unsigned flags) const;
    void GetFieldValue(const IGridSource& source, int fieldId, CParseField& field) const;
    // Does nothing here, so the type can be set on any formatter without asking whether it marks
    // notes.
    virtual void SetNoteCellType(int /*type*/) {}
};

class TextCellFormatter : public ICellFormatter
{
public:
    explicit TextCellFormatter(short alignment = CellLooks::TextAlignment) : m_alignment(alignment) {}
    short GetAlignment() const override { return m_alignment; }
    int FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const override;
    int SetFromText(IGridSource& source, const CString& text, int fieldId,
                    const Source& stored) const override;
    int Compare(const IGridSource& a, const IGridSource& b, int fieldId) const override;

private:
    short m_alignment;
};

class MoneyCellFormatter : public ICellFormatter
{
public:
    short GetAlignment() const override { return CellLooks::NumberAlignment; }
    int FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const override;
    int Compare(const IGridSource& a, const IGridSource& b, int fieldId) const override;
};

class DimensionCellFormatter : public ICellFormatter
{
public:
    // Asked on each call, not kept, so the alignment follows whatever LengthAlignment answers at
    // that moment.
    short GetAlignment() const override { return CellLooks::LengthAlignment(); }
    int FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const override;
    int Compare(const IGridSource& a, const IGridSource& b, int fieldId) const override;
};

class BoolCellFormatter : public ICellFormatter
{
public:
    short GetAlignment() const override { return CellLooks::MarkAlignment; }
    int FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const override;
    int SetFromCell(IGridSource& source, const CUGCell& cell, int fieldId,
                    const Source& stored) const override;
    int Compare(const IGridSource& a, const IGridSource& b, int fieldId) const override;
};

class DropListCellFormatter : public ICellFormatter
{
public:
    using ChoiceText = std::function<CString()>;
    // The choices are asked anew on every fill, so a list that changes is always current.
    DropListCellFormatter(ChoiceText choices, const CString& fixedChoices)
        : m_choices(std::move(choices)), m_fixed(fixedChoices)
    {
    }
    int FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const override;
    int SetFromCell(IGridSource& source, const CUGCell& cell, int fieldId,
                    const Source& stored) const override;
    int Compare(const IGridSource& a, const IGridSource& b, int fieldId) const override;

private:
    // Kept and called long after construction, so whatever it captures must live as long as the
    // formatter.
    ChoiceText m_choices;
    CString m_fixed;
};

// Only the filling differs from plain text: typing and comparing are inherited and see the value
// field, not the notes field.
class TextCellWithNotesFormatter : public TextCellFormatter
{
public:
    explicit TextCellWithNotesFormatter(int notesField) : m_notesField(notesField) {}
    int FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const override;
    void SetNoteCellType(int type) override { m_noteType = type; }

private:
    int m_notesField;
    // Stays -1 until SetNoteCellType is called. Columns that share one formatter share this type
    // and the notes field too.
    int m_noteType = -1;
};

// Repeats the note members of the text variant over money. The two have no common note base, so a
// change to one must be made in the other as well.
class MoneyCellWithNotesFormatter : public MoneyCellFormatter
{
public:
    explicit MoneyCellWithNotesFormatter(int notesField) : m_notesField(notesField) {}
    int FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const override;
    void SetNoteCellType(int type) override { m_noteType = type; }

private:
    int m_notesField;
    int m_noteType = -1;
};
