#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class CMilledPart;
class CNonMilledPart;
class CLaborPart;

// The document's part lists as the part insert and delete commands change them. Inserts and appends
// hand the parts to the document; removals hand them back to the caller. Numbers stay dense.
class IPartListDoc
{
public:
    template <class Part>
    using Placed = std::vector<std::pair<Part*, size_t>>;

    virtual ~IPartListDoc() = default;

    virtual void AppendMilledPart(CMilledPart* part) = 0;
    virtual void InsertMilledPart(CMilledPart* part, size_t index) = 0;
    virtual void RemoveMilledPart(CMilledPart* part) = 0;
    virtual void InsertMilledParts(const Placed<CMilledPart>& parts) = 0;

    virtual void AppendOtherItem(CNonMilledPart* part) = 0;
    virtual void InsertOtherItem(CNonMilledPart* part, size_t index) = 0;
    virtual void RemoveOtherItem(CNonMilledPart* part) = 0;
    virtual void InsertOtherItems(const Placed<CNonMilledPart>& parts) = 0;

    virtual void AppendLaborPart(CLaborPart* part) = 0;
    virtual void InsertLaborPart(CLaborPart* part, size_t index) = 0;
    virtual void RemoveLaborPart(CLaborPart* part) = 0;
    virtual void InsertLaborParts(const Placed<CLaborPart>& parts) = 0;
};
