#pragma once

// The Banding page of the Reports window's left side: the tree of the project's banding
// materials and the roll-stock filter. The filter is kept in the preferences the moment it is
// chosen (it is a view choice, not an edit, so it is not undone).

#include "platform/ui/CPropertyPage.h"

#include <array>
#include <memory>

class CTreeCtrl;
class ReportsViewMgr;

class BandingTreePg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 32211;
    static constexpr int TreeId = 32147;
    static constexpr int FilterGroupId = 32179;
    static constexpr int ShowAllId = 32180;
    static constexpr int RollOnlyId = 32182;
    static constexpr int NonRollOnlyId = 32181;
    // The radio of each filter value: all banding, roll banding only, non-roll banding only.
    static constexpr std::array<int, 3> FilterIds = {ShowAllId, RollOnlyId, NonRollOnlyId};

    explicit BandingTreePg(ReportsViewMgr& owner);
    ~BandingTreePg() override;

    BOOL CreatePage(CWnd* parent);
    CTreeCtrl* GetTree() const { return m_tree.get(); }
    // Fills the rectangle (in the page's parent): the tree above, the filter below it.
    void Layout(const CRect& rect);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    void ChooseFilter(int filter);
    void PlaceControls(int width, int height);

    ReportsViewMgr& m_owner;
    std::unique_ptr<CTreeCtrl> m_tree;
};
