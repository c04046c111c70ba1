/*
 * Makes import engines and the integrated import service from parts registered beforehand.
 * ImportEngineFactory stores the two engine factories in the single registry, and each later
 * create call runs the matching one with the caller's arguments.
 */
#include "import/ImportServiceRegistry.h"

#include "import/ImportFormatStorageSvc.h"

ImportServiceRegistry& ImportServiceRegistry::Instance()
{
    static ImportServiceRegistry registry;
    return registry;
}

std::shared_ptr<IImportEngine>
ImportServiceRegistry::CreatePartsEngine(const PartsImportEngineArgs& args) const
{
    return m_partsFactory(args);
}

std::shared_ptr<IImportEngine>
ImportServiceRegistry::CreateMaterialsEngine(const MaterialsImportEngineArgs& args) const
{
    return m_materialsFactory(args);
}

std::shared_ptr<IntegratedImportSvc> ImportServiceRegistry::CreateIntegratedImportSvc() const
{
    // Passes on the storage as it is now; it is null until SetFormatStorage has been called.
    return std::make_shared<IntegratedImportSvc>(m_storage, BuildKnownFormats());
}

void ImportEngineFactory()
{
    ImportServiceRegistry::Instance().SetPartsEngineFactory(
        [](const PartsImportEngineArgs& args) { return std::make_shared<PartsImportEngine>(args); });
    ImportServiceRegistry::Instance().SetMaterialsEngineFactory(
        [](const MaterialsImportEngineArgs& args) { return std::make_shared<MaterialsImportEngine>(args); });
}
