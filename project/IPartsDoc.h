#pragma once

#include <memory>
#include <vector>

class CComponent;
class CLaborPart;
class CMilledPart;
class CNonMilledPart;

// The document's part operations as the parts and their edit commands call them. The project
// document implements it beside IDoc; a command reaches it through the document it is given.
class IPartsDoc
{
public:
    virtual ~IPartsDoc() = default;

    // Copy the edited data into the part, bring the optimization manager up to date and mark the
    // project modified.
    virtual void EditMilledPart(CMilledPart& part, const CMilledPart& edited) = 0;
    virtual void EditOtherItem(CNonMilledPart& part, const CNonMilledPart& edited) = 0;
    virtual void EditLaborPart(CLaborPart& part, const CLaborPart& edited) = 0;
    // Also retargets the part and marks the project modified.
    virtual void SetDraggedOffCopies(CMilledPart& part, int count) = 0;
    virtual std::vector<CMilledPart*> GetMilledPartList() = 0;
    virtual std::shared_ptr<CComponent> GetRootComponent() = 0;
    virtual bool IsProjectLocked() const = 0;
};
