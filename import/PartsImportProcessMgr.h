#pragma once

#include "import/IPartsImportView.h"
#include "import/PartsImportFormat.h"

#include <map>
#include <memory>

class PartsImportReportingTool;
class RawImportSource;

struct ImportRunResult
{
    bool imported = false;
    // The captions of custom fields taken from the header row, by target field id.
    std::map<int, CString> captions;
};

// One parts import from wherever it starts: where the text comes from, whether the user maps the
// columns or a stored format is used, the run, the result box and the custom-field captions.
class PartsImportProcessMgr
{
public:
    explicit PartsImportProcessMgr(IPartsImportView& view) : m_view(view) {}
    virtual ~PartsImportProcessMgr() = default;
    PartsImportProcessMgr(const PartsImportProcessMgr&) = delete;
    PartsImportProcessMgr& operator=(const PartsImportProcessMgr&) = delete;

    ImportRunResult Run();

protected:
    virtual std::shared_ptr<RawImportSource> DoCreateSource() = 0;
    virtual bool UseWizard(RawImportSource& source) = 0;
    virtual CString WizardPresetName() const { return CString(); }
    virtual bool UpdatesCaptureToolbar() const = 0;
    virtual std::shared_ptr<PartsImportFormat> GetStoredFormat(RawImportSource& source) = 0;
    virtual bool ShowResultsWhenImported(const PartsImportReportingTool&) { return true; }
    virtual bool ShowResultsWhenNothingImported() const { return true; }
    virtual bool RememberFormatForSource() const { return true; }

    IPartsImportView& m_view;
};

class ClipboardImportProcessMgr : public PartsImportProcessMgr
{
public:
    using PartsImportProcessMgr::PartsImportProcessMgr;
    // The stored format chosen in the capture tool bar presets the wizard.
    void SetCaptureFormatName(const CString& name) { m_captureFormat = name; }

protected:
    std::shared_ptr<RawImportSource> DoCreateSource() override;
    bool UseWizard(RawImportSource&) override { return true; }
    CString WizardPresetName() const override { return m_captureFormat; }
    bool UpdatesCaptureToolbar() const override { return true; }
    std::shared_ptr<PartsImportFormat> GetStoredFormat(RawImportSource&) override { return nullptr; }

    CString m_captureFormat;
};

class ClipboardCaptureToolbarImportProcessMgr : public ClipboardImportProcessMgr
{
public:
    ClipboardCaptureToolbarImportProcessMgr(IPartsImportView& view, const CString& formatName,
                                            bool automatic);

protected:
    bool UseWizard(RawImportSource&) override { return false; }
    std::shared_ptr<PartsImportFormat> GetStoredFormat(RawImportSource& source) override;
    bool ShowResultsWhenImported(const PartsImportReportingTool&) override;
    bool ShowResultsWhenNothingImported() const override { return !m_automatic; }

private:
    CString m_formatName;
    bool m_automatic;
};

class FileImportProcessMgr : public PartsImportProcessMgr
{
public:
    using PartsImportProcessMgr::PartsImportProcessMgr;
    // A text source of the file; a file of a known format is remembered as such.
    std::shared_ptr<RawImportSource> CreateFileSource(const CString& path);

protected:
    std::shared_ptr<RawImportSource> DoCreateSource() override;
    bool UseWizard(RawImportSource&) override { return !m_knownFormat; }
    bool UpdatesCaptureToolbar() const override { return false; }
    std::shared_ptr<PartsImportFormat> GetStoredFormat(RawImportSource& source) override;
    bool RememberFormatForSource() const override { return !m_knownFormat; }

    bool m_knownFormat = false;
    CString m_knownPath;
};

// "plankora FILE [FORMAT]" with the switches i (import), s (silently with the remembered format)
// and w (the wizard even with a named format).
struct ImportCommandLine
{
    static constexpr int ImportFlag = 2;
    static constexpr int SilentFlag = 4;
    static constexpr int WizardFlag = 8;

    int flags = 0;
    CString path;
    CString formatName;
};

class CmdLineImportProcessMgr : public FileImportProcessMgr
{
public:
    CmdLineImportProcessMgr(IPartsImportView& view, const ImportCommandLine& commandLine);

protected:
    std::shared_ptr<RawImportSource> DoCreateSource() override;
    bool UseWizard(RawImportSource& source) override;
    std::shared_ptr<PartsImportFormat> GetStoredFormat(RawImportSource& source) override;

private:
    ImportCommandLine m_commandLine;
};

// A file of a built-in known format opened as a new project.
class IntegratedImportProcessMgr : public PartsImportProcessMgr
{
public:
    IntegratedImportProcessMgr(IPartsImportView& view, const CString& path)
        : PartsImportProcessMgr(view), m_path(path)
    {
    }

protected:
    std::shared_ptr<RawImportSource> DoCreateSource() override;
    bool UseWizard(RawImportSource&) override { return false; }
    bool UpdatesCaptureToolbar() const override { return false; }
    std::shared_ptr<PartsImportFormat> GetStoredFormat(RawImportSource& source) override;
    bool ShowResultsWhenImported(const PartsImportReportingTool& report) override;
    bool ShowResultsWhenNothingImported() const override { return false; }
    bool RememberFormatForSource() const override { return false; }

private:
    CString m_path;
};

// The captions of the format's custom fields that take theirs from the header row.
std::map<int, CString> BuildCustomFieldCaptions(const PartsImportFormat& format,
                                                const std::vector<CString>& header);
