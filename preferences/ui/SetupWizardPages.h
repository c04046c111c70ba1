/*
 * Declares the wizard's pages on a common base that gives them access to the wizard and its fonts.
 * The pages share data only through the SetupWizard reference, using the page activation calls to
 * load and store it.
 */
#pragma once

#include "foundation/ui/CDimensionEdit.h"
#include "platform/ui/CPropertyPage.h"

#include <array>

class SetupWizard;

// Suw: set-up wizard. The wizard's pages; their texts are the wizard's own and not translated.
class SuwPage : public CPropertyPage
{
protected:
    // The wizard passes itself while it is still being constructed, so page constructors may keep
    // the reference but should not use the wizard's fonts yet.
    SuwPage(const CDialogTemplate& dialogTemplate, SetupWizard& wizard);
    // Gives every control the body font, the headline the larger one.
    void SetFonts(int headline);

    // Not owned: the wizard owns its pages and so outlives them.
    SetupWizard& m_wizard;
};

class SuwIntro : public SuwPage
{
public:
    static constexpr int IDC_HEADLINE = 32342;
    explicit SuwIntro(SetupWizard& wizard);

protected:
    BOOL OnInitDialog() override;
};

class SuwDimensions : public SuwPage
{
public:
    static constexpr int IDC_INCHES = 32340;
    static constexpr int IDC_MILLIMETRES = 32338;
    static constexpr int IDC_WXL = 32341;
    static constexpr int IDC_LXW = 32339;
    explicit SuwDimensions(SetupWizard& wizard);

protected:
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
};

class SuwDefaultSizes : public SuwPage
{
public:
    static constexpr int IDC_THICKNESS = 32350;
    static constexpr int IDC_WIDTH = 32348;
    static constexpr int IDC_LENGTH = 32349;
    explicit SuwDefaultSizes(SetupWizard& wizard);

protected:
    BOOL OnInitDialog() override;
    // Reloads the edits each time, as the units may have changed on the page before.
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

private:
    // Thickness, width and length, in that order.
    std::array<CDimensionEdit, 3> m_sizes;
};

class SuwFinalPg : public SuwPage
{
public:
    static constexpr int IDC_QUICK_START = 32358;
    static constexpr int IDC_GET_TO_WORK = 511;
    explicit SuwFinalPg(SetupWizard& wizard);

protected:
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
};
