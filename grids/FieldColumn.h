#pragma once

#include "grids/CGridColumnInfo.h"
#include "grids/CellLooks.h"

#include <functional>
#include <utility>

// The kinds of value a typed column shows; each has its look, its compare and its edit rules.
enum class FieldKind
{
    Text,
    Length,
    Count,
    Money,
    Check,
    DropList
};

// A column made of accessors rather than a class of its own: the text of the field, its number for
// sorting (numeric kinds), the setter that checks and stores typed or pasted text into the row copy
// (no setter: read-only), and for drop lists the current choices. Typing and pasting go through the
// same setter, so both keep the same ranges.
template <class T>
struct FieldAccess
{
    std::function<CString(const T&)> text;
    std::function<double(const T&)> number;
    // (row copy, text without line feeds, stored row) -> a CellResultCode.
    std::function<int(T&, const CString&, const T&)> set;
    std::function<CString()> choices;
    // Whether the field may be edited in this row at all.
    std::function<bool(const T&)> editable;
    // A pasted or imported field under the caller's flags, where it follows rules of its own (a name
    // that may make what it names); true when taken.
    std::function<bool(T&, const CParseField&, unsigned)> fromField;
};

template <class T, class S>
class FieldColumn : public CGridColumnInfo<T, S>
{
public:
    using Base = CGridColumnInfo<T, S>;
    using Row = typename Base::Row;

    FieldColumn(int fieldId, int headingTextId, FieldKind kind, FieldAccess<T> access,
                const void* context = nullptr)
        : Base(context), m_fieldId(fieldId), m_headingId(headingTextId), m_kind(kind),
          m_access(std::move(access))
    {
    }

    int GetFieldId() const override { return m_fieldId; }
    CString GetHeaderText() const override
    {
        return m_caption.IsEmpty() ? GetResourceHeaderText(m_headingId) : m_caption;
    }
    CString GetFieldName() const override
    {
        return m_caption.IsEmpty() ? GetResourceText(m_headingId) : m_caption;
    }
    void SetCaption(const CString& caption) override { m_caption = caption; }
    std::unique_ptr<Base> Clone() const override
    {
        auto copy =
            std::make_unique<FieldColumn>(m_fieldId, m_headingId, m_kind, m_access, this->GetContext());
        copy->m_caption = m_caption;
        copy->m_textColumn = m_textColumn;
        copy->m_importTarget = m_importTarget;
        copy->m_rowChoices = m_rowChoices;
        return copy;
    }
    bool IsTextColumn() const override { return m_textColumn; }
    void SetTextColumn(bool text) { m_textColumn = text; }
    // Whether an import offers the field as one of its targets.
    bool IsImportTarget() const override { return m_importTarget; }
    void SetImportTarget(bool target) { m_importTarget = target; }
    FieldKind GetKind() const { return m_kind; }
    bool IsReadOnly(const T& row) const
    {
        return !m_access.set || (m_access.editable && !m_access.editable(row));
    }

    short GetAlignment() const override
    {
        switch (m_kind)
        {
        case FieldKind::Length:
            return CellLooks::LengthAlignment();
        case FieldKind::Count:
        case FieldKind::Money:
            return CellLooks::NumberAlignment;
        case FieldKind::Check:
            return CellLooks::MarkAlignment;
        default:
            return CellLooks::TextAlignment;
        }
    }

    CString GetText(const T& row) const { return m_access.text(row); }
    // Drop-list choices that depend on the row (a material's own kind).
    void SetChoicesOfRow(std::function<CString(const T&)> choices) { m_rowChoices = std::move(choices); }

    void FillCell(const Row& row, CUGCell* cell) const override
    {
        const CString text = m_access.text(*row);
        switch (m_kind)
        {
        case FieldKind::Text:
            CellLooks::FillText(*cell, text, CellLooks::TextAlignment);
            break;
        case FieldKind::Check:
            CellLooks::FillCheck(*cell, text);
            break;
        case FieldKind::DropList:
            CellLooks::FillDropList(*cell, text,
                                    m_rowChoices ? m_rowChoices(*row)
                                                 : (m_access.choices ? m_access.choices() : CString()));
            break;
        default:
            CellLooks::FillNumberText(*cell, text, GetAlignment());
            break;
        }
        if (IsReadOnly(*row))
        {
            cell->SetReadOnly(TRUE);
            cell->SetBackColor(CellLooks::ReadOnlyColour);
        }
    }

    int Compare(const Row& a, const Row& b) const override
    {
        if (m_access.number && m_kind != FieldKind::Text && m_kind != FieldKind::DropList)
            return CellLooks::CompareNumbers(m_access.number(*a), m_access.number(*b));
        if (m_kind == FieldKind::Check)
            return CellLooks::CompareOrdinal(m_access.text(*a), m_access.text(*b));
        return CellLooks::CompareTexts(m_access.text(*a), m_access.text(*b));
    }

    int SetFromText(const Row& copy, const CString& text, CWnd* /*editor*/, const Row& stored) override
    {
        return Store(copy, CellLooks::WithoutLineFeeds(text), stored);
    }
    int SetFromCell(const Row& copy, const CUGCell& cell, const Row& stored) override
    {
        if (m_kind == FieldKind::Check)
            return Store(copy, cell.GetNumberOrText() > 0.0 ? CString(L"1") : CString(L"0"), stored);
        if (m_kind == FieldKind::DropList)
            return Store(copy, cell.GetText(), stored);
        return CellResultCode::Invalid;
    }
    bool SetFromField(const Row& row, const CParseField& field, unsigned flags) override
    {
        if (m_access.fromField)
            return m_access.fromField(*row, field, flags);
        if (IsReadOnly(*row))
            return true; // a copied read-only field comes back with its row and is left as it is
        const int result = Store(row, CellLooks::WithoutLineFeeds(field.m_text), row);
        return result == CellResultCode::Changed || result == CellResultCode::Unchanged;
    }
    void GetFieldValue(const Row& row, CParseField& field) const override
    {
        field.Reset();
        field.m_text = m_access.text(*row);
        field.m_flags = CParseField::TextFlag;
        if (m_access.number && m_kind != FieldKind::Text && m_kind != FieldKind::DropList)
        {
            field.m_number = m_access.number(*row);
            field.m_flags |= CParseField::NumberFlag;
        }
        field.m_alignment = GetAlignment();
    }

private:
    int Store(const Row& copy, const CString& text, const Row& stored)
    {
        if (IsReadOnly(*stored))
            return CellResultCode::Invalid;
        if ((m_kind == FieldKind::Text || m_kind == FieldKind::DropList) && text == m_access.text(*copy))
            return CellResultCode::Unchanged;
        return m_access.set(*copy, text, *stored);
    }

    int m_fieldId;
    int m_headingId;
    FieldKind m_kind;
    FieldAccess<T> m_access;
    CString m_caption;
    bool m_textColumn = false;
    bool m_importTarget = false;
    std::function<CString(const T&)> m_rowChoices;
};
