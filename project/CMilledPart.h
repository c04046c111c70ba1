/*
 * Declares a part that can be placed on cutting layouts, with the mode and kind codes and label
 * options that go with it. Each part holds its finished size, a shared material, banding, user
 * fields and a DXF outline, plus counters and cached rough sizes that follow the layout work. The
 * counters divide up the total number of copies, which comes from the base class. Virtual
 * predicates and setters let a derived panel change behavior, while the protected Store functions
 * write fields directly without passing through those overrides.
 */
#pragma once

#include "foundation/CDimension.h"
#include "project/CPartBanding.h"
#include "project/CPartEx.h"
#include "project/CSkippedPartInfo.h"
#include "project/DxfDrawing.h"
#include "project/PartStatistics.h"
#include "project/PartUserFieldMaps.h"

#include <memory>

class CMilledMaterial;

// Material modes of a milled part.
namespace MaterialMode
{
// The effective material is the part's own; the other two modes look it up in the current
// project's roles on each request.
inline constexpr int Own = 0;
inline constexpr int Primary = 1;
inline constexpr int Secondary = 2;
} // namespace MaterialMode

// Material kind codes of a milled part: the own material's kind in mode 0, then the two roles.
namespace MaterialKindCode
{
// The three material kinds must stay consecutive, because AddPartStatistics subtracts this value
// to get an array index.
inline constexpr int RoughLumber = 1;
inline constexpr int DimLumber = 2;
inline constexpr int SheetGood = 3;
inline constexpr int PrimaryRole = 4;
inline constexpr int SecondaryRole = 5;
} // namespace MaterialKindCode

// Label settings of the preferences that a part label reads.
struct PartLabelOptions
{
    bool showCopies = false;
    bool showDimensions = false;
    // Has an effect only together with showDimensions; it selects the final-cut width and length
    // instead of the finished ones.
    bool dimensionsAsCut = false;
    bool showDescription = false;
    bool showSubAssembly = false;
    bool showMaterialInfo = false;
    bool showNotes = false;
};

// A part cut from sheet goods or lumber and laid out by the optimization.
class CMilledPart : public CPartEx
{
    DECLARE_SERIAL(CMilledPart)

public:
    CMilledPart();
    explicit CMilledPart(const CPartID& id);
    CMilledPart(const CMilledPart& other);
    ~CMilledPart() override;

    void Serialize(CArchive& ar) override;

    // CPartEx
    CPartEx* Clone() const override;
    unsigned GetTypeCode() const override { return PartType::Milled; }
    uint64_t GetListHintFlag() const override;
    uint64_t GetChangeFlags(const CPartEx& edited) const override;
    uint64_t GetChangeExtraFlags(const CPartEx& edited) const override;
    void WriteExtraFields(std::vector<CParseField>& fields) const override;
    bool ReadExtraFields(const std::vector<CParseField>& fields, size_t& position) override;
    bool IsSame(const CPartEx& other) const override;
    CString GetKindNoun() const override;
    int SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override;
    void SerializeOldBody(ArchiveWrapper& ar) override;
    void RelinkMaterials() override;
    // Only zeroes the counter: the copies are not moved to the placed count, so they become
    // unplaced. Use PinCopies with a negative number to keep them placed.
    void ClearPinnedCopies() override { m_pinnedCopies = 0; }
    void ApplyEdit(IPartsDoc& doc, const CPartEx& edited) override;
    void RemapMaterials(const std::shared_ptr<IdentityMapper>& mapper) override;

    using CPartEx::CopyFrom;
    virtual void CopyFrom(const CMilledPart& other);
    // Returns a new object that the caller owns. A derived class has to override it, because Clone
    // relies on it to produce the right type.
    virtual CMilledPart* Duplicate() const;
    // When an override returns true, GetBanding answers with the shared empty banding and hides
    // the stored one.
    virtual bool IsGluedUpPanel() const { return false; }
    virtual bool TakesBanding() const;
    virtual bool IsWidthReadOnly() const { return false; }
    virtual bool IsLengthReadOnly() const { return false; }
    virtual bool IsLargerThan(const CMilledPart& other) const;
    // Changes the finished size only. The cached rough size and the size recorded in the DXF
    // outline stay as they were until UpdateRoughCutSize and SetDxfOutline are called.
    virtual void SetWidth(const CDimension& width) { m_width = width; }
    virtual void SetLength(const CDimension& length) { m_length = length; }
    virtual bool IsPlainPart() const { return true; }

