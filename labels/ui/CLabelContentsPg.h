#pragma once

#include "foundation/LabelSettings.h"
#include "platform/ui/CPropertyPage.h"

#include <functional>

// The "Label Contents" page: what each label shows and its two fonts, on the sheet's copy of the
// label settings.
class CLabelContentsPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 535;
    static constexpr int OptionsGroup = 437;
    static constexpr int OnePerCopy = 393;
    static constexpr int ShowDescription = 394;
    static constexpr int ShowSubAssembly = 391;
    static constexpr int ShowCopies = 389;
    static constexpr int ShowDimensions = 395;
    static constexpr int FinishedSize = 505;
    static constexpr int FinalCutSize = 504;
    static constexpr int ShowNotes = 399;
    static constexpr int ShowMaterial = 400;
    static constexpr int ShowInfo = 401;
    static constexpr int MainFontLabel = 438;
    static constexpr int MainFace = 397;
    static constexpr int MainSizeLabel = 439;
    static constexpr int MainSize = 396;
    static constexpr int MainStyle = 398;
    static constexpr int ChooseMain = 392;
    static constexpr int InfoFontLabel = 440;
    static constexpr int InfoFace = 402;
    static constexpr int InfoSizeLabel = 441;
    static constexpr int InfoSize = 403;
    static constexpr int InfoStyle = 404;
    static constexpr int ChooseInfo = 405;

    // Asks for a font starting from the one given; false when the user cancelled.
    using FontChooser = std::function<bool(LabelFont& font)>;

    explicit CLabelContentsPg(LabelSettings& settings);

    void SetCaption(const CString& title) { m_strCaption = title; }
    // The font dialog over the installed fonts unless a test gives another chooser.
    void SetFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }

protected:
    BOOL OnInitDialog() override;

private:
    void ReadChecks();
    void ShowFonts();
    void Choose(LabelFont& font);

    LabelSettings& m_settings;
    FontChooser m_chooseFont;
};
