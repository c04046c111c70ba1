/*
 * Links clipboard changes and tool bar commands to parts imports. The format chosen in the tool
 * bar is read afresh for each capture and handed to the runner, which by default runs the import
 * process. CaptureNow runs on request; OnClipboardChanged runs only while auto-capture is on and
 * the clipboard holds text that none of the program's own formats accompanies. Attach has to
 * supply the tool bar and the host first, since without a host no capture starts.
 */
#include "import/ClipboardCaptureMgr.h"

#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "import/IImportClipboard.h"
#include "import/ImportFormatStorageSvc.h"
#include "import/ImportPrefs.h"
#include "import/ImportServiceRegistry.h"
#include "import/PartsImportProcessMgr.h"
#include "platform/core/Prompt.h"

namespace
{
constexpr int TurnedOffText = 4061;
constexpr int SelectFirstText = 4062;
constexpr int CaptionText = 4063;
constexpr int NoneChosenText = 4064;

void RunCaptureImport(IPartsImportView& view, const CString& formatName, bool automatic)
{
    ClipboardCaptureToolbarImportProcessMgr(view, formatName, automatic).Run();
}

bool HasUnicodeText(IImportClipboard& clipboard)
{
    CString text;
    return clipboard.ReadUnicodeText(text) == IImportClipboard::TextRead::Text;
}
} // namespace

ClipboardCaptureMgr::ClipboardCaptureMgr() : m_runner(RunCaptureImport) {}

ClipboardCaptureMgr::ClipboardCaptureMgr(CaptureRunner runner) : m_runner(std::move(runner)) {}

void ClipboardCaptureMgr::AddOwnFormat(const CString& formatName)
{
    m_ownFormats.push_back(formatName);
}

void ClipboardCaptureMgr::Attach(ICaptureToolbar* toolbar, ICaptureHost* host)
{
    m_toolbar = toolbar;
    m_host = host;
    // The list is filled before the check, because the check reads the entry that filling has just
    // selected.
    FillFilterList();
    ValidateAutoCapture();
}

void ClipboardCaptureMgr::FillFilterList()
{
    if (!m_toolbar)
        return;
    const auto& storage = ImportServiceRegistry::Instance().GetFormatStorage();
    // Without a storage service the list becomes empty instead of keeping old names.
    const std::vector<CString> names = storage ? storage->ListPartsFormats() : std::vector<CString>();
    m_toolbar->SetFilterNames(names);
    const CString recent = ImportPrefs::GetString(PrefId::ImportMRUCBFilter);
    // The most recently used format is selected again, ignoring case; the loop stops at the first
    // match. With no recent name, or one no longer stored, -1 leaves nothing chosen.
    int selected = -1;
    for (size_t i = 0; i < names.size() && selected < 0; ++i)
        if (!recent.IsEmpty() && names[i].CompareNoCase(recent) == 0)
            selected = static_cast<int>(i);
    m_toolbar->SelectFilter(selected);
}

void ClipboardCaptureMgr::Refresh()
{
    FillFilterList();
    ValidateAutoCapture();
}

CString ClipboardCaptureMgr::GetSelectedFilter() const
{
    return m_toolbar ? m_toolbar->GetSelectedFilter() : CString();
}

bool ClipboardCaptureMgr::ChosenFormatLoads(const CString& name) const
{
    const auto& storage = ImportServiceRegistry::Instance().GetFormatStorage();
    return storage && storage->LoadPartsFormat(name, false) != nullptr;
}

void ClipboardCaptureMgr::ShowWarning(const CString& text)
{
    if (m_host)
        m_host->GetImportView().ShowMessage(text, GetResourceText(CaptionText), MB_OK | MB_ICONWARNING);
}

// Called after each refill of the list in Attach and Refresh, so a format that has since been
// removed cannot stay in use for automatic captures.
void ClipboardCaptureMgr::ValidateAutoCapture()
{
    if (!m_autoCapture)
        return;
    const CString name = GetSelectedFilter();
    if (name.IsEmpty())
    {
        ShowWarning(GetResourceText(NoneChosenText) + L"\n\n" + GetResourceText(TurnedOffText));
        m_autoCapture = false;
        return;
    }
    if (!ChosenFormatLoads(name))
        m_autoCapture = false;
}

// Turning off has no conditions. Turning on needs a host, an editable project, a chosen format and
// that format to load; if one of these fails, capture stays off.
void ClipboardCaptureMgr::ToggleAutoCapture()
{
    if (m_autoCapture)
    {
        m_autoCapture = false;
        return;
    }
    if (!m_host || !m_host->GetImportView().CheckProjectEditable())
        return;
    const CString name = GetSelectedFilter();
    if (name.IsEmpty())
    {
        ShowWarning(GetResourceText(SelectFirstText));
        return;
    }
    m_autoCapture = ChosenFormatLoads(name);
}

void ClipboardCaptureMgr::SuspendAutoCapture()
{
    // The test matters: toggling while capture is off would try to turn it on.
    if (m_autoCapture)
        ToggleAutoCapture();
}

void ClipboardCaptureMgr::CaptureNow()
{
    if (!m_host)
        return;
    const CString name = GetSelectedFilter();
    if (name.IsEmpty())
    {
        ShowWarning(GetResourceText(SelectFirstText));
        return;
    }
    // An explicit request skips the tests for own formats and for the auto-capture state, and
    // passes false so that the import knows it was not started by a change.
    m_runner(m_host->GetImportView(), name, false);
    m_host->FocusCurrentPanel();
}

// Uses m_host without a test; its one caller, OnClipboardChanged, has already returned when there
// is no host.
bool ClipboardCaptureMgr::OwnFormatOnClipboard()
{
    IImportClipboard& clipboard = m_host->GetImportView().GetClipboard();
    for (const CString& format : m_ownFormats)
        if (clipboard.HasFormat(format))
            return true;
    return false;
}

void ClipboardCaptureMgr::OnClipboardChanged()
{
    // The message boxes of a running capture can let further notices in.
    if (m_handling || !m_host)
        return;
    m_handling = true;
    // The command bars are updated for each handled change, whether or not auto-capture is on.
    m_host->UpdateCommandBars();
    if (m_autoCapture && HasUnicodeText(m_host->GetImportView().GetClipboard()) && !OwnFormatOnClipboard())
        m_runner(m_host->GetImportView(), GetSelectedFilter(), true);
    m_handling = false;
}

void ClipboardCaptureMgr::TogglePlaySounds()
{
    // An unset preference counts as on, so the first toggle stores false.
    ImportPrefs::SetBool(PrefId::ImportPlaySoundsOnCapture,
                         !ImportPrefs::GetBool(PrefId::ImportPlaySoundsOnCapture, true));
}

void ClipboardCaptureMgr::ToggleShowSummary()
{
    ImportPrefs::SetBool(PrefId::ImportShowSummaryOnCapture,
                         !ImportPrefs::GetBool(PrefId::ImportShowSummaryOnCapture, true));
}