    // Sizes.
    const CDimension& GetThickness() const { return m_thickness; }
    void SetThickness(const CDimension& thickness) { m_thickness = thickness; }
    const CDimension& GetWidth() const { return m_width; }
    const CDimension& GetLength() const { return m_length; }
    CDimension GetFinalCutWidth() const;
    CDimension GetFinalCutLength() const;
    double GetArea() const;
    double GetPerimeter() const;
    double GetFinalCutArea() const;
    void UpdateRoughCutSize();
    // Returns the cached value from the last UpdateRoughCutSize call, not one computed from the
    // current size.
    const CDimension& GetRoughCutWidth() const { return m_roughCutWidth; }
    const CDimension& GetRoughCutLength() const { return m_roughCutLength; }
    CString FormatRoughWidth() const;
    CString FormatRoughLength() const;
    double GetRoughCutArea() const;
    double GetRoughCutAreaWithKerf(const CDimension& kerf) const;
    double GetRoughCutPerimeter() const;
    double GetPaddingStripLength() const;
    CString FormatSizeText() const;

    // Copies.
    int GetPlacedCopies() const { return m_placedCopies; }
    int GetPinnedCopies() const { return m_pinnedCopies; }
    int GetDraggedOffCopies() const { return m_draggedOffCopies; }
    void SetPlacedCopies(int count) { m_placedCopies = count; }
    void SetDraggedOffCopies(int count) { m_draggedOffCopies = count; }
    void AddDraggedOffCopies(int count) { m_draggedOffCopies += count; }
    // Raises the pinned count alone; PinCopies also takes the same number off the placed count.
    void AddPinnedCopies(int count) { m_pinnedCopies += count; }
    // Moves n placed copies onto pinned diagrams (a negative n moves them back).
    void PinCopies(int n);
    void ClearPlacedCopies() { m_placedCopies = 0; }
    void ClearDraggedOffCopies() { m_draggedOffCopies = 0; }
    void ResetPlacement();
    bool HasPinnedCopies() const { return m_pinnedCopies != 0; }
    PartCount GetPlacedOrPinnedCopies() const;
    PartCount GetUnplacedCopies() const;
    PartCount GetCopiesToOptimize() const;
    bool AreAllCopiesPlaced() const;
    bool HasUnplacedCopies() const;
    bool IsEntirelyUnplaced() const;
    CString FormatUnplacedOfTotal() const;
    CString FormatPlacedOfTotal() const;

    // Skipped parts.
    CSkippedPartInfo GetSkippedPartInfo() const;
    void SetSkipReason(int reason);

    // Material.
    std::shared_ptr<CMilledMaterial> GetEffectiveMaterial() const;
    const std::shared_ptr<CMilledMaterial>& GetOwnMaterial() const { return m_material; }
    // Null stands for the default sheet good.
    void SetOwnMaterial(const std::shared_ptr<CMilledMaterial>& material);
    int GetMaterialMode() const { return m_materialMode; }
    // Leaves the own material in place, so switching to a role and back restores it unless
    // RelinkMaterials has run in between.
    void SetMaterialMode(int mode) { m_materialMode = mode; }
    int GetCanRotateValue() const { return m_canRotate; }
    // The value 1 allows rotation under every check that reads the setting. Other nonzero values
    // pass only rule 1 of MayRotate, and CanRotate refuses them.
    void SetCanRotate(int canRotate) { m_canRotate = canRotate; }
    int GetMaterialKindCode() const;
    CString GetMaterialTypeText() const;
    CString GetMaterialTypeFullText() const;
    static CString GetMaterialTypeChoices();
    CString GetMaterialChoices() const;
    CString GetMaterialName() const;
    bool CanRotate() const;
    bool ForcesRotation() const;
    bool MayRotate(int rule) const;
    bool KeepsOrientation(int rule) const;

