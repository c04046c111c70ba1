#pragma once

#include "part_editors/GroupEditFields.h"
#include "platform/ui/CDialog.h"

#include <memory>
#include <vector>

class CMilledPart;
class CPKRDoc;
class IPartEditHost;

// Edits fields of several milled parts at once: each field shows what the parts share, or nothing
// when they differ, and only the fields the user changes are written, as one "Group Edit" step.
class CGroupEditDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 9;
    static constexpr int CanRotateId = 419;
    static constexpr int PartNumberId = 420;
    static constexpr int SubAssemblyId = 421;
    static constexpr int DescriptionId = 422;
    static constexpr int MaterialTypeId = 423;
    static constexpr int MaterialNameId = 424;
    static constexpr int CopiesId = 425;
    static constexpr int ThicknessId = 426;
    static constexpr int WidthId = 427;
    static constexpr int LengthId = 428;
    static constexpr int HeaderId = 429;
    static constexpr int PartNumberLabelId = 430;
    static constexpr int InfoId = 431;
    static constexpr int LockedNoteId = 32185;

    // The host unpins the diagrams the user agrees to have unpinned.
    CGroupEditDlg(CPKRDoc& doc, std::vector<CMilledPart*> parts, IPartEditHost* host, CWnd* parent = nullptr);
    ~CGroupEditDlg() override;

    GroupEditFields& GetFields() { return *m_fields; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool AskToUnpin(int textId, const std::vector<CMilledPart*>& parts);
    void FillLists();
    void FillControls();
    void FillMaterialNames();
    void ShowCanRotate();
    void OnTextField(int id);
    void OnSubAssembly();
    void OnMaterialType();
    void OnMaterialName();
    void OnCanRotate();
    CString ListText(int id) const;
    void SelectStartingWith(int id, const CString& text);

    IPartEditHost* m_host;
    std::unique_ptr<GroupEditFields> m_fields;
};
