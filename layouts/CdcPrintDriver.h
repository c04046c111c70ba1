#pragma once

#include "layouts/CdcDriver.h"

namespace Printing
{
// The driver of a print job on the printer's (or a PDF's) context: the print fonts and metrics
// from the device's resolution.
class CdcPrintDriver : public CdcDriver
{
public:
    static constexpr float TextMarginInches = 0.05F;
    static constexpr float SmallGapInches = 0.025F;

    explicit CdcPrintDriver(CDC* dc);

    void SetStatsFontSize(bool large) override;
    void SetLabelFonts(const LabelFontDescription& main, const LabelFontDescription& info) override;
    int GetTextMargin() const override;
    int GetSmallGap() const override;
    CFont* GetFont(int fontId) override;
    void DrawBoxedLabel(CRect rect, const CString& text) override;

private:
    void MakePrintFont(int fontId, const CString& face, int size, bool bold);
    void MakePrintPointFont(int fontId, const CString& face, int size);
    bool m_printFonts = false;
};
}
