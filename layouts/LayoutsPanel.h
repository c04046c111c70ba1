#pragma once
#include "shell/IMainPanel.h"

#include <memory>
#include <vector>

class DisplayDiagram;
class IDoc;
class IViewMgr;
class LayoutsViewMgr;

// The panel of the Layouts tab: the layouts window and its controller, made when the main view
// builds its panels.
class LayoutsPanel : public IMainPanel
{
public:
    LayoutsPanel(IViewMgr* viewMgr, IDoc* doc);
    ~LayoutsPanel() override;

    int GetViewType() const override;
    void Create(CWnd* parent, const CRect& panelRect) override;
    void Show(int showCmd) override;
    void Place(const CRect& panelRect) override;
    void OnDocumentUpdate(const UpdateHint& hint, bool selected) override;
    void Focus() override;
    bool CanCopy() const override;
    bool Copy() override;
    void CommitEdits() override;
    void AbandonEdits() override;
    void ApplyGridSettings() override;
    void AddCommands(CommandSet& commands, const CommandContext& context) override;

    // Null until the panel is made.
    LayoutsViewMgr* GetController() const { return m_controller.get(); }

private:
    IViewMgr* m_viewMgr;
    IDoc* m_doc;
    std::unique_ptr<LayoutsViewMgr> m_controller;
};

// The maker of the Layouts tab's panel, for the registry of the main tabs' panels.
std::unique_ptr<IMainPanel> MakeLayoutsPanel(IViewMgr* viewMgr, IDoc* doc);
