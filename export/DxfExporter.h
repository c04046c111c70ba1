#pragma once

#include "export/DxfSettings.h"
#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <memory>
#include <vector>

class DisplayDiagram;
class UserPrefsBase;
struct LayoutGeometryDTO;

// What the DXF export asks of the window it runs from.
class IDxfExportHost
{
public:
    enum class FolderAnswer
    {
        Cancel,
        Ok,
        ChangeSettings
    };

    virtual ~IDxfExportHost() = default;
    // The folder prompt; remember receives the state of its check box.
    virtual FolderAnswer ConfirmFolder(const CString& caption, const CString& checkText,
                                       const CString& message, bool& remember) = 0;
    // The DXF settings sheet; it saves the preferences itself when closed with OK.
    virtual void EditSettings() = 0;
    // An information box with the text and an OK button.
    virtual void ShowMessage(const CString& text) = 0;
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
};

// Writes every layout diagram of a project as a DXF file of its own, into a folder named after
// the project below the DXF export folder.
class DxfExporter
{
public:
    // Message texts of the export.
    static constexpr int FolderNotCreatedText = 5220;
    static constexpr int FolderReadOnlyText = 5221;
    static constexpr int CleanUpFailedText = 5222;
    static constexpr int UnexpectedErrorText = 5223;
    static constexpr int WriteFailedText = 5230;
    static constexpr int SucceededText = 5233;
    static constexpr int NoDiagramsText = 5234;
    static constexpr int PartialExportText = 5292;

    DxfExporter(IDxfExportHost& host, UserPrefsBase& prefs, const CString& projectPath,
                std::vector<std::shared_ptr<DisplayDiagram>> diagrams, std::vector<CString> projectTexts);
    // The same over diagram descriptions made beforehand.
    DxfExporter(IDxfExportHost& host, UserPrefsBase& prefs, const CString& projectPath,
                std::vector<std::shared_ptr<LayoutGeometryDTO>> descriptions,
                std::vector<CString> projectTexts);

    // Run, with anything that escapes it told to the user.
    void RunGuarded();
    void Run();

    CString ComposeFolder() const;
    bool ConfirmFolder();
    // The folder a diagram's file goes to, created when needed; false (message shown) on failure.
    bool PrepareTargetFolder(const LayoutGeometryDTO& description, CString& folder);
    // Removes the files an earlier export wrote; the user's other files stay.
    bool DeleteOldOutput();
    bool DeleteOldDxfFiles();

    const CString& GetExportFolder() const { return m_exportFolder; }
    const CString& GetProjectName() const { return m_projectName; }
    // The paths written by the last run, in order.
    const std::vector<CString>& GetWrittenFiles() const { return m_written; }

private:
    bool DeleteOutputIn(const CString& folder, bool withSubFolders);
    void ShowMessage(int textId);
    void ReportPartial(size_t count);

    IDxfExportHost& m_host;
    UserPrefsBase& m_prefs;
    CString m_projectName;
    std::vector<std::shared_ptr<DisplayDiagram>> m_diagrams;
    std::vector<std::shared_ptr<LayoutGeometryDTO>> m_descriptions;
    std::vector<CString> m_projectTexts;
    DxfSettings m_settings;
    CString m_exportFolder;
    std::vector<CString> m_written;
};

// False (with the message shown through the host) when the folder cannot be used.
bool EnsureExportFolder(const CString& folder, IDxfExportHost& host);
// The characters that may not stand in a file name removed.
CString FileNameSafe(const CString& name);
CString DxfDiagramTag(const CString& kind, int number);
CString FormatDxfNameLength(const CDimension& length, int decimalsPreference);
CString DxfSizesText(const LayoutGeometryDTO& description, bool widthFirst, int decimalsPreference);
CString DxfFileName(const LayoutGeometryDTO& description, int number, UserPrefsBase& prefs);
// Whether a file name is one the export writes (a kind tag, its number and "_", ending ".DXF").
bool IsDxfExportFileName(const CString& name);
// Resets every DXF preference but the folder to its default and tells the user.
void ResetDxfSettings(UserPrefsBase& prefs, IDxfExportHost& host);
