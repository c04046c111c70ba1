/*
 * Holds the cutting settings of a material, stores them, and works out what a change of them
 * affects. The first-cut direction is one value to callers but two flags in memory and in the
 * file. Comparisons separate cutting settings, which influence costs, from the layout style, which
 * does not, and the change hints are built from that split.
 */
#include "materials/CSawSetupEx.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/MaterialHintWords.h"

namespace
{
constexpr int kBodyVersion = 2;
constexpr unsigned kVersionedSchema = 0x8000000Fu;
}

CSawSetupEx::CSawSetupEx() : CSawSetupEx(true) {}

// The kerf starts at an eighth of an inch; padding and the flags take their member defaults.
CSawSetupEx::CSawSetupEx(bool applies) : m_applies(applies), m_kerf(CDimension::FromInches(0.125)) {}

CSawSetupEx& CSawSetupEx::operator=(const CSawSetupEx& other)
{
    m_kerf = other.m_kerf;
    m_padding = other.m_padding;
    m_firstCutSpecified = other.m_firstCutSpecified;
    m_firstCutWithGrain = other.m_firstCutWithGrain;
    m_layoutStyle = other.m_layoutStyle;
    return *this;
}

const CSawSetupEx& CSawSetupEx::NotApplicable()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later callers.
    static const CSawSetupEx value(false);
    return value;
}

int CSawSetupEx::GetFirstCutDirection() const
{
    if (m_firstCutSpecified == 0)
        return FirstCutAny;
    return m_firstCutWithGrain != 0 ? FirstCutWithGrain : FirstCutAgainstGrain;
}

void CSawSetupEx::SetFirstCutDirection(int direction)
{
    if (direction == FirstCutAny)
    {
        // The grain flag keeps its old value here. That has no effect on the direction read back,
        // because the getter tests the specified flag first.
        m_firstCutSpecified = 0;
        return;
    }
    m_firstCutSpecified = 1;
    // Any value other than FirstCutAny and FirstCutWithGrain is stored as against the grain, so 7
    // reads back as 2.
    m_firstCutWithGrain = direction == FirstCutWithGrain ? 1 : 0;
}

void CSawSetupEx::Serialize(ArchiveWrapper& ar)
{
    ar.BeginSection(L"CSawSetupEx", kBodyVersion);
    if (!ar.SkipBodies())
    {
        if (ar.IsStoring())
        {
            ar.WriteInt(kBodyVersion);
            m_kerf.Serialize(ar);
            m_padding.Serialize(ar);
            ar.WriteUnsigned(static_cast<unsigned>(m_firstCutSpecified));
            ar.WriteUnsigned(static_cast<unsigned>(m_firstCutWithGrain));
            ar.WriteUnsigned(static_cast<unsigned>(m_layoutStyle));
        }
        else
        {
            int version = 0;
            // Schemas below 15 carry no version number. Version then stays 0, and the first field
            // read is the kerf.
            if ((ar.GetObjectSchema() | 0x80000000u) >= kVersionedSchema)
            {
                ar.ReadInt(version);
                // An unknown version is refused before any field is read, since its layout cannot
                // be known.
                if (version < 0 || version > kBodyVersion)
                    ThrowBadSchema(ar);
            }
            unsigned value = 0;
            m_kerf.Serialize(ar);
            m_padding.Serialize(ar);
            ar.ReadUnsigned(value);
            m_firstCutSpecified = static_cast<int32_t>(value);
            ar.ReadUnsigned(value);
            m_firstCutWithGrain = static_cast<int32_t>(value);
            // Bodies before version 2 end at the grain flag, so the layout style keeps the value
            // it had.
            if (version >= 2)
            {
                ar.ReadUnsigned(value);
                m_layoutStyle = static_cast<int32_t>(value);
            }
        }
    }
    ar.EndSection(L"CSawSetupEx");
}

bool SawSetupCuttingDiffers(const CSawSetupEx& a, const CSawSetupEx& b)
{
    // The direction is compared through its getter, so a leftover grain flag under an unspecified
    // first cut does not count as a difference.
    return a.GetKerf() != b.GetKerf() || a.GetPadding() != b.GetPadding() ||
           a.GetFirstCutDirection() != b.GetFirstCutDirection();
}

bool GeometryStyleDiffers(const CSawSetupEx& a, const CSawSetupEx& b)
{
    return a.GetGeometryStyle() != b.GetGeometryStyle();
}

int CompareSawSetup(const CSawSetupEx& a, const CSawSetupEx& b)
{
    return (SawSetupCuttingDiffers(a, b) ? 1 : 0) | (GeometryStyleDiffers(a, b) ? 2 : 0);
}

uint64_t SawSetupChangeHint(const CSawSetupEx& before, const CSawSetupEx& after)
{
    uint64_t bits = 0;
    if (GeometryStyleDiffers(before, after))
        bits |= HintFlags::SawSetup;
    // A cutting change also sets the saw setup bit, so changing kerf and style together gives the
    // same bits as changing the kerf alone.
    if (SawSetupCuttingDiffers(before, after))
        bits |= MaterialHints::Costs | HintFlags::SawSetup;
    return bits;
}
