#include "import/MaterialsImportFormat.h"

#include "import/ImportArchive.h"
#include "platform/core/CArchive.h"

#include <utility>

namespace
{
BYTE ToByte(bool value)
{
    return static_cast<BYTE>(value ? 1 : 0);
}

bool ReadFlag(CArchive& ar)
{
    BYTE value = 0;
    ar >> value;
    return value != 0;
}
} // namespace

MaterialsImportFormat::MaterialsImportFormat(ImportFieldMap fields) : m_fields(std::move(fields)) {}

void MaterialsImportFormat::Store(CArchive& ar) const
{
    const MaterialsImportOptions& m = m_materials;
    ar << CurrentVersion << m_options.delimiter << ToByte(m_options.headerRow)
       << ToByte(m_options.stripAfterAt) << m.columnKinds << m.method << ToByte(m.matchVendor)
       << ToByte(m.matchBin) << m.mergeBehavior << m.inventoryBehavior << ToByte(m.deleteZeroInventory)
       << ToByte(m.deleteZeroOffcuts) << m.materialTypes << ToByte(m.keepExistingData)
       << ToByte(m.onlyThisVendor) << m.vendor << ToByte(m.keepNonZeroInventory);
    for (const auto& [id, field] : m_fields)
    {
        ar << id;
        field->StoreMapping(ar);
    }
}

void MaterialsImportFormat::Load(CArchive& ar)
{
    int version = 0;
    ar >> version;
    if (version < 0 || version > CurrentVersion)
        ThrowImportBadSchema(ar);
    ar >> m_options.delimiter;
    m_options.headerRow = ReadFlag(ar);
    m_options.stripAfterAt = ReadFlag(ar);
    MaterialsImportOptions& m = m_materials;
    ar >> m.columnKinds >> m.method;
    m.matchVendor = ReadFlag(ar);
    m.matchBin = ReadFlag(ar);
    ar >> m.mergeBehavior >> m.inventoryBehavior;
    m.deleteZeroInventory = ReadFlag(ar);
    m.deleteZeroOffcuts = ReadFlag(ar);
    ar >> m.materialTypes;
    m.keepExistingData = ReadFlag(ar);
    m.onlyThisVendor = ReadFlag(ar);
    ar >> m.vendor;
    m.keepNonZeroInventory = ReadFlag(ar);
    // The file holds no count: as many entries as this format has fields, each put where its
    // stored id says, so a file of another program version never shifts a mapping onto the wrong
    // field. An id this format does not have is read and dropped.
    for (size_t i = 0; i < m_fields.size(); ++i)
    {
        int id = 0;
        ar >> id;
        const auto found = m_fields.find(id);
        if (found != m_fields.end())
            found->second->LoadMapping(ar);
        else
        {
            ImportFieldMetaData placeholder = ImportFieldMetaData::Placeholder();
            placeholder.LoadMapping(ar);
        }
    }
}
