#pragma once

#include "platform/core/CString.h"
#include "printing/PrintRowBase.h"

#include <utility>
#include <vector>

namespace Printing
{
// A row that takes no room and draws nothing.
class NullPrintRow : public PrintRowBase
{
public:
    int Measure() const override { return 0; }
    void Paint(IDeviceDriver&) override {}
};

// Two rows side by side: the left one takes the larger half of an odd width.
class PrintRowWithColumns : public PrintRowBase
{
public:
    PrintRowWithColumns(const CRect& position, PrintRowPtr left, PrintRowPtr right);
    void Paint(IDeviceDriver& driver) override;

private:
    PrintRowPtr m_left;
    PrintRowPtr m_right;
};

// The gap between blocks; at the foot of a page it shrinks to what is left, so it never forces a
// page break.
class CollapsibleMarginPrintRow : public PrintRowBase
{
public:
    static constexpr float GapInches = 0.3F;
    CollapsibleMarginPrintRow(const CRect& position, IDeviceDriver& driver);
    void Paint(IDeviceDriver&) override {}
};

// A section title (style 1) or a sub-title (style 2). It asks for three times its height, so that
// a title does not end a page.
class SectionTitlePrintRow : public PrintRowBase
{
public:
    static constexpr int SectionStyle = 1;
    static constexpr int SubTitleStyle = 2;
    SectionTitlePrintRow(const CRect& position, IDeviceDriver& driver, CString text, int style);
    int Measure() const override { return 3 * GetHeight(); }
    void Paint(IDeviceDriver& driver) override;
    const CString& GetText() const { return m_text; }

private:
    CString m_text;
    int m_font;
};

// A framed box of fixed lines of body text.
class FixedPlainTextPrintRow : public PrintRowBase
{
public:
    FixedPlainTextPrintRow(const CRect& position, IDeviceDriver& driver, std::vector<CString> lines);
    void Paint(IDeviceDriver& driver) override;

private:
    std::vector<CString> m_lines;
};

// A title band over a framed box of label and value pairs; one pair without a label prints its
// value across the box.
class LabeledContentPrintRow : public PrintRowBase
{
public:
    using Pairs = std::vector<std::pair<CString, CString>>;
    static constexpr float LabelColumnShare = 0.3F;
    LabeledContentPrintRow(const CRect& position, IDeviceDriver& driver, CString title, Pairs pairs);
    LabeledContentPrintRow(const CRect& position, IDeviceDriver& driver, CString title, const CString& value);
    void Paint(IDeviceDriver& driver) override;

private:
    CString m_title;
    Pairs m_pairs;
};

// A picture laid over the page without taking room: at the foot of the rectangle, centred
// (placement 0), or at its top right (placement 1). A file that cannot be read draws nothing.
class ImageOverlayPrintRow : public PrintRowBase
{
public:
    static constexpr int BottomCentre = 0;
    static constexpr int TopRight = 1;
    ImageOverlayPrintRow(const CRect& area, CString file, float heightInches, int placement);
    int Measure() const override { return 0; }
    void Paint(IDeviceDriver& driver) override;
    // Where the picture of that size goes; empty for a picture without a size.
    CRect PlacePicture(IDeviceDriver& driver, CSize picture) const;

private:
    CRect m_area;
    CString m_file;
    float m_heightInches;
    int m_placement;
};

template <typename Row, typename... Args>
std::shared_ptr<Row> MakeRow(Args&&... args)
{
    return std::make_shared<Row>(std::forward<Args>(args)...);
}
} // namespace Printing
