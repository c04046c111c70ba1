/*
 * Passes sums and scaling to both halves, keeping them in step.
 */
#include "diagrams/DiagramStats.h"

void DiagramStats::Add(const DiagramStats& other)
{
    m_fixed.Add(other.m_fixed);
    m_geometry.Add(other.m_geometry);
}

void DiagramStats::Scale(int n)
{
    m_fixed.Scale(n);
    m_geometry.Scale(n);
}
