#pragma once

#include "import/PartsImportEngine.h"

#include <memory>

class IImportClipboard;
class PartsImportFormat;
class RawImportSource;

// What a parts import asks of the main view; the view manager implements it, tests fake it.
class IPartsImportView
{
public:
    virtual ~IPartsImportView() = default;

    virtual void EndGridEdits() = 0;
    // False (after telling the user) when the project is locked.
    virtual bool CheckProjectEditable() = 0;
    virtual void RefreshViews() = 0;
    // The file to import; empty when the user cancelled.
    virtual CString AskImportFileName() = 0;
    virtual IImportClipboard& GetClipboard() = 0;
    // The column-mapping wizard over the source, preset with the named stored format; null when
    // cancelled. formatChosen tells whether a stored format was saved or picked in it.
    virtual std::shared_ptr<PartsImportFormat> RunWizard(RawImportSource& source, const CString& presetName,
                                                         bool& formatChosen) = 0;
    virtual void PlaySoundFile(const CString& file) = 0;
    virtual void ShowMessage(const CString& text, const CString& caption, unsigned style) = 0;
    // The project and database the parts go to.
    virtual PartsImportTarget GetImportTarget() = 0;
    // The capture tool bar reloads its format list.
    virtual void RefreshCaptureToolbar() {}
};
