#pragma once

// The base of the read-only B.O.M. grids. A manager walks its bill with a cursor and writes every
// cell of its grid directly, as the text shown and, for numbers, money and lengths, a value to sort
// by. The base owns the headings, alignments, set-up, filling and re-sorting; each manager
// supplies its columns and its cursor.

#include "bom_window/ReadOnlyGridData.h"
#include "platform/core/CString.h"

#include <vector>

class CDimension;
class CMoney;
class CUGRowMode;

class QuickGridMgr
{
public:
    static constexpr short AlignLeft = 33;
    static constexpr short AlignRight = 34;

    explicit QuickGridMgr(CUGRowMode* grid);
    virtual ~QuickGridMgr() = default;
    QuickGridMgr(const QuickGridMgr&) = delete;
    QuickGridMgr& operator=(const QuickGridMgr&) = delete;

    virtual int GetColumnCount() const = 0;
    // AddHeading once per column, in column order.
    virtual void AddHeadings() = 0;
    // AddAlignment once per column.
    virtual void AddAlignments() = 0;
    // Positions the cursor on the first row; false when there is none.
    virtual bool MoveFirst() = 0;
    // Advances; false after the last row.
    virtual bool MoveNext() = 0;
    // One cell of the current row.
    virtual void FillCell(long row, int dataColumn, int gridColumn) = 0;
    virtual bool UsesPreferredSizing() const { return true; }
    virtual void RestoreColumnPositions() {}
    virtual void BeforeFill() {}
    // 2 when "Pro-Rate Costs" is on, else 0.
    virtual int GetQuantityDecimals() const;
    // Whether heading clicks sort the grid and a fill sorts it again.
    virtual bool IsSortable() const { return true; }

    // Look, sizing mode, columns, headings and alignments; sorted by the first data column.
    void Setup();
    // Refills every row inside one redraw lock, keeping the user's sort and column order.
    void Fill();
    void ClearRows();
    void ApplyHeadings();
    void ApplyAlignments();
    void ApplySizing();
    void SetSizingMode(int mode);

    CUGRowMode* GetGrid() const { return m_grid; }
    const ReadOnlyGridData& GetData() const { return m_data; }

protected:
    void AddHeading(int textId) { m_headings.push_back(textId); }
    void AddAlignment(short alignment) { m_alignments.push_back(alignment); }

    // Cell writers; all take the data column and the grid row.
    void SetTextCell(int dataColumn, long row, const CString& text, bool ellipsis = false);
    void SetNumberCell(int dataColumn, long row, const CString& text, double value);
    void SetNoteCell(int dataColumn, long row, const CString& text, const CString& note);
    void SetMoneyCell(int dataColumn, long row, const CMoney& amount);
    void SetQuantityCell(int dataColumn, long row, double quantity, int decimals);
    void SetLengthCell(int dataColumn, long row, const CDimension& length);

    // The alignment of length columns: the user's dimension alignment.
    static short LengthAlignment();

private:
    void SetupGridLook();

    CUGRowMode* m_grid;
    ReadOnlyGridData m_data;
    std::vector<int> m_headings;
    std::vector<short> m_alignments;
};
