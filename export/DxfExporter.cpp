/*
 * Turns a project's layout diagrams into one DXF file each, below a folder named after the
 * project. Run is the path through the code: it confirms the folder, creates it, deletes the files
 * of an earlier export, then names, composes and writes the diagrams one by one, stopping at the
 * first failure. The settings and the folder composed from them are shared by these steps, so the
 * folder has to be composed again whenever the settings are reloaded. The clean-up finds its files
 * by the same kind tag and extension the naming functions put into a file name, so the two must
 * change together.
 */
#include "export/DxfExporter.h"

#include "Vaultkeep/FileServices.h"
#include "diagrams/LayoutGeometry.h"
#include "export/DxfFileWriter.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/NumberFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
constexpr int UntitledProjectText = 5219;
constexpr int PromptMessageText = 5224;
constexpr int PromptCaptionText = 5227;
constexpr int PromptCheckText = 5229;
constexpr int SheetGoodsKindText = 5231;
constexpr int DimLumberKindText = 5232;
constexpr int SettingsResetText = 5226;
constexpr int MostCentimetreDecimals = 2;
constexpr int MostMillimetreDecimals = 1;
constexpr int InchDecimals = 4;
constexpr double CentimetresPerInch = 2.54;
constexpr double MillimetresPerInch = 25.4;
constexpr const wchar_t* ProjectExtension = L".pkd";
constexpr const wchar_t* DxfExtension = L".DXF";
constexpr wchar_t Separator = L'/';

// Accepts either slash as an existing end. An empty folder stays empty, so that a name appended to
// it gives a relative path and not one starting at the root.
CString WithSeparator(CString folder)
{
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != Separator &&
        folder[folder.GetLength() - 1] != L'\\')
        folder += Separator;
    return folder;
}

// Keeps the file's extension; ComposeFolder takes it off. A project without a path gets the
// untitled text, so the folder still has a name.
CString ProjectNameOf(const CString& path)
{
    if (path.IsEmpty())
        return GetResourceText(UntitledProjectText);
    return CString(fs::path(path.str()).filename().wstring());
}

// Turns "12.50" into "12.5" and "12.00" into "12", with a point or a comma as the decimal
// separator. Text without a separator is returned as it is, because trimming would make "100" into
// "1".
CString StripTrailingZeros(CString text)
{
    if (text.FindOneOf(L".,") < 0)
        return text;
    text.TrimRight(L'0');
    if (!text.IsEmpty() && (text[text.GetLength() - 1] == L'.' || text[text.GetLength() - 1] == L','))
        text.Delete(text.GetLength() - 1);
    return text;
}

bool EndsWithNoCase(const CString& text, const CString& end)
{
    return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()).CompareNoCase(end) == 0;
}

// Needs the kind, at least one digit and then "_" directly behind the digits: for a kind "AB",
// "AB12_Oak" passes, while "AB_Oak" and "AB12.DXF" do not. An empty kind is refused, since a name
// such as "12_Oak" would then pass on its digits alone and could be deleted.
bool StartsWithTag(const CString& name, const CString& kind)
{
    if (kind.IsEmpty() || name.Left(kind.GetLength()) != kind)
        return false;
    int at = kind.GetLength();
    const int digitsStart = at;
    while (at < name.GetLength() && std::iswdigit(name[at]))
        ++at;
    return at > digitsStart && at < name.GetLength() && name[at] == L'_';
}
} // namespace

// Creates only the last level of the path, so the parent must exist already; if it does not, the
// user gets the same message as for any other failed creation. The error_code overloads keep file
// system errors from being thrown past the host's message.
bool EnsureExportFolder(const CString& folder, IDxfExportHost& host)
{
    std::error_code error;
    const fs::path path(folder.str());
    const auto status = fs::status(path, error);
    if (fs::exists(status))
    {
        if (!fs::is_directory(status))
        {
            host.ShowMessage(GetResourceText(DxfExporter::FolderNotCreatedText));
            return false;
        }
        if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
        {
            host.ShowMessage(GetResourceText(DxfExporter::FolderReadOnlyText));
            return false;
        }
        return true;
    }
    // create_directory also returns false when the directory is already there, for instance
    // because another program made it after the status check, so is_directory gets the last word.
    if (fs::create_directory(path, error) || fs::is_directory(path, error))
        return true;
    host.ShowMessage(GetResourceText(DxfExporter::FolderNotCreatedText));
    return false;
}

