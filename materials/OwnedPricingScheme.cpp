#include "materials/OwnedPricingScheme.h"

#include "foundation/ArchiveWrapper.h"
#include "platform/core/CArchive.h"

#include <mutex>
#include <unordered_set>

namespace
{
// Every scheme some record owns. A damaged file may refer back to a scheme object another
// record already took over; such a reference gets an object of its own instead of a second owner.
class ClaimedSchemes
{
public:
    bool Claim(const CPricingScheme* scheme)
    {
        std::lock_guard lock(m_mutex);
        return m_claimed.insert(scheme).second;
    }
    void Release(const CPricingScheme* scheme)
    {
        std::lock_guard lock(m_mutex);
        m_claimed.erase(scheme);
    }

private:
    std::mutex m_mutex;
    std::unordered_set<const CPricingScheme*> m_claimed;
};

ClaimedSchemes& Claimed()
{
    static ClaimedSchemes claimed;
    return claimed;
}

CPricingScheme* NewOfSameClass(const CPricingScheme* scheme)
{
    return static_cast<CPricingScheme*>(scheme->GetRuntimeClass()->CreateObject());
}
}

CPricingScheme* OwnedPricingScheme::CopyOf(const CPricingScheme* scheme)
{
    if (!scheme)
        return nullptr;
    CPricingScheme* copy = scheme->Clone();
    return copy ? copy : NewOfSameClass(scheme);
}

void OwnedPricingScheme::Reset(CPricingScheme* scheme)
{
    if (scheme == m_scheme)
        return;
    if (m_scheme)
    {
        Claimed().Release(m_scheme);
        delete m_scheme;
    }
    m_scheme = scheme;
    if (m_scheme)
        Claimed().Claim(m_scheme);
}

void OwnedPricingScheme::Write(ArchiveWrapper& ar) const
{
    ar.GetArchive().WriteObject(m_scheme);
}

void OwnedPricingScheme::Read(ArchiveWrapper& ar, const CRuntimeClass* family)
{
    CObject* object = ar.GetArchive().ReadObject(family);
    if (!object)
        return;
    auto* scheme = static_cast<CPricingScheme*>(object);
    if (!Claimed().Claim(scheme))
        scheme = NewOfSameClass(scheme);
    else
        Claimed().Release(scheme);
    Reset(scheme);
}
