#pragma once

#include "project/CMilledPart.h"
#include "project/GluedUpPanelSpec.h"

#include <memory>

class CComponent;

// A glued-up panel in the parts list: one milled part that stands for all pieces of all panels.
// Its copies, width and length always follow its panel settings.
class PanelGlueupPart : public CMilledPart
{
    DECLARE_SERIAL(PanelGlueupPart)

public:
    PanelGlueupPart();
    explicit PanelGlueupPart(const GluedUpPanelSpec& spec);
    PanelGlueupPart(const PanelGlueupPart& other);
    ~PanelGlueupPart() override;

    void Serialize(CArchive& ar) override;

    // CPartEx
    CPartEx* Clone() const override;
    unsigned GetTypeCode() const override { return PartType::GluedUpPanel; }
    void WriteExtraFields(std::vector<CParseField>& fields) const override;
    bool ReadExtraFields(const std::vector<CParseField>& fields, size_t& position) override;
    CString GetDescription() const override;
    bool IsCopiesReadOnly() const override { return true; }
    CString GetNotePrefix() const override;
    int SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override;
    void SerializeOldBody(ArchiveWrapper& ar) override;
    void SetCopies(int) override {}
    using CMilledPart::CopyFrom;
    // Copies keep the invariant: the panel settings decide copies, width and length.
    void CopyFrom(const CPartEx& other) override;
    void CopyFrom(const CMilledPart& other) override;

    // CMilledPart
    CMilledPart* Duplicate() const override;
    bool IsGluedUpPanel() const override { return true; }
    bool TakesBanding() const override { return false; }
    bool IsWidthReadOnly() const override { return true; }
    bool IsLengthReadOnly() const override { return true; }
    void SetWidth(const CDimension&) override {}
    void SetLength(const CDimension&) override {}
    bool IsPlainPart() const override { return false; }
    virtual bool IsSpecialPart() const { return false; }

    const GluedUpPanelSpec& GetSpec() const { return m_spec; }
    // Copies the panel settings and restores copies, width and length from them.
    void ApplySpec(const GluedUpPanelSpec& spec);

private:
    void RestoreInvariant();
    void RestoreSpecFromPieces(ArchiveWrapper& ar);

    GluedUpPanelSpec m_spec;
};

// A new part for a stored milled type code: a panel for 4, a plain milled part otherwise.
CMilledPart* CreateMilledPartOfType(unsigned typeCode);

// The panel part the add-panel command inserts at the row: ID row + 1, the component, and the
// default dimensioned lumber. The document wraps it in its part-insert command.
std::unique_ptr<PanelGlueupPart> MakeAddPanelPart(int insertionRow, const GluedUpPanelSpec& spec,
                                                  const std::shared_ptr<CComponent>& component);
// The panel a part is converted to: the part's milled data without placements or outline, then
// the panel settings.
std::unique_ptr<PanelGlueupPart> MakeConvertToPanelPart(const GluedUpPanelSpec& spec,
                                                        const CMilledPart& existing);