// Drops characters instead of replacing them, so "Oak 3/4" becomes "Oak 34". Different names can
// become equal and a name can become empty; in a file name the diagram number still tells such
// materials apart.
CString FileNameSafe(const CString& name)
{
    CString safe;
    for (const wchar_t ch : name.str())
        if (ch >= L' ' && CString(L"\\/:*?\"<>|").Find(ch) < 0)
            safe += ch;
    return safe;
}

// The number follows the kind with nothing in between, which is the form StartsWithTag looks for.
CString DxfDiagramTag(const CString& kind, int number)
{
    return kind + CString(std::to_wstring(number));
}

// Metric styles follow the decimals preference, held between 0 and 2 for centimetres and 0 and 1
// for millimetres; every other style gives inches with up to four decimals, whatever the
// preference. Ten inches become "25.4" in centimetres at two decimals and "254" in millimetres at
// one.
CString FormatDxfNameLength(const CDimension& length, int decimalsPreference)
{
    const int style = DimensionDisplayFormat::GetStyle();
    if (style == DimensionDisplayFormat::Centimetres || style == DimensionDisplayFormat::Millimetres)
    {
        const bool centimetres = style == DimensionDisplayFormat::Centimetres;
        const int decimals =
            std::clamp(decimalsPreference, 0, centimetres ? MostCentimetreDecimals : MostMillimetreDecimals);
        const double value = length.GetInches() * (centimetres ? CentimetresPerInch : MillimetresPerInch);
        const CString text = FormatNumber(value, decimals, false);
        return decimals > 0 ? StripTrailingZeros(text) : text;
    }
    return StripTrailingZeros(FormatNumber(length.GetInches(), InchDecimals, false));
}

// The flag decides whether Height or Width follows the thickness. In inches, a thickness of 0.75,
// Height 48 and Width 96 give "0.75x48x96" with the flag and "0.75x96x48" without it.
CString DxfSizesText(const LayoutGeometryDTO& description, bool widthFirst, int decimalsPreference)
{
    const CString thickness = FormatDxfNameLength(description.Thickness, decimalsPreference);
    const CString vertical = FormatDxfNameLength(description.Height, decimalsPreference);
    const CString horizontal = FormatDxfNameLength(description.Width, decimalsPreference);
    return widthFirst ? thickness + L"x" + vertical + L"x" + horizontal
                      : thickness + L"x" + horizontal + L"x" + vertical;
}

// Number 3 of a kind "AB" in Oak gives "AB3_Oak_0.75x48x96.DXF", or "AB3_Oak_0.75x48x96_x2.DXF"
// when duplicates are hidden and the count is 2. Only the material name is run through
// FileNameSafe.
CString DxfFileName(const LayoutGeometryDTO& description, int number, UserPrefsBase& prefs)
{
    CString name = DxfDiagramTag(description.KindCode, number) + L"_" +
                   FileNameSafe(description.MaterialName) + L"_" +
                   DxfSizesText(description, prefs.GetBool(PrefId::RegionalDisplayWxL),
                                prefs.GetInt(PrefId::NumbersDimensionsDecimals));
    if (prefs.GetBool(PrefId::LayoutsHideLayoutDupes))
        name += CString(L"_x") + CString(std::to_wstring(description.Count));
    return name + DxfExtension;
}

// DeleteOutputIn removes each regular file whose name passes here, so loosening the test puts the
// user's own files at risk. The extension may be in any case, but the kind must match exactly.
bool IsDxfExportFileName(const CString& name)
{
    if (!EndsWithNoCase(name, DxfExtension))
        return false;
    return StartsWithTag(name, GetResourceText(SheetGoodsKindText)) ||
           StartsWithTag(name, GetResourceText(DimLumberKindText));
}

void ResetDxfSettings(UserPrefsBase& prefs, IDxfExportHost& host)
{
    DxfSettings settings;
    // Loaded first so that whatever the two resets leave alone is saved back with its stored
    // value.
    settings.Load(prefs);
    settings.ResetGeneral();
    settings.ResetLayers();
    settings.Save(prefs);
    host.ShowMessage(GetResourceText(SettingsResetText));
}

