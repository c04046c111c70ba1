/*
 * Loads the local-optimization setting from three generations of its stored form and brings them
 * to one mode, style and flag. Serialize wraps the archive and passes it to LoadThrough, which can
 * also be called directly for a body without class information.
 */
#include "legacy/CLocalOptimizer.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/RealArchive.h"
#include "legacy/LegacyArchive.h"
#include "platform/core/CArchive.h"

namespace legacy
{
IMPLEMENT_SERIAL(CLocalOptimizer, CObject, VERSIONABLE_SCHEMA | 15)

namespace
{
// Version 1 stored mode and style as one value.
struct Combined
{
    int value;
    int mode;
    int style;
};
constexpr Combined CombinedValues[] = {{3, 0, 1}, {4, 0, 2}, {5, 1, 3}, {6, 1, 4}};
constexpr int CombinedVersion = 1;
constexpr int FlagVersion = 3;
} // namespace

void CLocalOptimizer::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        return;
    RealArchive wrapper(ar);
    LoadThrough(wrapper);
}

std::shared_ptr<ILocalOptimizer> CLocalOptimizer::Clone() const
{
    auto copy = std::make_shared<CLocalOptimizer>();
    copy->m_mode = m_mode;
    copy->m_style = m_style;
    copy->m_flag = m_flag;
    return copy;
}

void CLocalOptimizer::LoadThrough(ArchiveWrapper& ar)
{
    int version = 0;
    ar.ReadInt(version);
    if (version < 0 || version > NewestVersion)
        ThrowBadSchema(ar);
    int ignored = 0;
    ar.ReadInt(ignored).ReadInt(ignored);
    // A version 0 body ends here, so a new object keeps mode 0, style 0 and a set flag.
    if (version == 0)
        return;
    int a = 0;
    ar.ReadInt(a).ReadInt(ignored);
    if (version == CombinedVersion)
    {
        // A value not in the table stays as the mode with style 0: 2 gives mode 2 and style 0,
        // while 5 finds its row and gives mode 1 and style 3.
        m_mode = a;
        m_style = 0;
        for (const Combined& c : CombinedValues)
            if (c.value == a)
            {
                m_mode = c.mode;
                m_style = c.style;
            }
    }
    else
    {
        ar.ReadInt(m_style);
        m_mode = a;
    }
    // Clears the default of true, so versions 1 and 2, which store no flag, end with false.
    m_flag = false;
    if (version >= FlagVersion)
        ar.ReadBool(m_flag);
}

std::shared_ptr<ILocalOptimizer> CreateDefaultLocalOptimizer(bool flag)
{
    auto setting = std::make_shared<CLocalOptimizer>();
    setting->SetFlag(flag);
    return setting;
}

std::shared_ptr<ILocalOptimizer> ReadLocalOptimizer(CArchive& ar)
{
    return ReadOwnedObject<CLocalOptimizer>(ar, RUNTIME_CLASS(CLocalOptimizer));
}
}
