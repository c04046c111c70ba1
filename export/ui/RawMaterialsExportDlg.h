#pragma once

#include "export/ui/IMaterialsExportView.h"
#include "platform/ui/CDialog.h"

namespace materialsExport
{
// The raw-materials export's settings: the kinds to write, a header row, decimal inches.
class RawMaterialsExportDlg : public CDialog, public IMaterialsExportView
{
public:
    static constexpr UINT TemplateId = 32075;
    static constexpr int IntroId = 32297;
    static constexpr int KindsGroupId = 32299;
    static constexpr int SheetGoodsId = 32300;
    static constexpr int DimLumberId = 37;
    static constexpr int RoughLumberId = 38;
    static constexpr int LaborId = 35;
    static constexpr int BandingId = 34;
    static constexpr int OtherItemsId = 36;
    static constexpr int HeaderId = 32301;
    static constexpr int DecimalInchesId = 32302;
    static constexpr int HelpId = 9;
    // The kind check boxes, bit 0 of the kinds mask first.
    static constexpr int KindIds[] = {SheetGoodsId, DimLumberId, RoughLumberId,
                                      LaborId,      BandingId,   OtherItemsId};

    explicit RawMaterialsExportDlg(CWnd* parent = nullptr);

    void SetPresenter(MaterialsExportCommand* command) override { m_command = command; }
    void Init(const MaterialsExportSettings& settings) override { m_settings = settings; }
    bool ShowModal() override { return DoModal() == IDOK; }
    MaterialsExportSettings GetSettings() const override { return m_settings; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    MaterialsExportSettings m_settings;
    MaterialsExportCommand* m_command = nullptr;
};

// Registers the dialog with the view factory under the export's view name.
void RegisterMaterialsExportView();
} // namespace materialsExport
