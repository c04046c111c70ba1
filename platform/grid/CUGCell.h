#pragma once

// CUGCell ("Ultimate Grid cell"): the values and look of one grid cell as a data source fills it
// in. A property that was never set stays unset, so defaults of grid, heading and column can be
// laid under a data source's answer (CopyInfoFrom copies only what the source has set).

#include "platform/core/CString.h"
#include "platform/grid/UGDefines.h"

#include <optional>

class CUGCell
{
public:
    void ClearAll() { *this = CUGCell(); }
    // Copies every property the other cell has set.
    void CopyInfoFrom(const CUGCell& other);

    void SetText(LPCTSTR text);
    const CString& GetText() const { return m_text; }
    LPCTSTR GetTextPtr() const { return m_text; }
    int GetTextLength() const { return m_text.GetLength(); }
    bool IsTextSet() const { return m_textSet; }

    // A number also sets the text, as the kit shows numbers.
    void SetNumber(double number);
    double GetNumber() const { return m_number.value_or(0.0); }
    bool IsNumberSet() const { return m_number.has_value(); }
    // The number when one was set, else the text read as a number (0 when it is not one).
    double GetNumberOrText() const;

    // Drop-list choices (one per line, each ending "\n") or a note's text.
    void SetLabelText(LPCTSTR text);
    const CString& GetLabelText() const { return m_label; }

    void SetCellType(int type) { m_cellType = type; }
    int GetCellType() const { return m_cellType.value_or(UGCT_NORMAL); }
    void SetCellTypeEx(long style) { m_cellTypeEx = style; }
    long GetCellTypeEx() const { return m_cellTypeEx.value_or(0); }

    void SetAlignment(short align) { m_alignment = align; }
    short GetAlignment() const
    {
        return m_alignment.value_or(static_cast<short>(UG_ALIGNLEFT | UG_ALIGNVCENTER));
    }

    void SetBackColor(COLORREF color) { m_backColor = color; }
    bool IsBackColorSet() const { return m_backColor.has_value(); }
    COLORREF GetBackColor() const { return m_backColor.value_or(kDefaultBackColor); }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    bool IsTextColorSet() const { return m_textColor.has_value(); }
    COLORREF GetTextColor() const { return m_textColor.value_or(kDefaultTextColor); }

    // The font as an index from the control's AddFont; -1 = the grid's font.
    void SetFont(int fontIndex) { m_font = fontIndex; }
    int GetFont() const { return m_font.value_or(-1); }

    void SetReadOnly(BOOL readOnly) { m_readOnly = readOnly != FALSE; }
    BOOL GetReadOnly() const { return m_readOnly.value_or(false) ? TRUE : FALSE; }

    void SetDataType(int type) { m_dataType = type; }
    int GetDataType() const { return m_dataType.value_or(UGCELLDATA_STRING); }

    // UG_BDR_... bits; 0 none.
    void SetBorder(short border) { m_border = border; }
    short GetBorder() const { return m_border.value_or(short{0}); }

    // A value the program keeps with the cell.
    void SetParam(long param) { m_param = param; }
    long GetParam() const { return m_param.value_or(0); }

    // Check boxes hold 1.0 when checked.
    bool IsChecked() const { return GetNumberOrText() != 0.0; }

    static constexpr COLORREF kDefaultBackColor = 0xFFFFFF;
    static constexpr COLORREF kDefaultTextColor = 0x000000;

private:
    CString m_text;
    bool m_textSet = false;
    std::optional<double> m_number;
    CString m_label;
    bool m_labelSet = false;
    std::optional<int> m_cellType;
    std::optional<long> m_cellTypeEx;
    std::optional<short> m_alignment;
    std::optional<COLORREF> m_backColor;
    std::optional<COLORREF> m_textColor;
    std::optional<int> m_font;
    std::optional<bool> m_readOnly;
    std::optional<int> m_dataType;
    std::optional<long> m_param;
    std::optional<short> m_border;
};
