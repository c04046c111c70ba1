#pragma once

#include "export/MaterialsCsvExport.h"
#include "shell/ViewModel.h"

namespace materialsExport
{
class MaterialsExportCommand;

// The settings dialog of the raw-materials export as the command sees it; made by name
// ("IMaterialsExportView") through the view factory.
class IMaterialsExportView : public fhvm::IView
{
public:
    static constexpr const char* FactoryName = "IMaterialsExportView";

    ~IMaterialsExportView() override = default;
    virtual void SetPresenter(MaterialsExportCommand* command) = 0;
    virtual void Init(const MaterialsExportSettings& settings) = 0;
    // True when closed with OK.
    virtual bool ShowModal() = 0;
    virtual MaterialsExportSettings GetSettings() const = 0;
};
} // namespace materialsExport