    // Turning.
    void SwapWidthAndLength();

    // Banding; a part that takes no banding shows the shared empty banding.
    const CPartBanding& GetBanding() const;
    // Gives write access to the stored banding even where GetBanding returns the shared empty one,
    // so edits must go through this function.
    CPartBanding& GetOwnBanding() { return m_banding; }
    void SetBanding(const CPartBanding& banding) { m_banding = banding; }
    std::vector<BandingLengthEntry> GetBandingEdgeLengths() const;
    bool BandingConsumesPart() const;

    // User fields.
    CString GetCustomText(unsigned fieldId) const;
    CDimension GetCustomDimension(unsigned fieldId) const;
    void SetCustomText(unsigned fieldId, const CString& text);
    void SetCustomDimension(unsigned fieldId, const CDimension& value);
    void ClearCustomFields() { m_userFields.Clear(); }
    // The user-defined texts only; the user-defined lengths stay.
    void ClearCustomTexts() { m_userFields.texts.clear(); }
    const PartUserFieldMaps& GetUserFields() const { return m_userFields; }

    // DXF outline.
    void SetDxfOutline(const DxfDrawing& drawing);
    void ClearDxfOutline() { m_outline.Clear(); }
    bool DxfMatchesFinalCutSize() const;
    // The outline carries the final-cut size from when it was set; ask DxfMatchesFinalCutSize
    // whether it still fits.
    const DxfDrawing& GetDxfOutline() const { return m_outline; }

    // Texts.
    CString GetFullPartIdText(bool withComponent) const;
    CString GetLabelText(const PartLabelOptions& options, int copyNumber, const CString& prefix) const;

    PartStatistics GetStatistics() const;
    // Compares the inputs that decide a layout, such as copies, size, material and rotation, and
    // ignores texts.
    bool DiffersForOptimization(const CMilledPart& other) const;

protected:
    // The milled part of the current body without the base; returns the version.
    int SerializeMilledBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);
    void ReadMilledOldBody(ArchiveWrapper& ar);
    // Plain setters that a panel's no-op overrides do not reach.
    void StoreCopies(int count) { CPartEx::SetCopies(count); }
    void StoreWidth(const CDimension& width) { m_width = width; }
    void StoreLength(const CDimension& length) { m_length = length; }

private:
    void SerializeMaterialRef(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);
    void TakeLegacyMaterial(unsigned kindCode, const CString& name);

    CDimension m_thickness;
    CDimension m_width;
    CDimension m_length;
    // Shared with other parts and kept in the role modes too, although GetEffectiveMaterial does
    // not return it then.
    std::shared_ptr<CMilledMaterial> m_material;
    int m_materialMode = MaterialMode::Own;
    int m_canRotate = 0;
    CPartBanding m_banding;
    PartUserFieldMaps m_userFields;
    DxfDrawing m_outline;
    // Derived from the final-cut size and saw padding; not copied by CopyFrom, which resets both
    // rough sizes.
    CDimension m_roughCutWidth;
    CDimension m_roughCutLength;
    // Placed and pinned copies are disjoint groups, and subtracting both from the total gives the
    // unplaced copies.
    int m_placedCopies = 0;
    int m_pinnedCopies = 0;
    // Copies kept out of the optimization; while this is not 0, the skip reason reads as a manual
    // edit.
    int m_draggedOffCopies = 0;
    // Holds reasons other than a manual edit, and is cleared by ResetPlacement and CopyFrom.
    CSkippedPartInfo m_skippedPartInfo;
};

// The text of a banded edge's code: empty when unbanded or when its banding has no code.
CString GetEdgeBandingCode(const EdgeBandingChoice& edge);
