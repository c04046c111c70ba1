/*
 * Carries the saw rules of one material as values set at construction and read through getters.
 * The first-cut choice also decides which slices are allowed: each of the two specified choices
 * rules out one slice direction, and FirstCutAny allows both.
 */
#pragma once

#include "Optimization/NestrelApi.h"
#include "Optimization/OptDim.h"

#include <cstdint>

namespace optimization
{

enum FirstCutSpecification : std::int32_t
{
    FirstCutAny = 0,
    FirstCutWithGrain = 1,
    FirstCutAgainstGrain = 2,
};

// The style a sheet layout was built in; Manual is the program's own mark for a hand edit.
enum GeometryStyle : std::int32_t
{
    StdLayout = 0,
    PreferRip = 1,
    PreferCross = 2,
    MaxSideOffCut = 3,
    MaxBottomOffCut = 4,
    Manual = 5,
};

// The saw rules of one material.
class NESTREL_API CuttingRules
{
public:
    CuttingRules();
    // The kerf comes as a const rvalue reference, so callers pass a temporary or std::move, yet
    // the value is still copied.
    CuttingRules(const OptDim&& kerf, FirstCutSpecification firstCut, bool hasGrain,
                 const OptDim& partPadding, GeometryStyle preferredStyle);
    CuttingRules(const CuttingRules&) = default;
    CuttingRules& operator=(const CuttingRules&) = default;
    ~CuttingRules() {}

    const OptDim& GetKerf() const { return m_kerf; }
    FirstCutSpecification GetFirstCutSpecification() const { return m_firstCut; }
    bool HasGrain() const { return m_hasGrain; }
    const OptDim& GetPartPadding() const { return m_partPadding; }
    GeometryStyle GetPreferredGeometryStyle() const { return m_preferredStyle; }

    bool IsFirstCutSpecified() const { return m_firstCut != FirstCutAny; }
    bool IsFirstCutSpecifiedWithGrain() const { return m_firstCut == FirstCutWithGrain; }
    // FirstCutWithGrain leaves only horizontal slices and FirstCutAgainstGrain only vertical ones,
    // so none of the three choices forbids both.
    bool IsHorizontalSlicesAllowed() const { return m_firstCut != FirstCutAgainstGrain; }
    bool IsVerticalSlicesAllowed() const { return m_firstCut != FirstCutWithGrain; }

private:
    OptDim m_kerf;
    FirstCutSpecification m_firstCut;
    bool m_hasGrain;
    OptDim m_partPadding;
    GeometryStyle m_preferredStyle;
};

} // namespace optimization
