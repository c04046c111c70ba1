#pragma once

#include <utility>
#include <vector>

class CArchive;
class CMilledPart;

namespace legacy
{
// What the stored layouts of an older locked project need of the document while they are read:
// its milled parts, which stored part numbers name, and the project's packing strategy for other
// materials. The old classes asked the archive for its document; here the layout-set reader makes
// one for the length of its read. Without one, readers behave as without a document.
class LayoutReadContext
{
public:
    using NumberedParts = std::vector<std::pair<int, CMilledPart*>>;

    // Each part with the number its file stored.
    LayoutReadContext(NumberedParts parts, int packingOther);
    ~LayoutReadContext();
    LayoutReadContext(const LayoutReadContext&) = delete;
    LayoutReadContext& operator=(const LayoutReadContext&) = delete;

    // The one in force on this thread; none outside a layout-set read.
    static const LayoutReadContext* Current();

    int GetPackingOther() const { return m_packingOther; }
    // The first part of that stored number in list order; a number no part has is a damaged file.
    CMilledPart* ResolvePart(CArchive& ar, int number) const;

private:
    NumberedParts m_parts;
    int m_packingOther;
    const LayoutReadContext* m_previous;
};
}
