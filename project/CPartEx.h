#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "project/CComponent.h"
#include "project/CPartID.h"
#include "project/CSubAssembly.h"
#include "project/PartCounts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ArchiveWrapper;
class CArchive;
class CParseField;
class IdentityMapper;
class IPartsDoc;

// Type codes written before each part body in the project file.
namespace PartType
{
inline constexpr unsigned Base = 0;
inline constexpr unsigned Milled = 1;
inline constexpr unsigned OtherItem = 2;
inline constexpr unsigned Labor = 3;
inline constexpr unsigned GluedUpPanel = 4;
} // namespace PartType

// Hint words of the part-insert, part-delete and paste commands and of the parts import.
uint64_t GetMilledPartListHintMask();
uint64_t GetNonMilledPartListHintMask();
uint64_t GetLaborPartListHintMask();
uint64_t GetMilledPartListChangeMask();
uint64_t GetNonMilledPartListChangeMask();
uint64_t GetLaborPartListChangeMask();

// What every part has: ID, description, copies, sub-assembly, component link, notes, info and
// the locked flag. Milled parts, other items and labor entries derive from it.
class CPartEx : public CObject
{
    DECLARE_SERIAL(CPartEx)

public:
    // Adds a sub-assembly that the project does not know yet, through an undoable command.
    using SubAssemblyAdder = std::function<void(const std::shared_ptr<CSubAssembly>&)>;

    CPartEx();
    explicit CPartEx(const CPartID& id);
    CPartEx(const CPartEx& other);
    CPartEx& operator=(const CPartEx&) = delete;
    ~CPartEx() override;

    // Older files: wraps the archive and runs the old body.
    void Serialize(CArchive& ar) override;

    // Base fields 1-10 from another part; the copy is not locked.
    virtual void CopyFrom(const CPartEx& other);
    // A new part of the same class, or null for the base class.
    virtual CPartEx* Clone() const;
    virtual unsigned GetTypeCode() const { return PartType::Base; }
    virtual uint64_t GetListHintFlag() const { return 0; }
    // The hint words of an edit that turns this part into the edited one (of the same class).
    virtual uint64_t GetChangeFlags(const CPartEx& edited) const;
    virtual uint64_t GetChangeExtraFlags(const CPartEx& edited) const;
    virtual void WriteExtraFields(std::vector<CParseField>& fields) const;
    virtual bool ReadExtraFields(const std::vector<CParseField>& fields, size_t& position);
    virtual CString GetDescription() const { return m_description; }
    virtual bool IsCopiesReadOnly() const { return false; }
    virtual bool IsSame(const CPartEx& other) const;
    virtual CString GetKindNoun() const { return CString(); }
    virtual CString GetNotePrefix() const { return CString(); }
    // The current body; returns the version written or read.
    virtual int SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);
    virtual void SerializeOldBody(ArchiveWrapper& ar);
    virtual void RelinkMaterials() {}
    virtual void ClearPinnedCopies() {}
    virtual void ApplyEdit(IPartsDoc& doc, const CPartEx& edited);
    virtual void SetCopies(int count) { m_copies = count; }
    virtual void RemapMaterials(const std::shared_ptr<IdentityMapper>& /*mapper*/) {}

    // Accessors.
    const CPartID& GetPartID() const { return m_id; }
    CPartID& GetPartID() { return m_id; }
    void SetPartID(const CPartID& id) { m_id.CopyFrom(id); }
    // The description field itself (a panel's description adds a prefix).
    const CString& GetOwnDescription() const { return m_description; }
    void SetDescription(const CString& text) { m_description = text; }
    int GetCopies() const { return m_copies; }
    const CString& GetNotes() const { return m_notes; }
    const CString& GetInfo() const { return m_info; }
    void SetNotes(const CString& notes) { m_notes = notes; }
    void SetInfo(const CString& info) { m_info = info; }
    const std::shared_ptr<CSubAssembly>& GetSubAssemblyRef() const { return m_subAssembly; }
    // Null stands for the no-sub-assembly object.
    void SetSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly);
    std::shared_ptr<CComponent> GetComponent() const { return m_component; }
    void SetComponent(const std::shared_ptr<CComponent>& component) { m_component = component; }
    const CString& GetComponentSuffix() const { return m_componentSuffix; }
    int GetQuantityMultiplier() const { return m_quantityMultiplier; }
    bool IsFromComponent() const { return m_fromComponent != 0; }
    void SetFromComponent(bool from) { m_fromComponent = from ? 1 : 0; }
    bool IsLocked() const { return m_locked; }

    // Quantities: the component's quantity times the multiplier, and times the copies.
    PartCount GetComponentMultiplier() const;
    PartCount GetTotalCopies() const;
    // False when the total cannot be cut: negative or beyond MaxCuttableCopies.
    bool HasCuttableTotal() const;
    CString FormatQuantityText() const;
    CString FormatCopies() const;

    // Component link.
    void PrependComponentId(const CString& id);
    // False, and the multiplier unchanged, when the product would pass 32 bits.
    bool MultiplyQuantity(int factor);
    void ClearComponentLink();
    CString GetComponentText() const;
    void RelinkReferences(const SubAssemblyList& subAssemblies, const ComponentList& components,
                          const std::shared_ptr<CComponent>& root, const SubAssemblyAdder& addSubAssembly);

    CString GetNotesText() const;
    bool PrecedesByNumber(const CPartEx& other) const { return m_id.GetNumber() < other.m_id.GetNumber(); }

    // Lock and unlock of the project.
    void RemapForLock(const std::shared_ptr<IdentityMapper>& mapper);
    void RefreshDerived();

protected:
    void SetLocked(bool locked) { m_locked = locked; }
    // The base part of the current body and of the old body.
    int SerializeBaseBody(ArchiveWrapper& ar);
    void SerializeBaseOldBody(ArchiveWrapper& ar);
    // Bits of the base fields that differ, for the change words.
    bool BaseDiffersForLists(const CPartEx& edited) const;

private:
    void TakeStoredReferences(const CString& subAssemblyName, const CString& componentId);

    CPartID m_id;
    CString m_description;
    int m_copies = 1;
    std::shared_ptr<CSubAssembly> m_subAssembly;
    CString m_componentSuffix;
    int m_quantityMultiplier = 1;
    std::shared_ptr<CComponent> m_component;
    uint32_t m_fromComponent = 0;
    CString m_notes;
    CString m_info;
    bool m_locked = false;
};
