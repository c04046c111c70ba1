/*
 * Stores a material's grain settings, reads and writes them, and turns a difference between two of
 * them into update-hint bits. GrainChangeHint relies on CompareGrain, which asks
 * GrainCuttingDiffers first, so a change of both cutting and direction counts as a cutting change.
 */
#include "materials/GrainInfo.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/MaterialHintWords.h"
#include "materials/MaterialTexts.h"

namespace
{
constexpr int kBodyVersion = 2;
constexpr unsigned kFirstGrainSchema = 0x8000000Bu;
}

GrainInfo& GrainInfo::operator=(const GrainInfo& other)
{
    m_hasGrain = other.m_hasGrain;
    m_longerHorizontal = other.m_longerHorizontal;
    m_forceRotation = other.m_forceRotation;
    return *this;
}

const GrainInfo& GrainInfo::NoGrain()
{
    // Only the applies flag is false here; HasGrain still answers true, so Applies is what tells
    // this value apart.
    static const GrainInfo value(false);
    return value;
}

void GrainInfo::SetHasGrain(bool hasGrain)
{
    // Turning grain on again does not bring back a forced rotation that was cleared here.
    m_hasGrain = hasGrain;
    if (!hasGrain)
        m_forceRotation = false;
}

void GrainInfo::Serialize(ArchiveWrapper& ar)
{
    ar.BeginSection(L"GrainInfo", kBodyVersion);
    if (!ar.SkipBodies())
    {
        if (ar.IsStoring())
        {
            ar.WriteInt(kBodyVersion);
            ar.WriteBool(m_hasGrain);
            ar.WriteBool(m_longerHorizontal);
            ar.WriteBool(m_forceRotation);
        }
        else
        {
            // Setting the top bit lets schemas with and without it compare alike: 0x0B becomes
            // 0x8000000B and passes, 0x0A becomes 0x8000000A and is refused.
            if ((ar.GetObjectSchema() | 0x80000000u) < kFirstGrainSchema)
                ThrowBadSchema(ar);
            int version = 0;
            ar.ReadInt(version);
            if (version != 1 && version != 2)
                ThrowBadSchema(ar);
            ar.ReadBool(m_hasGrain);
            ar.ReadBool(m_longerHorizontal);
            // Version 1 has no forced rotation, so the object keeps the value it had, which is
            // false when newly made.
            if (version == 2)
                ar.ReadBool(m_forceRotation);
        }
    }
    ar.EndSection(L"GrainInfo");
}

bool GrainCuttingDiffers(const GrainInfo& a, const GrainInfo& b)
{
    return a.HasGrain() != b.HasGrain() || a.GetForceRotation() != b.GetForceRotation();
}

int CompareGrain(const GrainInfo& a, const GrainInfo& b)
{
    if (GrainCuttingDiffers(a, b))
        return 1;
    return a.GetLongerDimensionHorizontal() == b.GetLongerDimensionHorizontal() ? 0 : 2;
}

uint64_t GrainChangeHint(const GrainInfo& before, const GrainInfo& after)
{
    switch (CompareGrain(before, after))
    {
    case 1:
        return MaterialHints::Costs | HintFlags::GrainSettings;
    case 2:
        return HintFlags::GrainSettings;
    default:
        return 0;
    }
}

CString GetGrainEditText()
{
    return MaterialText(TextId::EditGrainInformation);
}
