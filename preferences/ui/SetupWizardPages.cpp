/*
 * Lays out the wizard's four pages and carries their values to and from the SetupWizard they refer
 * to. The pages hold no settings of their own: they load from the wizard when initialised or
 * activated and write back in OnKillActive. The order matters between pages, because the units
 * stored on leaving the dimensions page decide how the sizes page formats its edits. Fonts also
 * belong to the wizard and are put on the controls once a page is initialised.
 */
#include "preferences/ui/SetupWizardPages.h"

#include "preferences/ui/SetupWizard.h"

namespace
{
// Page sizes and item positions are in dialog units.
constexpr int PageWidth = 260;
constexpr int PageHeight = 150;
// Equals the wizard's body font, 90 tenths of a point. Dialog units are measured from the
// template's font, so if the two sizes drift apart the texts no longer fit the rectangles laid out
// for them.
constexpr int BodyPoints = 9;

// Gives each wizard page the same size and font; only the caption and items differ.
CDialogTemplate WizardTemplate(const wchar_t* caption, std::vector<DialogItem> items)
{
    CDialogTemplate t = dlg::PropertyPage(PageWidth, PageHeight, caption);
    t.fontName = L"Verdana";
    t.pointSize = BodyPoints;
    t.items = std::move(items);
    return t;
}

// Even the fixed texts have ids of their own, since SetFonts reaches each control by its template
// id.
constexpr int IDC_INTRO_TEXT = 32343;
constexpr int IDC_INTRO_NEXT = 32344;
constexpr int IDC_UNITS_GROUP = 32345;
constexpr int IDC_ORDER_GROUP = 32346;
constexpr int IDC_DIMENSIONS_TIP = 32347;
constexpr int IDC_SIZES_GROUP = 32351;
constexpr int IDC_THICKNESS_LABEL = 32352;
constexpr int IDC_WIDTH_LABEL = 32353;
constexpr int IDC_LENGTH_LABEL = 32354;
constexpr int IDC_SIZES_TIP = 32356;
constexpr int IDC_FINAL_HEADLINE = 32357;
constexpr int IDC_FINAL_TIP = 32359;
} // namespace

SuwPage::SuwPage(const CDialogTemplate& dialogTemplate, SetupWizard& wizard)
    : CPropertyPage(dialogTemplate), m_wizard(wizard)
{
}

// Walks the template's items instead of the child windows, so a control added outside the template
// keeps its font. Pages without a headline pass 0, which matches none of their ids, and everything
// gets the body font.
void SuwPage::SetFonts(int headline)
{
    for (const DialogItem& item : GetTemplate().items)
        if (CWnd* control = GetDlgItem(item.id))
            control->SetFont(item.id == headline ? &m_wizard.GetHeadlineFont() : &m_wizard.GetBodyFont());
}

SuwIntro::SuwIntro(SetupWizard& wizard)
    : SuwPage(WizardTemplate(
                  L"Setup Wizard",
                  {
                      dlg::LText(L"Thanks for choosing Plankora!", IDC_HEADLINE, 7, 7, 246, 16),
                      dlg::LText(L"This Setup Wizard will customize basic settings for you. Of course, "
                                 L"all these settings can be changed later on.",
                                 IDC_INTRO_TEXT, 7, 35, 246, 30),
                      dlg::LText(L"Click Next to continue.", IDC_INTRO_NEXT, 7, 75, 246, 10),
                  }),
              wizard)
{
}

BOOL SuwIntro::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetFonts(IDC_HEADLINE);
    return TRUE;
}

// WS_GROUP on Inches and again on Width x Length splits the four radio buttons into two
// independent pairs, one for units and one for order.
SuwDimensions::SuwDimensions(SetupWizard& wizard)
    : SuwPage(
          WizardTemplate(
              L"Dimensions",
              {
                  dlg::GroupBox(L"Metric or Imperial units", IDC_UNITS_GROUP, 7, 7, 246, 42),
                  dlg::AutoRadioButton(L"&Inches", IDC_INCHES, 15, 20, 200, 10, WS_GROUP | WS_TABSTOP),
                  dlg::AutoRadioButton(L"&Millimeters", IDC_MILLIMETRES, 15, 33, 200, 10),
                  dlg::GroupBox(L"Display sequence", IDC_ORDER_GROUP, 7, 56, 246, 42),
                  dlg::AutoRadioButton(L"&Width x Length", IDC_WXL, 15, 69, 200, 10, WS_GROUP | WS_TABSTOP),
                  dlg::AutoRadioButton(L"&Length x Width", IDC_LXW, 15, 82, 200, 10),
                  dlg::LText(L"Tip: More options are in Settings>General Preferences... You can change these "
                             L"settings at any time.",
                             IDC_DIMENSIONS_TIP, 7, 106, 246, 30),
              }),
          wizard)
{
}

BOOL SuwDimensions::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetFonts(0);
    const SetupWizardSettings& settings = m_wizard.GetSettings();
    // Only the matching button of each pair is checked, as both start clear in the template.
    CheckDlgButton(settings.IsImperial() ? IDC_INCHES : IDC_MILLIMETRES, BST_CHECKED);
    CheckDlgButton(settings.IsWidthFirst() ? IDC_WXL : IDC_LXW, BST_CHECKED);
    return TRUE;
}

