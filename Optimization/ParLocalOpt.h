#pragma once

#include "Optimization/CuttingRules.h"

#include <memory>
#include <vector>

namespace optimization
{

class CLayoutSet;
class OptTopLevelLayout;
class ParallelOptimizer;
struct OffCutPlan;
struct RebuildAhead;

// The engine's judge of how parts are distributed on a sheet, and the rebuild of one sheet in a
// given geometry style. Every sheet and every free rectangle carries a copy of these settings.
// Comparisons: negative = the first argument is better, positive = the second (or the combined
// layout), 0 = no preference.
class ParLocalOpt
{
public:
    // The most attempts a rebuild makes before it gives up.
    static constexpr int MaxReLayoutAttempts = 50;

    ParLocalOpt() = default;
    // The factory's form: the flag is kept only in mode 1.
    ParLocalOpt(int mode, bool flag);
    ParLocalOpt(const ParLocalOpt&) = default;
    ParLocalOpt& operator=(const ParLocalOpt&) = default;
    virtual ~ParLocalOpt();
    bool operator==(const ParLocalOpt&) const = default;

    virtual std::unique_ptr<ParLocalOpt> Clone() const;
    // Kept for the settings' interface; no decision depends on it.
    virtual int GetVariant() const { return 0; }
    virtual int GetMode() const { return m_mode; }
    // Any mode other than 1 also clears the flag.
    virtual void SetMode(int mode);
    virtual bool GetFlag() const { return m_flag; }
    virtual void SetFlag(bool flag) { m_flag = flag; }
    virtual GeometryStyle GetGeometryStyle() const { return m_geometryStyle; }
    virtual void SetGeometryStyle(GeometryStyle style) { m_geometryStyle = style; }

    // Two layouts of the same parts, e.g. before and after a rebuild.
    virtual int CompareSameParts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs) const;
    virtual int CompareLayouts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs) const;
    virtual int CompareLayoutSets(const CLayoutSet& lhs, const CLayoutSet& rhs) const;
    // Is one sheet holding the parts of two sheets better than the two?
    virtual int CompareCombine(const OptTopLevelLayout* first, const OptTopLevelLayout* second,
                               const OptTopLevelLayout* combined) const;

    // The layout rebuilt in PreferRip or PreferCross, cached in its alternatives; null when none.
    // ahead (optional): the rebuild made ahead, taken when it fits.
    std::unique_ptr<OptTopLevelLayout> BuildStyleLayout(OptTopLevelLayout* layout,
                                                        ParallelOptimizer* optimizer, GeometryStyle style,
                                                        RebuildAhead* ahead = nullptr);
    // BuildStyleLayout for a caller that asks only whether there is one: the layout built is
    // stored itself rather than a copy of it, and one stored already is not copied.
    bool StoreStyleLayout(OptTopLevelLayout* layout, ParallelOptimizer* optimizer, GeometryStyle style,
                          RebuildAhead* ahead = nullptr);
    // The layout squeezed into less depth so that one large off-cut remains (style from the
    // settings: MaxSideOffCut or MaxBottomOffCut); offCutArea (optional) gets that off-cut in
    // square inches. Null when nothing better was found. ahead (optional): trials made ahead,
    // one per trial depth in order, each taken when it fits.
    std::unique_ptr<OptTopLevelLayout> BuildOffCutLayout(OptTopLevelLayout* layout,
                                                         ParallelOptimizer* optimizer, double* offCutArea,
                                                         std::vector<RebuildAhead>* ahead = nullptr) const;
    // The trial depths of an off-cut layout of the sheet in style, deepest first; false when the
    // style is no off-cut style or the sheet leaves nothing to squeeze.
    static bool PlanOffCut(const OptTopLevelLayout* layout, GeometryStyle style, OffCutPlan& plan);
    // The sheet's parts rebuilt on an empty copy of it cut down to trialDepth; null when they do
    // not all fit.
    static std::unique_ptr<OptTopLevelLayout> OffCutTrial(const OptTopLevelLayout& layout,
                                                          const OffCutPlan& plan, const OptDim& trialDepth,
                                                          ParallelOptimizer& optimizer);
    // The same parts laid out again from an empty sheet in the present style; null when the rebuild
    // failed, was cancelled, or (with checkResult) came out worse than the given layout.
    std::unique_ptr<OptTopLevelLayout> ReLayout(OptTopLevelLayout* layout, ParallelOptimizer* optimizer,
                                                bool checkResult, bool initCutState) const;

    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    int GetReserved() const { return m_reserved; }
    void SetReserved(int reserved) { m_reserved = reserved; }
    int GetSpare() const { return m_spare; }
    void SetSpare(int spare) { m_spare = spare; }
    int GetPartOrder() const { return m_partOrder; }
    void SetPartOrder(int partOrder) { m_partOrder = partOrder; }

private:
    // The rebuild of BuildStyleLayout for a sheet with no entry for the style yet.
    std::unique_ptr<OptTopLevelLayout>
    MakeStyleLayout(OptTopLevelLayout* layout, ParallelOptimizer* optimizer, RebuildAhead* ahead) const;

    int m_level = 1;
    int m_mode = 0;
    GeometryStyle m_geometryStyle = StdLayout;
    int m_reserved = 0;
    bool m_flag = false;
    int m_spare = 0;
    int m_partOrder = 0;
};

} // namespace optimization
