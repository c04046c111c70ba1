#pragma once

#include "materials/BandingInfo.h"
#include "materials/BandingStockData.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialHintWords.h"
#include "materials/SoftDeleteInfo.h"

#include <memory>

// The edge banding materials of the database and of projects.
class SimpleBanding : public IBandingMaterial
{
public:
    // The update-hint words of inserting a banding row.
    static constexpr uint64_t InsertHintBits = HintFlags::BandingMaterials | HintFlags::RawMaterials;
    static constexpr uint64_t InsertExtraHintBits = 0;

    SimpleBanding() = default;
    explicit SimpleBanding(const CString& name) : m_info(name) {}
    SimpleBanding& operator=(const SimpleBanding&) = delete;
    ~SimpleBanding() override = default;

    // IGridSource
    int GetRowTag() const override { return 0; }
    std::unique_ptr<IGridSource> Clone() const override;
    std::shared_ptr<IGridSource> CreateLike() override;
    bool CanEditField(int fieldId, IDoc* doc, bool tellUser) override;
    bool CanDelete(IDoc* doc) override;
    bool IsPinned(IDoc* doc) override;
    void PrepareForInsert() override;
    CString GetText(int fieldId) const override;
    double GetNumber(int fieldId) const override;
    bool SetFromField(int fieldId, const CParseField& field, UINT flags) override;
    int SetFromText(int fieldId, const CString& text, const std::shared_ptr<IGridSource>& storedRow) override;
    void GetFieldValue(int fieldId, CParseField& field) const override;
    uint64_t GetHintFlags() const override { return InsertHintBits; }
    uint64_t GetHintFlags2() const override { return InsertExtraHintBits; }

    // IBandingMaterial
    const BandingInfo& GetBandingInfo() const override;
    const BandingStockData& GetStockData() const override { return m_stockData; }
    CString GetName() const override { return m_info.GetDisplayName(); }
    int SetName(const CString& name) override;
    void SetNameUnchecked(const CString& name) override { m_info.SetName(name); }
    void SetDeleted(bool deleted) override { m_info.SetDeleted(deleted); }
    void SetBandingInfo(const BandingInfo& info) override { m_bandingInfo = info; }
    void SetCodeUnchecked(const CString& code) override { m_bandingInfo.SetCode(code); }
    void SetStockData(const BandingStockData& data) override { m_stockData = data; }
    std::shared_ptr<CVendor> GetVendor() const override { return m_stockData.GetVendor(); }
    void ClearPinIdLinkVendorAndRecode() override;
    std::shared_ptr<IBandingMaterial> CloneDetached() const override;
    void ReadLegacyBody(ArchiveWrapper& ar) override;
    bool IsDeleted() const override { return m_info.IsDeleted(); }
    void SetCode(const CString& code, const std::shared_ptr<IBandingMaterial>& self) override;

    // Managed identity
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    bool IsDefaultPrototype() const override;
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

    // The name as stored, kept while the banding is deleted.
    const CString& GetStoredName() const { return m_info.GetName(); }
    // The banding value as stored, kept while the banding is deleted.
    const BandingInfo& GetStoredBandingInfo() const { return m_bandingInfo; }

    // The program's built-in "Not Specified" banding, set by the model of parts.
    static void SetDefaultPrototype(const IBandingMaterial* prototype);

protected:
    SimpleBanding(const SimpleBanding& other);

private:
    // Pinned layout diagrams keep a banding's decrement and the banding itself while the
    // project is not locked.
    bool IsPinnedWhileUnlocked(IDoc* doc);

    SoftDeleteInfo m_info;
    BandingInfo m_bandingInfo;
    BandingStockData m_stockData;
};

// A default banding for the readers and factories.
std::shared_ptr<IBandingMaterial> CreateSimpleBanding();
