/*
 * Makes point fonts from a description or from the preferences. Each maker empties the font object
 * first, because one that still holds a font cannot take another.
 */
#include "ui_resources/PointFonts.h"

#include "foundation/PreferenceIds.h"
#include "platform/ui/CGdiObject.h"
#include "ui_resources/UIPreferences.h"

#include <cwchar>

namespace
{
// Tenths of a degree.
constexpr LONG Upright = 900;

// The height is in tenths of a point, as CreatePointFontIndirect expects: 90 means 9 points.
LOGFONT Describe(const CString& face, int height, LONG weight, bool italic)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    // Copies at most 31 characters; the zeroed structure supplies the ending null, so a longer
    // face name is cut short.
    std::wcsncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    return lf;
}
}

void CreatePointFontFromSpec(CFont& font, CDC* dc, const FontSpec& spec)
{
    font.DeleteObject();
    const LOGFONT lf = Describe(spec.face, spec.height, spec.weight, spec.italic);
    font.CreatePointFontIndirect(&lf, dc);
}

void CreatePointFontEx(CFont& font, CDC* dc, const CString& face, int height, bool bold, bool vertical)
{
    font.DeleteObject();
    LOGFONT lf = Describe(face, height, bold ? FW_BOLD : FW_NORMAL, false);
    if (vertical)
    {
        // Text line and characters turn by the same 90 degrees.
        lf.lfEscapement = Upright;
        lf.lfOrientation = Upright;
        lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        lf.lfClipPrecision = CLIP_LH_ANGLES;
    }
    font.CreatePointFontIndirect(&lf, dc);
}

void CreateBoldDimsFont(CFont& font, CDC* dc)
{
    font.DeleteObject();
    // Only the size is this font's own; the face is shared with the diagram font.
    font.CreatePointFont(UIPreferences::GetFontSize(PrefId::FontBoldDiagramDimsHeight),
                         UIPreferences::GetFace(PrefId::FontDiagramFace), dc);
}

void CreateSmallPartsFont(CFont& font, CDC* dc)
{
    font.DeleteObject();
    font.CreatePointFont(UIPreferences::GetFontSize(PrefId::FontSmallPartsHeight),
                         UIPreferences::GetFace(PrefId::FontDiagramFace), dc);
}