// Leaves m_descriptions empty; Run takes its input from whichever of the two lists is filled. The
// host and the preferences are kept by reference and must outlive the exporter.
DxfExporter::DxfExporter(IDxfExportHost& host, UserPrefsBase& prefs, const CString& projectPath,
                         std::vector<std::shared_ptr<DisplayDiagram>> diagrams,
                         std::vector<CString> projectTexts)
    : m_host(host), m_prefs(prefs), m_projectName(ProjectNameOf(projectPath)),
      m_diagrams(std::move(diagrams)), m_projectTexts(std::move(projectTexts))
{
    // The settings must be loaded before the folder is composed, because ComposeFolder reads the
    // export folder from them.
    m_settings.Load(m_prefs);
    m_exportFolder = ComposeFolder();
}

DxfExporter::DxfExporter(IDxfExportHost& host, UserPrefsBase& prefs, const CString& projectPath,
                         std::vector<std::shared_ptr<LayoutGeometryDTO>> descriptions,
                         std::vector<CString> projectTexts)
    : m_host(host), m_prefs(prefs), m_projectName(ProjectNameOf(projectPath)),
      m_descriptions(std::move(descriptions)), m_projectTexts(std::move(projectTexts))
{
    m_settings.Load(m_prefs);
    m_exportFolder = ComposeFolder();
}

// With the export folder "D:/Out" and the project "Kitchen.pkd" the result is "D:/Out/Kitchen/".
// The separator at the end lets callers append a file or folder name directly.
CString DxfExporter::ComposeFolder() const
{
    CString name = m_projectName;
    // Kitchen.PKD is the same project file as Kitchen.pkd.
    if (EndsWithNoCase(name, ProjectExtension))
        name = name.Left(name.GetLength() - CString(ProjectExtension).GetLength());
    return WithSeparator(WithSeparator(m_settings.ExportFolder) + name);
}

void DxfExporter::ShowMessage(int textId)
{
    m_host.ShowMessage(GetResourceText(textId));
}

// Repeats the prompt until the user accepts or cancels; choosing to change the settings leads back
// to it with the new folder. Returns true without asking when the prompt is switched off in the
// settings.
bool DxfExporter::ConfirmFolder()
{
    for (;;)
    {
        if (!m_settings.ExportConfirm)
            return true;
        CString message = GetResourceText(PromptMessageText);
        message.Replace(L"%1", m_exportFolder);
        bool remember = false;
        const auto answer = m_host.ConfirmFolder(GetResourceText(PromptCaptionText),
                                                 GetResourceText(PromptCheckText), message, remember);
        if (answer == IDxfExportHost::FolderAnswer::Cancel)
            return false;
        if (answer == IDxfExportHost::FolderAnswer::Ok)
        {
            // Only a ticked box is saved. Without it, a prompt forced back on after a settings
            // change stays a matter of this object and does not reach the preferences.
            if (remember)
            {
                m_settings.ExportConfirm = false;
                m_settings.Save(m_prefs);
            }
            return true;
        }
        // The sheet writes to the preferences, not to m_settings, so both the settings and the
        // folder made from them have to be refreshed before the next prompt.
        m_host.EditSettings();
        m_settings.Load(m_prefs);
        m_exportFolder = ComposeFolder();
        // The prompt comes back even when the new settings turned it off: the user asked to see
        // where the files go.
        if (!m_settings.ExportConfirm)
            m_settings.ExportConfirm = true;
    }
}

// With separate material folders, diagrams of the same kind and material share one, such as
// "AB_Oak/" below the export folder. The export folder must exist by then, since
// EnsureExportFolder creates one level only.
bool DxfExporter::PrepareTargetFolder(const LayoutGeometryDTO& description, CString& folder)
{
    folder = m_exportFolder;
    if (!m_settings.SeparateMaterialFolders)
        return true;
    folder =
        WithSeparator(m_exportFolder + description.KindCode + L"_" + FileNameSafe(description.MaterialName));
    return EnsureExportFolder(folder, m_host);
}

// Collects the matching paths first and deletes afterwards, so the directory is not changed while
// it is being walked. If the walk stops on an error, nothing has been removed yet.
bool DxfExporter::DeleteOutputIn(const CString& folder, bool withSubFolders)
{
    std::error_code error;
    const fs::path root(folder.str());
    std::vector<fs::path> doomed;
    if (withSubFolders)
    {
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file(error) && IsDxfExportFileName(CString(it->path().filename().wstring())))
                doomed.push_back(it->path());
    }
    else
    {
        for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file(error) && IsDxfExportFileName(CString(it->path().filename().wstring())))
                doomed.push_back(it->path());
    }
    if (error)
        return false;
    // remove returns false without an error when the file is already gone; that counts as success,
    // and only a real error ends the clean-up.
    for (const auto& path : doomed)
        if (!fs::remove(path, error) && error)
            return false;
    return true;
}

