/*
 * Keeps the panel in step with one material and turns the user's changes into commands on the
 * command history. SetMaterial fills the panel from the material's grain and saw setup. An edit
 * then asks whether it is allowed, changes a copy of the settings, runs a command made by the
 * material and reads the result back. m_saw is the last saw setup read, used both to detect
 * changes and to restore a refused entry. Typed lengths are only flagged while typing and are
 * taken later by CommitLength.
 */
#include "materials_window/MatInfoMgr.h"

#include "commands/CmdHistory.h"
#include "foundation/EnumTexts.h"
#include "foundation/FieldParsers.h"
#include "materials/CMaterialEx.h"
#include "materials/CMilledMaterial.h"
#include "materials/GrainInfo.h"
#include "materials_window/ICtrlFactory.h"
#include "materials_window/IMatInfoCtrl.h"
#include "materials_window/IMaterialsViewMgr.h"
#include "materials_window/IRawMaterialsHost.h"
#include "platform/core/Prompt.h"

MatInfoMgr::MatInfoMgr(IRawMaterialsHost& host, std::unique_ptr<ICtrlFactory> factory, CWnd* parent,
                       IMaterialsViewMgr& materialsView, std::function<void()> commitEdits)
    : m_host(host), m_factory(std::move(factory)), m_parent(parent), m_materialsView(materialsView),
      m_commitEdits(std::move(commitEdits))
{
}

MatInfoMgr::~MatInfoMgr() = default;

// Showing a panel that is already open changes nothing, not even its material; SetMaterial is the
// call for that.
void MatInfoMgr::ShowPanel(bool show, std::shared_ptr<CMaterialEx> material)
{
    if (!show)
    {
        // A length typed but not yet taken is taken before its box goes.
        CommitPendingEdits();
        m_panel.reset();
        return;
    }
    if (m_panel)
        return;
    CreatePanel();
    if (!m_panel)
        return;
    SetMaterial(std::move(material));
    m_panel->Show();
}

// m_panel is set only once the window exists, so elsewhere a non-null m_panel means a usable
// window. On failure it stays null and ShowPanel gives up.
void MatInfoMgr::CreatePanel()
{
    if (!m_factory)
        return;
    auto panel = m_factory->CreateMatInfoCtrl(*this);
    if (!panel || !panel->Create(m_rect, m_parent, ControlId))
        return;
    m_panel = std::move(panel);
    FillLayoutStyles();
}

void MatInfoMgr::FillLayoutStyles()
{
    for (int style = 0; style < StyleCount; ++style)
        m_panel->AddLayoutStyle(LayoutStyleText(style), style);
    m_panel->SelectLayoutStyle(LayoutStyleText(0));
}

// The position is kept even without a panel, and CreatePanel uses it later.
void MatInfoMgr::SetPosition(int top, int left)
{
    if (m_rect.top == top && m_rect.left == left)
        return;
    m_rect = CRect(left, top, left + IMatInfoCtrl::Width, top + IMatInfoCtrl::Height);
    if (m_panel)
        m_panel->MoveTo(top, left);
}

// The material is remembered without a panel too. With a saw setup that applies, refreshing
// overwrites the length boxes and clears their flags, so lengths typed but not committed are lost.
void MatInfoMgr::SetMaterial(std::shared_ptr<CMaterialEx> material)
{
    m_material = std::move(material);
    if (!m_panel)
        return;
    RefreshGrain();
    RefreshSaw();
}

void MatInfoMgr::RefreshGrain()
{
    if (!m_material)
    {
        m_panel->EnableGrainSection(false);
        return;
    }
    const GrainInfo& grain = m_material->GetGrainInfo();
    m_panel->EnableGrainSection(grain.Applies());
    m_panel->SetHasGrain(grain.HasGrain());
    m_panel->SetLongerDimensionHorizontal(grain.GetLongerDimensionHorizontal());
    m_panel->SetForceRotation(grain.GetForceRotation());
    // Must follow EnableGrainSection, which switches this box along with the others. Rotation can
    // be forced only for a material that has grain.
    m_panel->EnableForceRotation(grain.Applies() && grain.HasGrain());
}

