/*
 * Holds the parts of one rough-lumber material and thickness together with the stock rows that may
 * supply them. A new target collects its rows from the criteria's material, while a loaded one
 * starts empty and is filled by SerializeBody. CreateJobFactory leads on to the estimate, and
 * RemapReferences later swaps the criteria's and rows' references for the objects the mapper
 * knows.
 */
#include "optimize_bom/RLOptTarget.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CRoughLumber.h"
#include "materials/IRLSC.h"
#include "materials/RecordCollections.h"
#include "materials/SizeCostFactories.h"
#include "optimize/RLTargetCriteria.h"
#include "optimize_bom/RLOptJobFactory.h"
#include "reports/NamedRoughLumberBOM.h"

RLOptTarget::RLOptTarget() : m_criteria(std::make_shared<RLTargetCriteria>()) {}

RLOptTarget::RLOptTarget(std::shared_ptr<RLTargetCriteria> criteria) : m_criteria(std::move(criteria))
{
    // Criteria without a material leave the target with no rows.
    if (const auto& material = m_criteria->GetMaterial())
        material->CollectTargetRows(m_criteria->GetThickness(), m_rows);
}

void RLOptTarget::GetMaterialName(CString& name) const
{
    const auto& material = m_criteria->GetMaterial();
    name = material ? material->GetName() : CString();
}

int RLOptTarget::GetMaterialKind() const
{
    return m_criteria->GetMaterialKind();
}

std::shared_ptr<ITargetCriteria> RLOptTarget::GetCriteria() const
{
    return m_criteria;
}

std::shared_ptr<NamedRoughLumberBOM> RLOptTarget::CreateMaterialBOM() const
{
    return std::make_shared<NamedRoughLumberBOM>(m_criteria->GetMaterial());
}

std::shared_ptr<RLOptJobFactory> RLOptTarget::CreateJobFactory()
{
    // Needs a target already owned by a shared_ptr; shared_from_this throws for one that is not.
    return std::make_shared<RLOptJobFactory>(shared_from_this());
}

// Storing and loading must keep the same order: base, version, criteria, row count, rows. A change
// on one side alone shifts everything read after it.
void RLOptTarget::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    SerializeBase(ar, mapper);
    if (ar.IsStoring())
        ar.WriteInt(Version);
    else
        ReadSchemaVersion(ar, Version);

    auto criteria = IdentityMapper::SerializeRef(
        ar, mapper, ar.IsStoring() ? m_criteria : std::make_shared<RLTargetCriteria>());
    if (ar.IsLoading())
        m_criteria = IdentityMapper::CastRef<RLTargetCriteria>(ar, criteria);

    const auto makeRow = [](unsigned) -> IdentityMapper::Object { return CreateDefaultRLSC(); };
    if (ar.IsStoring())
    {
        ar.WriteInt(static_cast<int>(m_rows.size()));
        for (const auto& row : m_rows)
            IdentityMapper::SerializeNewRef(ar, mapper, makeRow, row);
        return;
    }
    // Loading replaces the rows; without the clear they would be appended to those already held.
    m_rows.clear();
    const int count = RecordCollections::ReadCount(ar);
    for (int i = 0; i < count; ++i)
        m_rows.push_back(
            IdentityMapper::CastRef<IRLSC>(ar, IdentityMapper::SerializeNewRef(ar, mapper, makeRow, {})));
}

void RLOptTarget::KeepRef(std::shared_ptr<IdentityMapper> mapper)
{
    RemapReferences(mapper);
}

void RLOptTarget::RemapReferences(const std::shared_ptr<IdentityMapper>& mapper)
{
    m_criteria->KeepRef(mapper);
    // A row for which the mapper yields nothing, or an object of another type, stays as it is, so
    // no entry turns null.
    for (auto& row : m_rows)
        if (auto remapped = std::dynamic_pointer_cast<IRLSC>(IdentityMapper::RemapRef(mapper, row)))
            row = remapped;
}
