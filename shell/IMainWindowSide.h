#pragma once

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <memory>

class CDLSCGDM;
class CLaborCostGDM;
class CLaborPartsGDM;
class CNMListGDM;
class CNMSCGDM;
class CPartrixGDM;
class CRLSCGDM;
class CSGSCGDM;
class CUGCtrl;
class CWnd;
class IDoc;
class SimpleGDMsp;

// What the main view and the view manager both give the windows that reach the window side: the
// project, the view's window and panel area, the lists' and stock rows' grid managers, the view's
// prompts and the command bars (the manager's do what the view's of the same name do). Declared
// here once for both.
class IMainWindowSide
{
public:
    virtual ~IMainWindowSide() = default;

    virtual IDoc* GetDoc() = 0;
    virtual CWnd* GetViewWnd() = 0;
    // Where the panel of the selected tab goes, in the view's client coordinates.
    virtual CRect GetPanelRect() const = 0;
    // Starts the sound and returns at once.
    virtual void PlaySoundFile(const CString& path) = 0;

    // The grid managers; any of them may be null before the initial update.
    virtual CPartrixGDM* GetPartsGDM() = 0;
    virtual CNMListGDM* GetOtherItemsGDM() = 0;
    virtual CLaborPartsGDM* GetLaborGDM() = 0;
    virtual CUGCtrl* GetPricingGrid() = 0;
    virtual CRLSCGDM* GetRoughLumberGDM() = 0;
    virtual CDLSCGDM* GetDimLumberGDM() = 0;
    virtual CSGSCGDM* GetSheetGoodGDM() = 0;
    virtual CLaborCostGDM* GetLaborCostGDM() = 0;
    virtual CNMSCGDM* GetOtherMaterialsGDM() = 0;
    virtual std::shared_ptr<SimpleGDMsp> GetBandingGDM() = 0;

    // The pinned-edit alert with that text; true when the user answered OK.
    virtual bool ConfirmPinnedEdit(int textId) = 0;
    // Edits note under heading; on OK the note takes the edited text and the answer is true.
    virtual bool EditNotes(CString& note, const CString& heading) = 0;

    virtual void FocusCurrentPanel() = 0;
    virtual void UpdateCommandBars() = 0;
    virtual void PrintDirect() = 0;
    virtual void PrintLabelsDirect() = 0;
};
