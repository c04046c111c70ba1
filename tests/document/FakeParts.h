/*
 * Offers tests a document that keeps three part lists, and a way to recognise milled parts by
 * number. Each IPartListDoc call is passed straight to the PartContainer of its kind, so tests run
 * the real container logic and can inspect the lists through the public members.
 */
#pragma once

#include "document/IPartListDoc.h"
#include "document/PartContainer.h"
#include "document/PartKinds.h"
#include "project/PanelGlueupPart.h"

#include "tests/common/FakeDoc.h"

#include <memory>

// A document with the three part lists and nothing else.
class FakePartDoc : public FakeDoc, public IPartListDoc
{
public:
    static std::unique_ptr<CMilledPart> MakeMilled(unsigned typeCode)
    {
        return std::unique_ptr<CMilledPart>(CreateMilledPartOfType(typeCode));
    }
    // Shares MakeMilled's signature so each container can be given a factory of the same shape;
    // the type code is ignored because Part already fixes the class.
    template <class Part>
    static std::unique_ptr<Part> Make(unsigned)
    {
        return std::make_unique<Part>();
    }

    PartContainer<CMilledPart> milled{&MakeMilled};
    PartContainer<CNonMilledPart> other{&Make<CNonMilledPart>};
    PartContainer<CLaborPart> labor{&Make<CLaborPart>};

    void AppendMilledPart(CMilledPart* p) override { milled.Append(p); }
    void InsertMilledPart(CMilledPart* p, size_t i) override { milled.Insert(p, i); }
    void RemoveMilledPart(CMilledPart* p) override { milled.Remove(p); }
    void InsertMilledParts(const Placed<CMilledPart>& p) override { milled.InsertMany(p); }
    void AppendOtherItem(CNonMilledPart* p) override { other.Append(p); }
    void InsertOtherItem(CNonMilledPart* p, size_t i) override { other.Insert(p, i); }
    void RemoveOtherItem(CNonMilledPart* p) override { other.Remove(p); }
    void InsertOtherItems(const Placed<CNonMilledPart>& p) override { other.InsertMany(p); }
    void AppendLaborPart(CLaborPart* p) override { labor.Append(p); }
    void InsertLaborPart(CLaborPart* p, size_t i) override { labor.Insert(p, i); }
    void RemoveLaborPart(CLaborPart* p) override { labor.Remove(p); }
    void InsertLaborParts(const Placed<CLaborPart>& p) override { labor.InsertMany(p); }
};

// A milled part told apart by its description.
inline CMilledPart* NewMilledPart(int tag)
{
    // The tag serves as both part id and description, but TagOf reads only the description: 7 is
    // stored as text and comes back as 7.
    auto* part = new CMilledPart(CPartID(tag));
    part->SetDescription(CString(std::to_wstring(tag)));
    return part;
}

// std::stoi throws when the description does not start with a number, so this suits parts made by
// NewMilledPart.
inline int TagOf(const CPartEx* part)
{
    return std::stoi(part->GetOwnDescription().str());
}
