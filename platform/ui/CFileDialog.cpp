/*
 * Lets the user pick files or folders through Qt dialogs, or takes the answers from queues filled
 * beforehand by ScriptAnswers. The two queues, one for files and one for folders, are shared by
 * all dialogs of their kind, and a queued answer is used up before any window is shown. For files,
 * the filter string is translated to Qt's form, the chosen names get the default extension, and
 * the result lands in m_paths. The name getters work out their parts from the first of those
 * paths, so they are meant to be called after DoModal.
 */
#include "platform/ui/CFileDialog.h"

#include "platform/core/Prompt.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <deque>

namespace
{

// A static inside a function is built on first use, so the queue is ready whenever ScriptAnswers
// is first called.
std::deque<CString>& FileAnswers()
{
    static std::deque<CString> answers;
    return answers;
}

std::deque<CString>& FolderAnswers()
{
    static std::deque<CString> answers;
    return answers;
}

// Falls back to the main window when no parent is given, and returns the top-level widget around
// it as the dialog's owner. Null gives a dialog without an owner.
QWidget* OwnerOf(CWnd* wnd)
{
    QWidget* widget = pkui::GetWidget(wnd ? wnd : AfxGetMainWnd());
    return widget ? widget->window() : nullptr;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : m_bOpenFileDialog(bOpenFileDialog), m_strFilter(lpszFilter), m_strFileName(lpszFileName),
      m_pParentWnd(pParentWnd)
{
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrDefExt = lpszDefExt;
}

// Turns '|'-separated pairs of description and patterns into Qt name filters.
// "Images|*.jpg;*.png|All (*.*)|*.*||" gives "Images (*.jpg *.png)" and "All (*.*)".
std::vector<CString> CFileDialog::FilterList(const CString& filter)
{
    std::vector<CString> filters;
    std::vector<CString> parts;
    int start = 0;
    const CString& text = filter;
    // Runs one step past the last character, so that the final part is stored even without a
    // closing '|'.
    for (int i = 0; i <= text.GetLength(); ++i)
    {
        if (i == text.GetLength() || text.GetAt(i) == L'|')
        {
            parts.push_back(text.Mid(start, i - start));
            start = i + 1;
        }
    }
    // Takes the parts in pairs. An empty description, as left by the closing "||", ends the list,
    // and a last description without patterns is dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
    {
        if (parts[i].IsEmpty())
            break;
        CString patterns = parts[i + 1];
        patterns.Replace(L";", L" ");
        CString description = parts[i];
        // Qt reads the patterns from the parentheses; a description that already shows them keeps its own.
        const int open = description.ReverseFind(L'(');
        // Cuts at the last '(', so the patterns are not shown twice once they are added below.
        if (open >= 0)
            description = description.Left(open);
        description.TrimRight();
        filters.push_back(description + L" (" + patterns + L")");
    }
    return filters;
}

// Adds the extension if the name has no suffix, with or without a dot in the default: "report"
// with "txt" or ".txt" gives "report.txt". A name like "v1.2" counts "2" as its suffix and stays
// as it is.
CString CFileDialog::WithDefaultExtension(const CString& path, const CString& defaultExtension)
{
    if (defaultExtension.IsEmpty())
        return path;
    const QFileInfo info(pkui::ToQString(path));
    if (!info.suffix().isEmpty())
        return path;
    CString extension = defaultExtension;
    if (extension.GetAt(0) != L'.')
        extension = L"." + extension;
    return path + extension;
}

INT_PTR CFileDialog::DoModal()
{
    m_paths.clear();
    if (!FileAnswers().empty())
    {
        // Each call uses up one answer, and an empty one stands for Cancel. A scripted save gets
        // the default extension but is not asked about overwriting.
        const CString answer = FileAnswers().front();
        FileAnswers().pop_front();
        if (answer.IsEmpty())
            return IDCANCEL;
        m_paths.push_back(m_bOpenFileDialog ? answer : WithDefaultExtension(answer, m_ofn.lpstrDefExt));
        return IDOK;
    }
    QFileDialog dialog(OwnerOf(m_pParentWnd));
    dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (m_bOpenFileDialog)
        dialog.setFileMode(
            (m_ofn.Flags & OFN_ALLOWMULTISELECT)
                ? QFileDialog::ExistingFiles
                : ((m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is asked below, after the default extension is added.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!m_ofn.lpstrTitle.IsEmpty())
        dialog.setWindowTitle(pkui::ToQString(m_ofn.lpstrTitle));
    QStringList filters;
    for (const CString& f : FilterList(m_strFilter))
        filters << pkui::ToQString(f);
    if (!filters.isEmpty())
    {
        dialog.setNameFilters(filters);
        // nFilterIndex counts from 1, so 1 selects the first filter. 0 or a number past the end
        // leaves Qt's own choice.
        const int index = static_cast<int>(m_ofn.nFilterIndex) - 1;
        if (index >= 0 && index < filters.size())
            dialog.selectNameFilter(filters.at(index));
    }
    if (!m_ofn.lpstrDefExt.IsEmpty())
        dialog.setDefaultSuffix(pkui::ToQString(m_ofn.lpstrDefExt));
    QString start = pkui::ToQString(m_ofn.lpstrInitialDir);
    // Qt uses '/' as its separator on every platform.
    start.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!start.isEmpty())
        dialog.setDirectory(start);
    if (!m_strFileName.IsEmpty())
        dialog.selectFile(pkui::ToQString(m_strFileName));
    // Declining to overwrite shows the same dialog again; the loop ends with a usable choice or a
    // cancel.
    while (true)
    {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return IDCANCEL;
        // Back to counting from 1. If the filter is not in the list, indexOf gives -1 and the
        // result is 0.
        m_ofn.nFilterIndex = static_cast<DWORD>(filters.indexOf(dialog.selectedNameFilter()) + 1);
        m_paths.clear();
        for (const QString& file : dialog.selectedFiles())
            m_paths.push_back(WithDefaultExtension(pkui::FromQString(file), m_ofn.lpstrDefExt));
        // The check uses the path with its extension: typing "report" with default "txt" looks for
        // "report.txt". The list has at least one entry here, since an empty selection returned
        // above.
        if (m_bOpenFileDialog || !(m_ofn.Flags & OFN_OVERWRITEPROMPT) ||
            !QFileInfo::exists(pkui::ToQString(m_paths.front())))
            return IDOK;
        CString question;
        question.Format(L"%s already exists.\nDo you want to replace it?", GetFileName().GetString());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES)
            return IDOK;
    }
}

CString CFileDialog::GetPathName() const
{
    return m_paths.empty() ? CString() : m_paths.front();
}

CString CFileDialog::GetFileName() const
{
    return pkui::FromQString(QFileInfo(pkui::ToQString(GetPathName())).fileName());
}

// The extension comes without its dot and is the part after the last one: "b.tar.gz" gives "gz",
// while GetFileTitle gives "b.tar".
CString CFileDialog::GetFileExt() const
{
    return pkui::FromQString(QFileInfo(pkui::ToQString(GetPathName())).suffix());
}

CString CFileDialog::GetFileTitle() const
{
    return pkui::FromQString(QFileInfo(pkui::ToQString(GetPathName())).completeBaseName());
}

CString CFileDialog::GetFolderPath() const
{
    return pkui::FromQString(QFileInfo(pkui::ToQString(GetPathName())).absolutePath());
}

// Replaces any answers still queued. They are used in the order given, one per DoModal.
void CFileDialog::ScriptAnswers(std::vector<CString> answers)
{
    FileAnswers().assign(answers.begin(), answers.end());
}

CFolderPickerDialog::CFolderPickerDialog(LPCTSTR lpszFolder, DWORD, CWnd* pParentWnd)
    : m_strFolder(lpszFolder), m_pParentWnd(pParentWnd)
{
}

INT_PTR CFolderPickerDialog::DoModal()
{
    if (!FolderAnswers().empty())
    {
        const CString answer = FolderAnswers().front();
        FolderAnswers().pop_front();
        if (answer.IsEmpty())
            return IDCANCEL;
        // A scripted folder is taken as given, without the path cleaning that a picked one gets.
        m_strFolder = answer;
        return IDOK;
    }
    QString start = pkui::ToQString(m_strFolder);
    start.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder =
        QFileDialog::getExistingDirectory(OwnerOf(m_pParentWnd), pkui::ToQString(m_strTitle), start);
    // An empty result means the user cancelled; m_strFolder then keeps the folder it had.
    if (folder.isEmpty())
        return IDCANCEL;
    // cleanPath drops doubled separators and resolves "..", so "a//b/../c" becomes "a/c".
    m_strFolder = pkui::FromQString(QDir::cleanPath(folder));
    return IDOK;
}

void CFolderPickerDialog::ScriptAnswers(std::vector<CString> answers)
{
    FolderAnswers().assign(answers.begin(), answers.end());
}
