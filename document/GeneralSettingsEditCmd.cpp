/*
 * Turns the difference between two preference snapshots into update hints once, at construction,
 * then switches the preferences between them on do, undo and redo. All three go through Apply,
 * which moves the database first, writes the preferences next and renews the pens last. A refused
 * move alters the target snapshot itself, so later runs see equal folders and skip the move.
 */
#include "document/GeneralSettingsEditCmd.h"

#include "commands/DefaultUpdateInfo.h"
#include "commands/ManualUpdateInfo.h"
#include "document/IBandingPens.h"
#include "document/IMaterialsFolderHost.h"
#include "foundation/ResourceText.h"

namespace
{
uint32_t Low(uint64_t word)
{
    return static_cast<uint32_t>(word);
}
// The hint calls take two 32-bit halves: 0x500000002 gives low 2 and high 5.
uint32_t High(uint64_t word)
{
    return static_cast<uint32_t>(word >> 32);
}

bool BandingColorsDiffer(const GeneralSettings& a, const GeneralSettings& b)
{
    return a.Differs(b, GeneralSettings::PrimaryBandingColor) ||
           a.Differs(b, GeneralSettings::SecondaryBandingColor) ||
           a.Differs(b, GeneralSettings::OtherBandingColor);
}
} // namespace

GeneralSettingsEditCmd::GeneralSettingsEditCmd(const GeneralSettings& after, IMaterialsFolderHost* host,
                                               IBandingPens* pens)
    : CommandBase(0, 0, 0, 0), m_after(after), m_info(std::make_shared<ManualUpdateInfo>()), m_host(host),
      m_pens(pens)
{
    SetUpdateInfo(m_info);
    // The comparisons below need the preferences still in force, so they are read first.
    m_before.ReadFromPrefs();
    const uint64_t flags = GeneralSettings::CompareForHint(m_before, m_after);
    const uint64_t extra = GeneralSettings::CompareForExtraHint(m_before, m_after);
    AddHintFlags(Low(flags), High(flags));
    AddExtraHintFlags(Low(extra), High(extra));
    GetHint().MarkPartGridsInserted();

    // The manual info stays when the folder is unchanged or sharing is on. An unshared folder
    // change replaces it with the default info, also when there is no host.
    const bool sameFolder = !m_before.Differs(m_after, GeneralSettings::MaterialsFolder);
    if (sameFolder || (m_host && m_host->IsSharingEnabled()))
        m_info->SetRecomputesOptimizedBOMs(m_before.Differs(m_after, GeneralSettings::ProRateCosts));
    else
        SetUpdateInfo(std::make_shared<DefaultUpdateInfo>());
}

CString GeneralSettingsEditCmd::GetDescription() const
{
    return GetResourceText(DescriptionId);
}

void GeneralSettingsEditCmd::Do()
{
    Apply(m_before, m_after);
}

void GeneralSettingsEditCmd::Undo()
{
    Apply(m_after, m_before);
}

void GeneralSettingsEditCmd::Redo()
{
    Apply(m_before, m_after);
}

void GeneralSettingsEditCmd::Apply(const GeneralSettings& source, GeneralSettings& target)
{
    // Comes before the write, so the preferences do not name a folder the move failed to reach.
    if (source.Differs(target, GeneralSettings::MaterialsFolder) && !MoveDatabase(source, target))
        target.Set(GeneralSettings::MaterialsFolder, source.Get(GeneralSettings::MaterialsFolder));
    target.WriteToPrefs();
    // The pens are made from the stored colours, so this has to follow the write.
    if (m_pens && BandingColorsDiffer(source, target))
        m_pens->RecreateBandingPens();
}

bool GeneralSettingsEditCmd::MoveDatabase(const GeneralSettings& source, const GeneralSettings& target)
{
    // The database is saved before it moves; when that fails the move does not happen, so no edit is lost.
    if (!m_host || !m_host->SaveDatabaseIfModified())
        return false;
    const CString& from = source.GetText(GeneralSettings::MaterialsFolder);
    const CString& to = target.GetText(GeneralSettings::MaterialsFolder);
    if (m_host->IsSharingEnabled())
    {
        if (!m_host->MayWriteDatabaseInto(to))
            return false;
        m_host->SetDatabaseFolder(to);
        if (m_host->SaveDatabaseInFolder())
            return true;
    }
    else
    {
        m_host->SetDatabaseFolder(to);
        if (m_host->ChangeMaterialsFolder())
            return true;
    }
    // The new folder was set before the step that failed, so the old one is put back.
    m_host->SetDatabaseFolder(from);
    return false;
}