void MatInfoMgr::RefreshSaw()
{
    const bool applies = m_material && m_material->GetSawSetup().Applies();
    m_panel->EnableSawSection(applies);
    if (!applies)
        return;
    m_saw = m_material->GetSawSetup();
    m_kerfChanged = false;
    m_paddingChanged = false;
    // Setting the texts can raise the same change notices as typing. With m_updating set they do
    // not mark the lengths as changed, so no edit arises from merely showing a material.
    m_updating = true;
    m_panel->SetPaddingText(m_saw.GetPadding().Format());
    m_panel->SetKerfText(m_saw.GetKerf().Format());
    m_panel->SetFirstCutDirection(m_saw.GetFirstCutDirection());
    m_updating = false;
    // A style outside 0 to StyleCount - 1 is still shown as style 0 when both have the same text.
    const int style = m_saw.GetGeometryStyle();
    // Manual Edit is no choice of the list: the list keeps what it shows.
    if (style >= 0 && style < StyleCount)
        m_panel->SelectLayoutStyle(LayoutStyleText(style));
    else if (LayoutStyleText(style) == LayoutStyleText(0))
        m_panel->SelectLayoutStyle(LayoutStyleText(0));
}

void MatInfoMgr::OnKerfChanged()
{
    if (!m_updating)
        m_kerfChanged = true;
}

void MatInfoMgr::OnPaddingChanged()
{
    if (!m_updating)
        m_paddingChanged = true;
}

void MatInfoMgr::OnLengthBoxFocused()
{
    if (m_commitEdits)
        m_commitEdits();
}

bool MatInfoMgr::EnsureEditable()
{
    return m_materialsView.EnsureEditable();
}

// Refuses, with a message, only a milled material pinned in a project that is not locked. Any
// other material passes, and so does everything while the project is locked.
bool MatInfoMgr::CanEditGeometry()
{
    auto milled = std::dynamic_pointer_cast<CMilledMaterial>(m_material);
    if (!milled || m_host.IsProjectLocked() || !m_host.IsMaterialPinned(milled))
        return true;
    AfxMessageBox(static_cast<UINT>(MatInfoText::PinnedGeometry), MB_OK);
    return false;
}

// Takes one typed length: parse it, ask for permission, then run the edit. A box that was not
// typed in is left alone, so this may be called at any time.
void MatInfoMgr::CommitLength(bool kerf)
{
    bool& changed = kerf ? m_kerfChanged : m_paddingChanged;
    if (!m_panel || !changed || !m_material)
        return;
    // Cleared before any message can appear or the focus can move, as both may make the box lose
    // the focus and lead back here.
    changed = false;
    CDimension value = kerf ? m_saw.GetKerf() : m_saw.GetPadding();
    const CString text = kerf ? m_panel->GetKerfText() : m_panel->GetPaddingText();
    const int result = ParseDimensionFieldMax(text, value, true, MaxSawLengthInches, false);
    auto restore = [&] {
        m_updating = true;
        if (kerf)
            m_panel->SetKerfText(m_saw.GetKerf().Format());
        else
            m_panel->SetPaddingText(m_saw.GetPadding().Format());
        m_updating = false;
    };
    // The order matters: an unreadable length ends here before EnsureEditable, which may check out
    // the shared file, and before the question about pins.
    if (result != 0 || !EnsureEditable() || !CanEditGeometry())
    {
        restore();
        return;
    }
    CSawSetupEx setup = m_saw;
    if (kerf)
        setup.SetKerf(value);
    else
        setup.SetPadding(value);
    RunSawEdit(setup);
    // Moving on to the padding takes the focus from the kerf box and commits the kerf again, which
    // finds its flag already cleared.
    if (kerf && m_panel)
        m_panel->FocusPadding();
}

void MatInfoMgr::CommitKerf()
{
    CommitLength(true);
}

void MatInfoMgr::CommitPadding()
{
    CommitLength(false);
}

// Each commit starts from m_saw, which the kerf's command has refreshed by the time the padding is
// taken, so neither edit undoes the other.
void MatInfoMgr::CommitPendingEdits()
{
    CommitKerf();
    CommitPadding();
}

