/*
 * Provides light part classes and a document with three real PartContainer lists, so that the list
 * commands can run without the full part code. A command calls PartKindTraits for its part type,
 * the traits call the matching IPartListDoc method, and FakePartDoc passes that on to the right
 * container. Parts register themselves in a shared set when made and leave it when deleted, which
 * lets tests check ownership at any point.
 */
#pragma once

#include "../commands/FakeDoc.h"
#include "foundation/ArchiveWrapper.h"
#include "project/document/IPartListDoc.h"
#include "project/document/PartContainer.h"
#include "project/document/PartListCommands.h"

#include <memory>
#include <set>

// A declaration is enough, because the mapper is only passed along as a shared pointer and not
// used.
class IdentityMapper;

// Stand-ins for the part classes, with the little the lists and their commands use: a numbered ID,
// a type code and a body. Every live object is counted, so a test sees each part owned exactly once.
struct FakePartID
{
    int number = 0;
    int GetNumber() const { return number; }
    void SetNumber(int value) { number = value; }
};

class FakePartBase
{
public:
    explicit FakePartBase(int value = 0) : tag(value) { Live().insert(this); }
    virtual ~FakePartBase()
    {
        // A part deleted twice, or never made, is a fault the test must see.
        if (Live().erase(this) != 1)
            ++Faults();
    }
    // A compiler-made copy would not enter itself in the live set, so its destructor would count a
    // false fault.
    FakePartBase(const FakePartBase&) = delete;
    FakePartBase& operator=(const FakePartBase&) = delete;

    FakePartID& GetPartID() { return id; }
    const FakePartID& GetPartID() const { return id; }
    unsigned GetTypeCode() const { return typeCode; }
    // The body is the tag alone. The ID number is not stored, so after loading the numbers have to
    // come from the container.
    int SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>&)
    {
        if (ar.IsStoring())
            ar.WriteInt(tag);
        else
            ar.ReadInt(tag);
        return 1;
    }

    // A static inside an inline member function is one object for the whole program, so all files
    // that include this header count in the same set. It is created on first use, before the first
    // part is entered.
    static std::set<const FakePartBase*>& Live()
    {
        static std::set<const FakePartBase*> live;
        return live;
    }
    // Returned by reference so that a fixture can set the count back to 0 before each test.
    static int& Faults()
    {
        static int faults = 0;
        return faults;
    }

    int tag = 0;
    unsigned typeCode = 1;
    FakePartID id;
};

class CMilledPart : public FakePartBase
{
public:
    using FakePartBase::FakePartBase;
};
class CNonMilledPart : public FakePartBase
{
public:
    using FakePartBase::FakePartBase;
};
class CLaborPart : public FakePartBase
{
public:
    using FakePartBase::FakePartBase;
};

// A specialization must be declared before anything instantiates the template for that type, so
// these stand ahead of the document and the tests that create commands.
template <> struct PartKindTraits<CMilledPart>
{
    // The name before :: is looked up only among namespaces, types and templates, so the member
    // called HintFlags does not hide the one its value comes from.
    static constexpr uint64_t HintFlags = HintFlags::MilledPartChange;
    static constexpr uint64_t ExtraHintFlags = ExtraHintFlags::MilledPartChange;
    static constexpr int NounId = 4129;
    static void Append(IPartListDoc& d, CMilledPart* p) { d.AppendMilledPart(p); }
    static void Insert(IPartListDoc& d, CMilledPart* p, size_t i) { d.InsertMilledPart(p, i); }
    static void Remove(IPartListDoc& d, CMilledPart* p) { d.RemoveMilledPart(p); }
    static void InsertMany(IPartListDoc& d, const IPartListDoc::Placed<CMilledPart>& p)
    {
        d.InsertMilledParts(p);
    }
};
template <> struct PartKindTraits<CNonMilledPart>
{
    static constexpr uint64_t HintFlags = HintFlags::OtherItemChange;
    static constexpr uint64_t ExtraHintFlags = 0;
    static constexpr int NounId = 4128;
    static void Append(IPartListDoc& d, CNonMilledPart* p) { d.AppendOtherItem(p); }
    static void Insert(IPartListDoc& d, CNonMilledPart* p, size_t i) { d.InsertOtherItem(p, i); }
    static void Remove(IPartListDoc& d, CNonMilledPart* p) { d.RemoveOtherItem(p); }
    static void InsertMany(IPartListDoc& d, const IPartListDoc::Placed<CNonMilledPart>& p)
    {
        d.InsertOtherItems(p);
    }
};

// A document with the three part lists.
class FakePartDoc : public FakeDoc, public IPartListDoc
{
public:
    // Serves as the containers' factory. The type code is ignored, since each list holds a single
    // class here.
    template <class Part> static std::unique_ptr<Part> Make(unsigned) { return std::make_unique<Part>(); }

    PartContainer<CMilledPart> milled{&Make<CMilledPart>};
    PartContainer<CNonMilledPart> other{&Make<CNonMilledPart>};
    PartContainer<CLaborPart> labor{&Make<CLaborPart>};

    // The pointer's ownership goes with it: parts still in a list are deleted along with the
    // document.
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
