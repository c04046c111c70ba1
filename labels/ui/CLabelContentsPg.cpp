/*
 * Edits what a label shows and its two fonts, writing straight into the settings received by
 * reference. The template is built in code with empty texts; OnInitDialog puts in the captions and
 * then sets the boxes from the settings. After that a click on a box rereads them all through
 * ReadChecks, and a font button goes through Choose, so the settings follow the controls without a
 * separate save on this page.
 */
#include "labels/ui/CLabelContentsPg.h"

#include "foundation/ResourceDialogHelpers.h"
#include "labels/ui/LabelFontText.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtWnd.h"

#include <QFontDialog>

namespace
{
using P = CLabelContentsPg;
constexpr int BoxHeight = 10;
constexpr int FontRowHeight = 10;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t = dlg::PropertyPage(260, 214);
    // FinishedSize starts a group and ShowNotes starts the next, so the two radio buttons between
    // them exclude only each other. Keep them adjacent and in this order of flags when adding
    // items.
    t.items = {
        dlg::GroupBox(L"", P::OptionsGroup, 7, 4, 246, 134),
        dlg::AutoCheckBox(L"", P::OnePerCopy, 14, 16, 232, BoxHeight, WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::ShowDescription, 14, 28, 232, BoxHeight, WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::ShowSubAssembly, 14, 40, 232, BoxHeight, WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::ShowCopies, 14, 52, 232, BoxHeight, WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::ShowDimensions, 14, 64, 232, BoxHeight, WS_TABSTOP),
        dlg::AutoRadioButton(L"", P::FinishedSize, 26, 76, 220, BoxHeight, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"", P::FinalCutSize, 26, 88, 220, BoxHeight),
        dlg::AutoCheckBox(L"", P::ShowNotes, 14, 100, 232, BoxHeight, WS_GROUP | WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::ShowMaterial, 14, 112, 232, BoxHeight, WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::ShowInfo, 14, 124, 232, BoxHeight, WS_TABSTOP),
        dlg::LText(L"", P::MainFontLabel, 7, 148, 60, 8),
        dlg::LText(L"", P::MainFace, 70, 148, 110, 8),
        dlg::LText(L"", P::MainSizeLabel, 70, 148 + FontRowHeight, 25, 8),
        dlg::LText(L"", P::MainSize, 96, 148 + FontRowHeight, 40, 8),
        dlg::LText(L"", P::MainStyle, 140, 148 + FontRowHeight, 60, 8),
        dlg::PushButton(L"", P::ChooseMain, 203, 146, 50, 14, WS_TABSTOP),
        dlg::LText(L"", P::InfoFontLabel, 7, 178, 60, 8),
        dlg::LText(L"", P::InfoFace, 70, 178, 110, 8),
        dlg::LText(L"", P::InfoSizeLabel, 70, 178 + FontRowHeight, 25, 8),
        dlg::LText(L"", P::InfoSize, 96, 178 + FontRowHeight, 40, 8),
        dlg::LText(L"", P::InfoStyle, 140, 178 + FontRowHeight, 60, 8),
        dlg::PushButton(L"", P::ChooseInfo, 203, 176, 50, 14, WS_TABSTOP),
    };
    return t;
}

// A control's id and the string resource that gives its text.
struct Caption
{
    int control;
    int text;
};
// The face, size and style texts are absent because ShowFonts fills them from the settings. Both
// fonts share the captions 4396 and 4368.
constexpr Caption Captions[] = {
    {P::OptionsGroup, 4384},    {P::OnePerCopy, 4388},   {P::ShowDescription, 4392},
    {P::ShowSubAssembly, 4394}, {P::ShowCopies, 4391},   {P::ShowDimensions, 4393},
    {P::FinishedSize, 4370},    {P::FinalCutSize, 4369}, {P::ShowNotes, 102},
    {P::ShowMaterial, 103},     {P::ShowInfo, 61},       {P::MainFontLabel, 4378},
    {P::MainSizeLabel, 4396},   {P::ChooseMain, 4368},   {P::InfoFontLabel, 186},
    {P::InfoSizeLabel, 4396},   {P::ChooseInfo, 4368},
};
} // namespace

