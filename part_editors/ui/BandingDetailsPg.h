#pragma once

#include "part_editors/IBandingDetailsPage.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CWnd.h"
#include "platform/uikit/CTabCtrl.h"

#include <functional>
#include <memory>

class BasicBandingPg;
class CBandingBtn;
class DetailedBandingPg;
class IBandingGroupEditor;

// The banding tab of the part details panel: the part's picture with its dimensions, the Basic
// and Detailed tabs, a status line and the buttons Preferences..., Settings..., Apply and Cancel.
// It passes the user's actions to the banding editor and shows what the editor tells it.
class BandingDetailsPg : public CWnd, public IBandingDetailsPage
{
public:
    static constexpr int Width = 731;
    static constexpr int Height = 258;
    static constexpr UINT DimensionsLabelId = 32131;
    static constexpr UINT ApplyId = 32132;
    static constexpr UINT TabsId = 32133;
    static constexpr UINT HelpId = 32134;
    static constexpr UINT StatusId = 32135;
    static constexpr UINT FinishedValueId = 32136;
    static constexpr UINT BeforeValueId = 32137;
    static constexpr UINT FinishedLabelId = 32138;
    static constexpr UINT BeforeLabelId = 32139;
    static constexpr UINT SettingsId = 32140;
    static constexpr UINT PreferencesId = 32141;
    static constexpr UINT CancelId = 656;
    static constexpr int BasicTab = 0;
    static constexpr int DetailedTab = 1;

    explicit BandingDetailsPg(IBandingGroupEditor& editor);
    ~BandingDetailsPg() override;

    BOOL Create(CWnd* parent, const CRect& rect);
    // The project settings' default banding page and the banding preferences; a button without
    // its opener is disabled.
    void SetOpeners(std::function<void()> settings, std::function<void()> preferences);

    CBandingBtn& GetBandingButton() { return *m_button; }
    BasicBandingPg& GetBasicPage() { return *m_basic; }
    DetailedBandingPg& GetDetailedPage() { return *m_detailed; }
    void ShowTab(int tab);

    void SetStatusText(const CString& text) override;
    void SetDimensionTexts(const CString& finished, const CString& beforeBanding,
                           bool labelsEnabled) override;
    void SetEdgeCheck(int edge, int state, bool threeState) override;
    void SetChooserTexts(const CString& primary, const CString& secondary,
                         const std::vector<CString>& materials) override;
    void SetAllEdgesChooser(const PSOChooserState& state) override;
    void SetEdgeChooser(int edge, const PSOChooserState& state) override;
    void EnableApplyCancel(bool enable) override;
    void RepaintBandingButton() override;
    bool IsBasicTabShown() const override;
    void EnableControls(bool bandable) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    BOOL MakeStatic(CStatic& control, const CString& text, const CRect& rect, UINT id, DWORD style = 0);
    BOOL MakeButton(CButton& control, const CString& text, const CRect& rect, UINT id);

    IBandingGroupEditor& m_editor;
    std::unique_ptr<BasicBandingPg> m_basic;
    std::unique_ptr<DetailedBandingPg> m_detailed;
    std::unique_ptr<CBandingBtn> m_button;
    CTabCtrl m_tabs;
    CStatic m_dimensionsLabel, m_finishedValue, m_finishedLabel, m_beforeValue, m_beforeLabel, m_status;
    CButton m_help, m_apply, m_cancel, m_settings, m_preferences;
    std::function<void()> m_openSettings;
    std::function<void()> m_openPreferences;
};
