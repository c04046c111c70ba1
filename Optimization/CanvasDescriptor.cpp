#include "Optimization/CanvasDescriptor.h"

#include <limits>

namespace optimization
{

CanvasDescriptor::CanvasDescriptor(const CanvasDescriptorArgs& args)
    : m_trimmedWidth(args.trimmedWidth), m_trimmedLength(args.trimmedLength),
      m_trimmedArea(args.trimmedWidth.GetInches() * args.trimmedLength.GetInches()),
      m_roughWidth(args.roughWidth), m_roughLength(args.roughLength),
      m_roughArea(args.roughWidth.GetInches() * args.roughLength.GetInches()),
      m_fullStockCost(args.fullStockCost), m_unitAreaCost(0.0), m_tbTrim(args.tbTrim), m_lrTrim(args.lrTrim)
{
    // Nothing usable makes every square inch infinitely dear, never a NaN or a negative price
    // that would win every cost comparison.
    m_unitAreaCost =
        m_trimmedArea > 0.0 ? m_fullStockCost / m_trimmedArea : std::numeric_limits<double>::infinity();
}

} // namespace optimization