CLabelContentsPg::CLabelContentsPg(LabelSettings& settings)
    : CPropertyPage(MakeTemplate()), m_settings(settings)
{
    m_nIDTemplate = TemplateId;
    // The default chooser writes to the font only when the dialog was accepted. It captures this
    // page so that the dialog gets the page's widget as its parent.
    m_chooseFont = [this](LabelFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, LabelFontText::ToQFont(font), pkui::GetWidget(this));
        if (ok)
            font = LabelFontText::FromQFont(chosen);
        return ok;
    };
    // One handler serves all of these, as ReadChecks does not need to know which was clicked. A
    // new box has to be added here, in the template, in the captions, in OnInitDialog and in
    // ReadChecks.
    for (const int box : {ShowDescription, ShowDimensions, ShowSubAssembly, ShowCopies, FinishedSize,
                          FinalCutSize, ShowNotes, ShowMaterial, ShowInfo, OnePerCopy})
        ON_BN_CLICKED(box, [this] { ReadChecks(); });
    // The handler passes the font inside the settings by reference, so Choose works for either
    // font.
    ON_BN_CLICKED(ChooseMain, [this] { Choose(m_settings.labelFont); });
    ON_BN_CLICKED(ChooseInfo, [this] { Choose(m_settings.infoFont); });
}

BOOL CLabelContentsPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (const Caption& caption : Captions)
        if (CWnd* control = GetDlgItem(caption.control))
            SetWindowTextFromResource(*control, caption.text);
    // Both radio buttons come from one flag, so exactly one starts checked: with dimensionsAsCut
    // true, FinalCutSize is on and FinishedSize off.
    const std::pair<int, bool> boxes[] = {
        {OnePerCopy, m_settings.onePerCopy},           {ShowDescription, m_settings.showDescription},
        {ShowSubAssembly, m_settings.showSubAssembly}, {ShowCopies, m_settings.showCopies},
        {ShowDimensions, m_settings.showDimensions},   {FinishedSize, !m_settings.dimensionsAsCut},
        {FinalCutSize, m_settings.dimensionsAsCut},    {ShowNotes, m_settings.showNotes},
        {ShowMaterial, m_settings.showMaterialName},   {ShowInfo, m_settings.showInfo},
    };
    for (const auto& [id, on] : boxes)
        CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
    ShowFonts();
    // Called for its last step, which enables or disables the size choice. It must come after the
    // loop above: run on boxes not yet set, it would store false in each flag it reads.
    ReadChecks();
    return TRUE;
}

// Copies the state of all the boxes into the settings, whichever was clicked, so the two cannot
// drift apart.
void CLabelContentsPg::ReadChecks()
{
    const auto on = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    m_settings.onePerCopy = on(OnePerCopy);
    m_settings.showDescription = on(ShowDescription);
    m_settings.showSubAssembly = on(ShowSubAssembly);
    m_settings.showDimensions = on(ShowDimensions);
    m_settings.showCopies = on(ShowCopies);
    // FinishedSize is not read, being the opposite of this button.
    m_settings.dimensionsAsCut = on(FinalCutSize);
    m_settings.showNotes = on(ShowNotes);
    m_settings.showMaterialName = on(ShowMaterial);
    m_settings.showInfo = on(ShowInfo);
    // The size choice keeps its state while dimensions are not shown.
    for (const int radio : {FinishedSize, FinalCutSize})
        if (CWnd* control = GetDlgItem(radio))
            control->EnableWindow(m_settings.showDimensions ? TRUE : FALSE);
}

// Only displays the fonts; nothing is read back from these texts, so it has to be called after
// each change of a font.
void CLabelContentsPg::ShowFonts()
{
    SetDlgItemText(MainFace, m_settings.labelFont.face);
    SetDlgItemText(MainSize, LabelFontText::Size(m_settings.labelFont));
    SetDlgItemText(MainStyle, LabelFontText::Style(m_settings.labelFont));
    SetDlgItemText(InfoFace, m_settings.infoFont.face);
    SetDlgItemText(InfoSize, LabelFontText::Size(m_settings.infoFont));
    SetDlgItemText(InfoStyle, LabelFontText::Style(m_settings.infoFont));
}

void CLabelContentsPg::Choose(LabelFont& font)
{
    // The chooser works on a copy, so a cancelled choice leaves the settings as they were, even if
    // the chooser altered its argument. An empty chooser is skipped, because calling an empty
    // std::function throws.
    LabelFont chosen = font;
    if (m_chooseFont && m_chooseFont(chosen))
    {
        font = chosen;
        ShowFonts();
    }
}
