/*
 * Describes one stock size by values fixed at construction: the constructor copies the dimensions,
 * trims and price from the arguments and derives both areas and the unit cost once, so the getters
 * only read.
 */
#pragma once

#include "Optimization/CanvasDescriptorArgs.h"
#include "Optimization/NestrelApi.h"
#include "Optimization/OptDim.h"

namespace optimization
{

// The geometry and price of one stock size, with its areas in square inches.
class NESTREL_API CanvasDescriptor
{
public:
    explicit CanvasDescriptor(const CanvasDescriptorArgs& args);
    CanvasDescriptor(const CanvasDescriptor&) = default;
    CanvasDescriptor& operator=(const CanvasDescriptor&) = default;
    ~CanvasDescriptor() {}

    const OptDim& GetTrimmedWidth() const { return m_trimmedWidth; }
    const OptDim& GetTrimmedLength() const { return m_trimmedLength; }
    double GetTrimmedArea() const { return m_trimmedArea; }
    const OptDim& GetRoughWidth() const { return m_roughWidth; }
    const OptDim& GetRoughLength() const { return m_roughLength; }
    double GetRoughArea() const { return m_roughArea; }
    double GetFullStockCost() const { return m_fullStockCost; }
    // Cost per square inch of trimmed area; +infinity when nothing usable remains.
    double GetUnitAreaCost() const { return m_unitAreaCost; }
    const OptDim& GetTBTrim() const { return m_tbTrim; }
    const OptDim& GetLRTrim() const { return m_lrTrim; }

    bool HasTBTrim() const { return m_tbTrim != OptDim::Zero; }
    bool HasLRTrim() const { return m_lrTrim != OptDim::Zero; }

private:
    OptDim m_trimmedWidth;
    OptDim m_trimmedLength;
    // The product of the trimmed dimensions as given: the trims are not subtracted here, so the
    // caller must pass dimensions already reduced by them.
    double m_trimmedArea;
    OptDim m_roughWidth;
    OptDim m_roughLength;
    double m_roughArea;
    double m_fullStockCost;
    // The whole stock price spread over the usable area alone: 100.0 for a piece trimmed to 50 by
    // 100 inches gives 0.02 per square inch.
    double m_unitAreaCost;
    OptDim m_tbTrim;
    OptDim m_lrTrim;
};

} // namespace optimization