bool DxfExporter::DeleteOldOutput()
{
    return DeleteOutputIn(m_exportFolder, true);
}

bool DxfExporter::DeleteOldDxfFiles()
{
    return DeleteOutputIn(m_exportFolder, false);
}

// The text receives the number of files written as %1 and the number of diagrams asked for as %2,
// for example 3 and 8. Nothing is shown when no file was written.
void DxfExporter::ReportPartial(size_t count)
{
    // Files written before a stop stay; the user must know the set is incomplete.
    if (m_written.empty())
        return;
    CString text = GetResourceText(PartialExportText);
    text.Replace(L"%1", CString(std::to_wstring(m_written.size())));
    text.Replace(L"%2", CString(std::to_wstring(count)));
    m_host.ShowMessage(text);
}

void DxfExporter::RunGuarded()
{
    try
    {
        Run();
    }
    catch (...)
    {
        // Ended before the messages so that they do not appear under a wait cursor. The exception
        // may have come before BeginWaitCursor, so a host must cope with an end that has no
        // beginning.
        m_host.EndWaitCursor();
        ShowMessage(UnexpectedErrorText);
        ReportPartial(m_diagrams.empty() ? m_descriptions.size() : m_diagrams.size());
    }
}

void DxfExporter::Run()
{
    // Cleared before any early return, so that neither GetWrittenFiles nor ReportPartial counts
    // files of a previous run.
    m_written.clear();
    const size_t count = m_diagrams.empty() ? m_descriptions.size() : m_diagrams.size();
    if (count == 0)
    {
        ShowMessage(NoDiagramsText);
        return;
    }
    if (!ConfirmFolder())
        return;
    if (!EnsureExportFolder(m_exportFolder, m_host))
        return;
    // Runs after the folder has been made sure of, because walking a missing folder would be an
    // error. Subfolders are searched only when the settings spread the files over material
    // folders.
    if (!(m_settings.SeparateMaterialFolders ? DeleteOldOutput() : DeleteOldDxfFiles()))
    {
        ShowMessage(CleanUpFailedText);
        return;
    }

    m_host.BeginWaitCursor();
    const CString sheetGoods = GetResourceText(SheetGoodsKindText);
    const CString dimLumber = GetResourceText(DimLumberKindText);
    // Each of the two kinds is numbered from 1 on its own, and all other kinds share a third
    // counter. Sheet goods, lumber, sheet goods are numbered 1, 1, 2.
    int sheetGoodsCount = 0;
    int dimLumberCount = 0;
    int otherCount = 0;
    const bool hideDupes = m_prefs.GetBool(PrefId::LayoutsHideLayoutDupes);
    const vaultkeep::FileServices files;
    for (size_t i = 0; i < count; ++i)
    {
        const std::shared_ptr<LayoutGeometryDTO> description =
            m_diagrams.empty() ? m_descriptions[i] : LayoutGeometry::MakeLayoutGeometry(m_diagrams[i]);
        // Skipped before the counter is raised, so a diagram without a description leaves no gap
        // in the numbers.
        if (!description)
            continue;
        int& counter = description->KindCode == sheetGoods  ? sheetGoodsCount
                       : description->KindCode == dimLumber ? dimLumberCount
                                                            : otherCount;
        const int number = ++counter;
        CString folder;
        // PrepareTargetFolder has already shown why it failed, so only the partial count is left
        // to report.
        if (!PrepareTargetFolder(*description, folder))
        {
            m_host.EndWaitCursor();
            ReportPartial(count);
            return;
        }
        const CString path = folder + DxfFileName(*description, number, m_prefs);
        const DxfFileWriter writer(*description, m_projectTexts, m_settings, hideDupes);
        if (!files.CreateAnsiTextFile(path, writer.Compose()))
        {
            m_host.EndWaitCursor();
            ShowMessage(WriteFailedText);
            ReportPartial(count);
            return;
        }
        // Recorded only after the file was written, so the partial report does not count the one
        // that failed.
        m_written.push_back(path);
    }
    m_host.EndWaitCursor();
    ShowMessage(SucceededText);
}
