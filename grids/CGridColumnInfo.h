#pragma once

#include "foundation/CParseField.h"
#include "foundation/ResourceText.h"
#include "grids/CellResultCode.h"
#include "platform/grid/CUGCell.h"

#include <memory>

class CWnd;

// What the import machinery asks of a column: whether it may be filled and under which field.
class TargetFieldMetaDataSource
{
public:
    virtual ~TargetFieldMetaDataSource() = default;
    virtual bool IsImportTarget() const { return false; }
    virtual int GetFieldId() const = 0;
    virtual CString GetFieldName() const = 0;
};

// One column of a grid over rows of type T held as the storage policy S says: its heading, how a
// row's field fills a cell, how an edit goes back into the row copy, how rows compare and how the
// field is copied and pasted. The manager never reads a field itself.
template <class T, class S>
class CGridColumnInfo : public S, public TargetFieldMetaDataSource
{
public:
    using Row = typename S::ItemRef;

    explicit CGridColumnInfo(const void* context = nullptr) : m_context(context) {}
    ~CGridColumnInfo() override = default;

    CString GetFieldName() const override { return GetHeaderText(); }

    virtual void GetFieldValue(const Row& row, CParseField& field) const = 0;
    // A column of the same class and settings, as freshly made.
    virtual std::unique_ptr<CGridColumnInfo> Clone() const = 0;
    virtual bool IsUserField() const { return false; }
    virtual int FillHeadingCell(CUGCell* cell) const
    {
        cell->SetText(GetHeaderText());
        cell->SetAlignment(GetAlignment());
        return 0;
    }
    virtual CString GetHeaderText() const = 0;
    virtual int Compare(const Row& a, const Row& b) const = 0;
    virtual void FillCell(const Row& row, CUGCell* cell) const = 0;
    virtual int FillGridCell(const Row& row, CUGCell* cell, bool /*editorHere*/) const
    {
        FillCell(row, cell);
        return 0;
    }
    // Both take the value into the row copy; the stored row is there to be looked at.
    virtual int SetFromCell(const Row& /*copy*/, const CUGCell& /*cell*/, const Row& /*stored*/)
    {
        return CellResultCode::Invalid;
    }
    virtual int SetFromText(const Row& /*copy*/, const CString& /*text*/, CWnd* /*editor*/,
                            const Row& /*stored*/)
    {
        return CellResultCode::Invalid;
    }
    virtual void SetCaption(const CString& /*caption*/) {}
    virtual bool IsEditableWhenPinned() const { return true; }
    virtual short GetAlignment() const { return kTextAlignment; }
    virtual bool SetFromField(const Row& row, const CParseField& field, unsigned flags) = 0;
    virtual bool IsTextColumn() const { return false; }
    virtual bool IsListedInColumnMenu() const { return true; }
    virtual bool IsAlwaysHidden() const { return false; }

    const void* GetContext() const { return m_context; }

    bool IsHidden() const { return m_hidden; }
    bool IsAvailable() const { return m_available; }
    bool IsDisplayed() const { return m_available && !m_hidden; }
    void SetHidden(bool hide)
    {
        if (!hide && IsAlwaysHidden())
            return;
        m_hidden = hide;
        if (hide)
            m_position = -1;
    }
    void SetAvailableFlag(bool available) { m_available = available; }
    void SetHiddenFlag(bool hidden) { m_hidden = hidden; }
    int GetPosition() const { return m_position; }
    void SetPosition(int position) { m_position = position; }
    int GetOrder() const { return m_order; }
    void SetOrder(int order) { m_order = order; }

    static constexpr short kTextAlignment = UG_ALIGNLEFT | UG_ALIGNVCENTER;
    static constexpr short kNumberAlignment = UG_ALIGNRIGHT | UG_ALIGNVCENTER;
    static constexpr short kMarkAlignment = UG_ALIGNCENTER | UG_ALIGNVCENTER;

private:
    const void* m_context;
    bool m_hidden = false;
    bool m_available = true;
    int m_position = -1;
    int m_order = -1;
};
