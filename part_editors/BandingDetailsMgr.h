#pragma once

#include "part_editors/IBandingGroupEditor.h"
#include "part_editors/PSOChooserState.h"

#include <array>
#include <cstdint>
#include <memory>

class CMilledPart;
class CPartEx;
class EdgeBandingChoice;
class IBandingDetailsPage;
class IBandingMaterial;
class PartDetailsMgr;
class ProjSettings;

// The editor behind the banding tab of the part details panel. With one part each change is
// recorded at once as one part edit; with several parts the changes only build up the group
// state, and Apply writes the changed edges of every part as one "Group Edit" step.
class BandingDetailsMgr final : public IBandingGroupEditor
{
public:
    static constexpr uint64_t PartDataFlag = 0x8000;
    static constexpr uint64_t ChooserStatesFlag = 0x10000;
    static constexpr uint64_t ChooserListsFlag = 0x20000;
    static constexpr uint64_t OwnUpdateFlags = PartDataFlag | ChooserStatesFlag;

    BandingDetailsMgr(PartDetailsMgr& owner, const ProjSettings* settings);
    ~BandingDetailsMgr() override;
    BandingDetailsMgr(const BandingDetailsMgr&) = delete;
    BandingDetailsMgr& operator=(const BandingDetailsMgr&) = delete;

    void SetProjSettings(const ProjSettings* settings) { m_settings = settings; }
    // The page while its window exists, else null.
    void SetPage(IBandingDetailsPage* page) { m_page = page; }

    void Update(uint64_t flags);
    void ReloadAndUpdate();
    void RefreshSinglePart();
    void EndEdit() { m_editBegun = false; }
    bool IsEditBegun() const { return m_editBegun; }
    // Writes the changed edges of the group edit into one part's editing copy.
    void ApplyEditsToCopy(const CPartEx& part, CPartEx& copy) const;

    PSOChooserState GetAllEdgesState() const;
    PSOChooserState GetEdgeState(int edge) const;
    const CString& GetStatusText() const { return m_statusText; }
    CString GetPrimaryText() const;
    CString GetSecondaryText() const;

    bool IsProjectLocked() const override;
    int GetEditMode() const override;
    bool IsBandable() const override { return m_bandable; }
    std::array<PSONGroupEditStatus, 4> GetEdgeStatuses() const override;
    void GetEdgeCodes(std::array<CString, 4>& codes) const override;
    bool CanEdit() override;
    void BeginEdit() override;
    void SetAllEdgesMode(int mode) override;
    void OnEdgeToggled(int edge) override { ToggleEdge(edge); }
    void SetEdgeMode(int edge, int mode) override;
    void SetAllEdgesMaterial(const CString& description) override;
    void SetEdgeMaterial(int edge, const CString& description) override;
    void Apply() override;
    void Cancel() override;
    CDimension GetPartWidth() const override;
    CDimension GetPartLength() const override;
    void ToggleEdge(int edge) override;

private:
    struct MaterialEdit
    {
        bool same = true;
        bool changed = false;
        std::shared_ptr<IBandingMaterial> material;
    };

    void Reload();
    void SetSinglePartStatus();
    void LoadFromFirstPart();
    void AccumulateParts();
    void RecomputeAllEdges();
    void RefreshChoosers(uint64_t flags);
    void RefreshDimensions();
    void RefreshEdgeChecks();
    CString DescribeChoice(int mode, const std::shared_ptr<IBandingMaterial>& material) const;
    std::shared_ptr<IBandingMaterial> PrimaryBanding() const;
    std::shared_ptr<IBandingMaterial> SecondaryBanding() const;
    // Every banded edge of the single part gets the choice; with several parts every edge that
    // some part bands.
    void ApplyToBandedEdges(const EdgeBandingChoice& choice);
    void SetGroupEdge(const EdgeBandingChoice& choice, int edge);
    // Records one part edit of the single part with its banding changed by `change`.
    template <class Change>
    void EditSinglePart(Change change);

    PartDetailsMgr& m_owner;
    const ProjSettings* m_settings;
    IBandingDetailsPage* m_page = nullptr;
    bool m_editBegun = false;
    bool m_reloadGuard = false;
    bool m_bandable = false;
    CString m_statusText;
    std::array<PSONGroupEditStatus, 4> m_edgeStatus;
    std::array<MaterialEdit, 4> m_edgeMaterial;
    PSOGroupEditStatus m_allStatus;
    MaterialEdit m_allMaterial;
};
