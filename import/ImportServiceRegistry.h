#pragma once

#include "import/IntegratedImportSvc.h"
#include "import/MaterialsImportEngine.h"
#include "import/PartsImportEngine.h"

#include <functional>
#include <memory>

class ImportFormatStorageSvc;

// The program's one holder of the import engine factory and the format storage, so the import's
// entry points find them without knowing who made them.
class ImportServiceRegistry
{
public:
    using PartsEngineFactory = std::function<std::shared_ptr<IImportEngine>(const PartsImportEngineArgs&)>;
    using MaterialsEngineFactory =
        std::function<std::shared_ptr<IImportEngine>(const MaterialsImportEngineArgs&)>;

    static ImportServiceRegistry& Instance();

    void SetPartsEngineFactory(PartsEngineFactory factory) { m_partsFactory = std::move(factory); }
    void SetMaterialsEngineFactory(MaterialsEngineFactory factory)
    {
        m_materialsFactory = std::move(factory);
    }
    void SetFormatStorage(std::shared_ptr<ImportFormatStorageSvc> storage) { m_storage = std::move(storage); }
    // Throws std::bad_function_call before a factory is registered.
    std::shared_ptr<IImportEngine> CreatePartsEngine(const PartsImportEngineArgs& args) const;
    std::shared_ptr<IImportEngine> CreateMaterialsEngine(const MaterialsImportEngineArgs& args) const;
    const std::shared_ptr<ImportFormatStorageSvc>& GetFormatStorage() const { return m_storage; }
    std::shared_ptr<IntegratedImportSvc> CreateIntegratedImportSvc() const;

private:
    PartsEngineFactory m_partsFactory;
    MaterialsEngineFactory m_materialsFactory;
    std::shared_ptr<ImportFormatStorageSvc> m_storage;
};

// Registers the engine factories; start-up calls it once.
void ImportEngineFactory();
