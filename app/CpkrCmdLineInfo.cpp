/*
 * Sorts command-line arguments into import switches, an import file and a format name, and hands
 * the rest to the framework's parser. Arguments arrive one at a time, so their order matters.
 */
#include "app/CpkrCmdLineInfo.h"

namespace
{
constexpr const wchar_t* ImportExtensions[] = {L".csv", L".txt"};
} // namespace

void CpkrCmdLineInfo::ParseParam(const wchar_t* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    // Runs before the import check, so that an import has the last word on the start-up command.
    ParseLast(bLast);
    // The import file is not a project: start-up makes an empty one for the import to fill.
    if (IsImportRequested())
        m_nShellCommand = FileNew;
}

void CpkrCmdLineInfo::ParseParamFlag(const wchar_t* pszParam)
{
    const CString flag(pszParam);
    if (flag.CompareNoCase(L"i") == 0)
        m_flags |= CmdLineImport;
    else if (flag.CompareNoCase(L"s") == 0)
        m_flags |= CmdLineSilent;
    else if (flag.CompareNoCase(L"w") == 0)
        m_flags |= CmdLineWizard;
    else
        CCommandLineInfo::ParseParamFlag(pszParam);
}

void CpkrCmdLineInfo::ParseParamNotFlag(const wchar_t* pszParam)
{
    // With "parts.csv Shop" the first argument becomes the file and sets the import flag, so the
    // second becomes the format name; further plain arguments are ignored.
    const CString argument(pszParam);
    if ((m_flags & CmdLineImport) == 0 && !HasImportExtension(argument))
        CCommandLineInfo::ParseParamNotFlag(pszParam);
    else if (m_importFile.IsEmpty())
    {
        m_importFile = argument;
        m_flags |= CmdLineImport;
    }
    else if (m_importFormatName.IsEmpty())
        m_importFormatName = argument;
}

bool CpkrCmdLineInfo::HasImportExtension(const CString& argument)
{
    for (const wchar_t* extension : ImportExtensions)
    {
        const CString suffix(extension);
        if (argument.GetLength() > suffix.GetLength() &&
            argument.Right(suffix.GetLength()).CompareNoCase(suffix) == 0)
            return true;
    }
    return false;
}
