#pragma once

// The window of the material information panel: the grain check boxes, the saw kerf and part
// padding, the first-cut direction and the preferred layout style, at the panel's fixed size. It
// shows what its manager tells it and reports what the user does.

#include "materials_window/IMatInfoCtrl.h"

#include <QWidget>

class MatInfoMgr;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class MatInfoCtrl : public QWidget, public IMatInfoCtrl
{
public:
    explicit MatInfoCtrl(MatInfoMgr& manager);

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

    QLineEdit* KerfBox() const { return m_kerf; }
    QLineEdit* PaddingBox() const { return m_padding; }
    QCheckBox* HasGrainBox() const { return m_hasGrain; }
    QComboBox* StyleList() const { return m_styles; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MatInfoMgr& m_manager;
    QGroupBox* m_grainGroup = nullptr;
    QCheckBox* m_hasGrain = nullptr;
    QCheckBox* m_longerHorizontal = nullptr;
    QCheckBox* m_forceRotation = nullptr;
    QGroupBox* m_sawGroup = nullptr;
    QLineEdit* m_kerf = nullptr;
    QLineEdit* m_padding = nullptr;
    QRadioButton* m_directions[3] = {};
    QWidget* m_styleLabel = nullptr;
    QComboBox* m_styles = nullptr;
    bool m_suppress = false;
};
