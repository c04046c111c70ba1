#pragma once

#include "project/MultiPartEditTracker.h"

#include <memory>
#include <vector>

class BandingDetailsMgr;
class CMilledPart;
class IBandingDetailsPage;
class ProjSettings;

// The part details panel's window as its manager drives it.
class IPartDetailsWindow
{
public:
    virtual ~IPartDetailsWindow() = default;

    virtual void EnablePartButtons(bool previous, bool next) = 0;
    virtual void Invalidate() = 0;
};

// What the rest of the program talks to about the part details panel: the edit tracker tells it of
// the selection and has it apply a group edit to each part; the view manager shows and hides its
// window. It owns the banding editor and answers the editor's questions about the edited parts.
class PartDetailsMgr final : public IPartDetailsPanel
{
public:
    PartDetailsMgr(IPartEditHost* host, const ProjSettings* settings);
    ~PartDetailsMgr() override;
    PartDetailsMgr(const PartDetailsMgr&) = delete;
    PartDetailsMgr& operator=(const PartDetailsMgr&) = delete;

    void SetTracker(MultiPartEditTracker* tracker) { m_tracker = tracker; }
    MultiPartEditTracker* GetTracker() const { return m_tracker; }
    void SetProjSettings(const ProjSettings* settings);
    BandingDetailsMgr& GetBandingEditor() { return *m_banding; }

    // While the panel's window exists; both are null once it is destroyed.
    void AttachWindow(IPartDetailsWindow* window, IBandingDetailsPage* page);
    void DetachWindow();
    bool HasWindow() const { return m_window != nullptr; }

    // The tracker's questions.
    void Refresh() override { SelectionChanged(); }
    void Clear() override;
    void ApplyPendingChanges(const CPartEx& part, CPartEx& copy) override;
    void Notify(uint64_t flags, uint64_t extraFlags) override;

    void SelectionChanged();
    void RefreshPart();

    // The banding editor's questions, answered by the tracker.
    CMilledPart* GetFirstPart() const;
    int GetEditMode() const;
    std::vector<CMilledPart*> GetEditedParts() const;
    bool CanEditParts();
    bool IsProjectLocked() const;
    // A group edit has begun; nothing reaches the parts before it is applied.
    void BeginGroupEdit();
    void CommitGroupEdit();
    void CancelGroupEdit();

private:
    IPartEditHost* m_host;
    MultiPartEditTracker* m_tracker = nullptr;
    IPartDetailsWindow* m_window = nullptr;
    std::unique_ptr<BandingDetailsMgr> m_banding;
};