// Without a command nothing is run and m_saw stays. After a command m_saw is read from the
// material, not copied from the request, so it holds what was really stored.
void MatInfoMgr::RunSawEdit(const CSawSetupEx& setup)
{
    auto command = m_material->CreateSawSetupEditCommand(setup);
    if (!command)
        return;
    GetCmdHistory().Execute(command);
    m_saw = m_material->GetSawSetup();
}

// The check box has already changed when this runs. A refusal therefore puts back the material's
// value, and an accepted edit reads the new value from the box.
void MatInfoMgr::OnHasGrain()
{
    if (!m_panel || !m_material)
        return;
    if (!EnsureEditable() || !CanEditGeometry())
    {
        m_panel->SetHasGrain(m_material->GetGrainInfo().HasGrain());
        return;
    }
    GrainInfo grain = m_material->GetGrainInfo();
    grain.SetHasGrain(m_panel->GetHasGrain());
    m_panel->EnableForceRotation(grain.HasGrain());
    if (auto command = m_material->CreateGrainEditCommand(m_material, grain))
        GetCmdHistory().Execute(command);
    // Shows the material's own values again, which also corrects the boxes when no command was
    // made.
    RefreshGrain();
}

void MatInfoMgr::OnLongerDimensionHorizontal()
{
    if (!m_panel || !m_material)
        return;
    // Only drawing follows this setting: pinned layouts do not refuse it.
    if (!EnsureEditable())
    {
        m_panel->SetLongerDimensionHorizontal(m_material->GetGrainInfo().GetLongerDimensionHorizontal());
        return;
    }
    GrainInfo grain = m_material->GetGrainInfo();
    grain.SetLongerDimensionHorizontal(m_panel->GetLongerDimensionHorizontal());
    if (auto command = m_material->CreateGrainEditCommand(m_material, grain))
        GetCmdHistory().Execute(command);
    RefreshGrain();
}

void MatInfoMgr::OnForceRotation()
{
    if (!m_panel || !m_material)
        return;
    // Unlike the longer-dimension setting, this one is also refused for a pinned material.
    if (!EnsureEditable() || !CanEditGeometry())
    {
        m_panel->SetForceRotation(m_material->GetGrainInfo().GetForceRotation());
        return;
    }
    GrainInfo grain = m_material->GetGrainInfo();
    grain.SetForceRotation(m_panel->GetForceRotation());
    if (auto command = m_material->CreateGrainEditCommand(m_material, grain))
        GetCmdHistory().Execute(command);
    RefreshGrain();
}

void MatInfoMgr::OnFirstCutDirection(int direction)
{
    if (!m_panel || !m_material)
        return;
    // Open edits end before m_saw is compared and copied, so that anything they change in it is
    // kept.
    if (m_commitEdits)
        m_commitEdits();
    if (direction == m_saw.GetFirstCutDirection())
        return;
    if (!EnsureEditable() || !CanEditGeometry())
    {
        // The focus leaves the clicked button first, then the buttons return to the stored
        // direction.
        m_host.FocusCurrentGrid();
        m_panel->SetFirstCutDirection(m_saw.GetFirstCutDirection());
        return;
    }
    CSawSetupEx setup = m_saw;
    setup.SetFirstCutDirection(direction);
    RunSawEdit(setup);
    m_panel->SetFirstCutDirection(m_saw.GetFirstCutDirection());
}

// Works like the first-cut direction, but pinned layouts do not refuse a new style. On refusal the
// list goes back to the stored style's text.
void MatInfoMgr::OnLayoutStyleSelected(int style)
{
    if (!m_panel || !m_material)
        return;
    if (m_commitEdits)
        m_commitEdits();
    if (style == m_saw.GetGeometryStyle())
        return;
    if (!EnsureEditable())
    {
        m_panel->SelectLayoutStyle(LayoutStyleText(m_saw.GetGeometryStyle()));
        return;
    }
    CSawSetupEx setup = m_saw;
    setup.SetGeometryStyle(style);
    RunSawEdit(setup);
}
