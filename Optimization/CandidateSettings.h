#pragma once

#include "Optimization/CuttingRules.h"
#include "Optimization/ParLocalOpt.h"

namespace optimization
{

// What a candidate's rating reads of its sheet's settings, taken when the candidate is made: a
// sheet may change its settings later, and its candidates rate as they were made. Candidates are
// made by the million, so they keep these few fields instead of a copy of the whole settings.
class CandidateSettings
{
public:
    // Implicit: a candidate is made from its sheet's settings. A sheet holds its settings by
    // value, so ParLocalOpt's own answers are the ones its settings give.
    CandidateSettings(const ParLocalOpt& settings)
        : m_geometryStyle(settings.ParLocalOpt::GetGeometryStyle()), m_mode(settings.ParLocalOpt::GetMode()),
          m_reserved(settings.GetReserved()), m_spare(settings.GetSpare())
    {
    }

    GeometryStyle GetGeometryStyle() const { return m_geometryStyle; }
    int GetMode() const { return m_mode; }
    int GetReserved() const { return m_reserved; }
    int GetSpare() const { return m_spare; }

private:
    GeometryStyle m_geometryStyle;
    int m_mode;
    int m_reserved;
    int m_spare;
};

} // namespace optimization
