/*
 * Keeps the rows and the estimated targets of one rough lumber, and stores, loads and remaps them
 * together with the material. UpdateForTarget clears the rows of a target's thickness and decides
 * whether the target stays; AddLineItems appends rows and re-totals. Reading targets back relies
 * on one factory shared by all entries, which must be installed before a file with stored targets
 * is loaded.
 */
#include "reports/NamedRoughLumberBOM.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "optimize/OptTargetBase.h"
#include "reports/BOMLineItemBase.h"
#include "reports/StoredCounts.h"

#include <algorithm>

namespace
{
NamedRoughLumberBOM::TargetFactory& InstalledTargetFactory()
{
    // A local static is built at the first call, so the factory can be installed during static
    // initialization, whatever the order of the source files.
    static NamedRoughLumberBOM::TargetFactory factory;
    return factory;
}
}

void NamedRoughLumberBOM::SetTargetFactory(TargetFactory factory)
{
    InstalledTargetFactory() = std::move(factory);
}

NamedRoughLumberBOM::NamedRoughLumberBOM() : m_material(std::make_shared<CRoughLumber>()) {}

NamedRoughLumberBOM::NamedRoughLumberBOM(std::shared_ptr<CRoughLumber> material)
    : m_material(std::move(material))
{
}

bool NamedRoughLumberBOM::IsComplete() const
{
    return std::all_of(m_targets.begin(), m_targets.end(),
                       [](const std::shared_ptr<OptTargetBase>& t) { return t->IsOptimized(); });
}

void NamedRoughLumberBOM::UpdateForTarget(const std::shared_ptr<OptTargetBase>& target)
{
    if (!target)
        return;
    const CDimension thickness = target->GetThickness();
    // A row gives its thickness as plain inches, so it is converted back and compared with
    // IsClose, not exactly. Thickness alone decides: rows that came from another target of the
    // same thickness go too.
    std::erase_if(m_rows, [&](const std::shared_ptr<BOMLineItemBase>& row) {
        return CDimension::FromInches(row->GetThickness()).IsClose(thickness);
    });
    if (target->HasParts())
        m_targets.insert(target);
    else
        m_targets.erase(target);
}

void NamedRoughLumberBOM::AddLineItems(const Rows& rows)
{
    // Held to the end of the method, so the totals are worked out before another AddLineItems call
    // can grow m_rows.
    Concurrency::critical_section::scoped_lock lock(m_lock);
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    RecalculateCosts();
}

void NamedRoughLumberBOM::Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    MaterialBOMBase::Serialize(ar, mapper);
    if (ar.IsStoring())
        ar.WriteInt(OwnVersion);
    else
        ReadSchemaVersion(ar, OwnVersion);
    auto material = IdentityMapper::SerializeRef(
        ar, mapper, ar.IsStoring() ? m_material : std::make_shared<CRoughLumber>());
    if (!ar.IsStoring())
        m_material = IdentityMapper::CastRef<CRoughLumber>(ar, material);
    m_rows = SerializeRowRefs(ar, mapper, m_rows, BOMLineItemKind::RoughLumber);
    if (ar.IsStoring())
    {
        ar.WriteInt(static_cast<int>(m_targets.size()));
        // The set is sorted by address, so the stored order can differ from run to run; loading
        // does not depend on it.
        for (const auto& target : m_targets)
            IdentityMapper::SerializeRef(ar, mapper, target);
        return;
    }
    const int count = ReadBOMCount(ar);
    // Filled apart and moved in after the last target, so a throw halfway leaves m_targets as it
    // was, though the material and rows are replaced by then.
    Targets loaded;
    for (int i = 0; i < count; ++i)
    {
        const auto& factory = InstalledTargetFactory();
        // Checked inside the loop, so a file with no targets loads without a factory.
        if (!factory)
            ThrowBadSchema(ar);
        loaded.insert(
            IdentityMapper::CastRef<OptTargetBase>(ar, IdentityMapper::SerializeRef(ar, mapper, factory())));
    }
    m_targets = std::move(loaded);
}

void NamedRoughLumberBOM::Remap(std::shared_ptr<IdentityMapper> mapper)
{
    if (auto mapped = std::dynamic_pointer_cast<CRoughLumber>(IdentityMapper::RemapRef(mapper, m_material)))
        m_material = mapped;
    for (auto& row : m_rows)
        row = std::dynamic_pointer_cast<BOMLineItemBase>(IdentityMapper::RemapRef(mapper, row));
    // Set elements cannot be changed in place, so a new set is built. Targets that map to one
    // object merge, and a target with no mapped object is dropped, whereas the material above is
    // kept in that case.
    Targets remapped;
    for (const auto& target : m_targets)
        if (auto mappedTarget =
                std::dynamic_pointer_cast<OptTargetBase>(IdentityMapper::RemapRef(mapper, target)))
            remapped.insert(mappedTarget);
    m_targets = std::move(remapped);
}
