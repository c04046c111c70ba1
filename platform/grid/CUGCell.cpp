/*
 * Layers the properties of one grid cell over another and converts between a cell's text and its
 * number. Only set properties are copied, so the target keeps its own values for the others.
 */
#include "platform/grid/CUGCell.h"

#include <cwchar>
#include <sstream>

void CUGCell::CopyInfoFrom(const CUGCell& other)
{
    // The flag, not the content, decides, so a text set to empty still replaces the target's text.
    if (other.m_textSet)
    {
        m_text = other.m_text;
        m_textSet = true;
    }
    if (other.m_number)
        m_number = other.m_number;
    if (other.m_labelSet)
    {
        m_label = other.m_label;
        m_labelSet = true;
    }
    if (other.m_cellType)
        m_cellType = other.m_cellType;
    if (other.m_cellTypeEx)
        m_cellTypeEx = other.m_cellTypeEx;
    if (other.m_alignment)
        m_alignment = other.m_alignment;
    if (other.m_backColor)
        m_backColor = other.m_backColor;
    if (other.m_textColor)
        m_textColor = other.m_textColor;
    if (other.m_font)
        m_font = other.m_font;
    if (other.m_readOnly)
        m_readOnly = other.m_readOnly;
    if (other.m_dataType)
        m_dataType = other.m_dataType;
    if (other.m_param)
        m_param = other.m_param;
    if (other.m_border)
        m_border = other.m_border;
}

void CUGCell::SetText(LPCTSTR text)
{
    m_text = text ? text : L"";
    m_textSet = true;
    // GetNumberOrText prefers the number, so an old one would hide the new text.
    m_number.reset();
}

void CUGCell::SetNumber(double number)
{
    std::wostringstream out;
    // The stream's default precision shows six significant digits; m_number keeps the full value.
    out << number;
    m_text = out.str();
    m_textSet = true;
    m_number = number;
}

double CUGCell::GetNumberOrText() const
{
    if (m_number)
        return *m_number;
    const wchar_t* begin = m_text;
    wchar_t* end = nullptr;
    const double value = std::wcstod(begin, &end);
    // Leading digits are enough: "12 kg" reads as 12.
    return end == begin ? 0.0 : value;
}

void CUGCell::SetLabelText(LPCTSTR text)
{
    m_label = text ? text : L"";
    m_labelSet = true;
}
