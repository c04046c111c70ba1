#pragma once

// The window of the material information panel: the grain check boxes, the saw kerf and part
// padding, the first-cut direction and the preferred layout style, at the panel's fixed size. It
// shows what its manager tells it and reports what the user does.

#include "materials_window/IMatInfoCtrl.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"
#include "ui_resources/FHGroupbox.h"

#include <functional>

class MatInfoMgr;

class MatInfoCtrl : public CWnd, public IMatInfoCtrl
{
public:
    // The ids of the panel's controls.
    static constexpr UINT GrainGroupId = 0;
    static constexpr UINT HasGrainId = 6206;
    static constexpr UINT LongerHorizontalId = 6207;
    static constexpr UINT HelpId = 6208;
    static constexpr UINT ForceRotationId = 6209;
    static constexpr UINT SawGroupId = 6210;
    static constexpr UINT KerfLabelId = 6211;
    static constexpr UINT KerfId = 6212;
    static constexpr UINT PaddingLabelId = 6213;
    static constexpr UINT PaddingId = 6214;
    static constexpr UINT FirstCutLabelId = 6215;
    // Doesn't matter, with grain, against grain: first-cut directions 0, 1 and 2.
    static constexpr UINT FirstDirectionId = 6216;
    static constexpr UINT StyleLabelId = 6219;
    static constexpr UINT StyleListId = 6220;
    static constexpr int DirectionCount = 3;

    explicit MatInfoCtrl(MatInfoMgr& manager);
    ~MatInfoCtrl() override;

    bool Create(const CRect& rect, CWnd* parent, int id) override;
    void AddLayoutStyle(const CString& text, int style) override;
    bool IsGrainSectionEnabled() const override;
    bool GetHasGrain() const override;
    bool GetLongerDimensionHorizontal() const override;
    bool GetForceRotation() const override;
    CString GetKerfText() const override;
    CString GetPaddingText() const override;
    void Show() override;
    void EnableGrainSection(bool enable) override;
    void EnableSawSection(bool enable) override;
    void SetHasGrain(bool value) override;
    void SetLongerDimensionHorizontal(bool value) override;
    void SetForceRotation(bool value) override;
    void EnableForceRotation(bool enable) override;
    void SelectLayoutStyle(const CString& text) override;
    void SetKerfText(const CString& text) override;
    void SetPaddingText(const CString& text) override;
    void SetFirstCutDirection(int direction) override;
    void FocusPadding() override;
    void MoveTo(int top, int left) override;

    CEdit& KerfBox() { return m_kerf; }
    CEdit& PaddingBox() { return m_padding; }
    CButton& HasGrainBox() { return m_hasGrain; }
    CComboBox& StyleList() { return m_styles; }
    FHGroupbox& GrainGroup() { return m_grainGroup; }

private:
    // A length box takes its length on Enter as well as when it loses the focus.
    class LengthBox : public CEdit
    {
    public:
        std::function<void()> m_onEnter;

    protected:
        void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    };

    bool CreateControls();
    void OnDirectionClicked(int direction);
    void OnStyleSelected();

    MatInfoMgr& m_manager;
    CButton m_help;
    FHGroupbox m_grainGroup;
    CButton m_hasGrain;
    CButton m_longerHorizontal;
    CButton m_forceRotation;
    FHGroupbox m_sawGroup;
    CStatic m_kerfLabel;
    LengthBox m_kerf;
    CStatic m_paddingLabel;
    LengthBox m_padding;
    CStatic m_firstCutLabel;
    CButton m_directions[DirectionCount];
    CStatic m_styleLabel;
    CComboBox m_styles;
    bool m_suppress = false;
};