// Stores the choices when the page is left in either direction, and returning TRUE lets the change
// of page go ahead. Each setter gets a yes or no for the first button of its pair, so Millimeters
// arrives as false.
BOOL SuwDimensions::OnKillActive()
{
    SetupWizardSettings& settings = m_wizard.GetSettings();
    settings.SetUnits(IsDlgButtonChecked(IDC_INCHES) == BST_CHECKED);
    settings.SetWidthFirst(IsDlgButtonChecked(IDC_WXL) == BST_CHECKED);
    return TRUE;
}

SuwDefaultSizes::SuwDefaultSizes(SetupWizard& wizard)
    : SuwPage(WizardTemplate(
                  L"Default Sizes",
                  {
                      dlg::GroupBox(L"Default size for new sheet good stock", IDC_SIZES_GROUP, 7, 7, 246, 70),
                      dlg::LText(L"Thickness", IDC_THICKNESS_LABEL, 15, 22, 80, 10),
                      dlg::EditText(IDC_THICKNESS, 100, 20, 90, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                      dlg::LText(L"Width", IDC_WIDTH_LABEL, 15, 40, 80, 10),
                      dlg::EditText(IDC_WIDTH, 100, 38, 90, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                      dlg::LText(L"Length", IDC_LENGTH_LABEL, 15, 58, 80, 10),
                      dlg::EditText(IDC_LENGTH, 100, 56, 90, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                      dlg::LText(L"Tip: The default values just get you started. You can edit the "
                                 L"dimensions of your parts and stock at any time.",
                                 IDC_SIZES_TIP, 7, 86, 246, 30),
                  }),
              wizard)
{
}

BOOL SuwDefaultSizes::OnInitDialog()
{
    // Fixes the order of m_sizes as thickness, width, length. The values array in OnSetActive and
    // the arguments in OnKillActive depend on the same order.
    const int ids[] = {IDC_THICKNESS, IDC_WIDTH, IDC_LENGTH};
    for (size_t i = 0; i < m_sizes.size(); ++i)
        m_sizes[i].SubclassDlgItem(ids[i], this);
    CPropertyPage::OnInitDialog();
    SetFonts(0);
    // The edits have to be subclassed before this; format and value follow later, in OnSetActive.
    for (CDimensionEdit& edit : m_sizes)
        edit.Init(CDimension(), CDimension::Max, true);
    return TRUE;
}

// Loads the edits on every activation instead of once in OnInitDialog, because the user may go
// back, change the units and return. The format is then taken from the new choice.
BOOL SuwDefaultSizes::OnSetActive()
{
    const SetupWizardSettings& settings = m_wizard.GetSettings();
    const SetupWizardSettings::Sizes sizes = settings.GetSizes();
    const double values[] = {sizes.thickness, sizes.width, sizes.length};
    for (size_t i = 0; i < m_sizes.size(); ++i)
    {
        m_sizes[i].SetFormat(settings.EditStyle(), SetupWizardSettings::EditPrecision,
                             SetupWizardSettings::EditDecimals);
        // The sizes are kept in inches whatever the display style, so a stored 1.0 stands for the
        // same length as 25.4 millimetres.
        m_sizes[i].SetValue(CDimension::FromInches(values[i]));
    }
    return TRUE;
}

BOOL SuwDefaultSizes::OnKillActive()
{
    // Reads all three edits back in inches, which keeps the stored sizes independent of the units
    // on screen.
    m_wizard.GetSettings().SetSizes({m_sizes[0].GetValue().GetInches(), m_sizes[1].GetValue().GetInches(),
                                     m_sizes[2].GetValue().GetInches()});
    return TRUE;
}

SuwFinalPg::SuwFinalPg(SetupWizard& wizard)
    : SuwPage(
          WizardTemplate(
              L"Setup Complete",
              {
                  dlg::LText(L"You're all set! Thanks again for using Plankora.", IDC_FINAL_HEADLINE, 7, 7,
                             246, 30),
                  dlg::AutoRadioButton(L"&Show Quick Start Guide next.", IDC_QUICK_START, 15, 45, 230, 10,
                                       WS_GROUP | WS_TABSTOP),
                  dlg::AutoRadioButton(L"&Get right to work.", IDC_GET_TO_WORK, 15, 59, 230, 10),
                  dlg::LText(L"Tip: The Quick Start Guide is always available from the Help menu. And, this "
                             L"wizard can be run again from the Tools menu.",
                             IDC_FINAL_TIP, 7, 80, 246, 30),
              }),
          wizard)
{
}

BOOL SuwFinalPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetFonts(IDC_FINAL_HEADLINE);
    // The quick start choice is preset here rather than read from the wizard. Initialisation
    // happens once per page window, so a later choice survives going back and returning.
    CheckDlgButton(IDC_QUICK_START, BST_CHECKED);
    CheckDlgButton(IDC_GET_TO_WORK, BST_UNCHECKED);
    return TRUE;
}

// Only records the choice; whoever ran the wizard reads it through ShowsQuickStart. If this page
// is never left, the wizard's initial false remains.
BOOL SuwFinalPg::OnKillActive()
{
    m_wizard.SetShowQuickStart(IsDlgButtonChecked(IDC_QUICK_START) == BST_CHECKED);
    return TRUE;
}
