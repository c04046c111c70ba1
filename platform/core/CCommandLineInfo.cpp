/*
 * Turns the program's arguments into a start-up command plus file and printer names.
 * ParseCommandLine sorts each argument into switch or plain text and hands it to the virtual
 * ParseParam, which sets the command from a switch or fills the next empty name from plain text.
 * Order matters, because printer details are accepted only after the print-to switch has been
 * seen.
 */
#include "platform/core/CCommandLineInfo.h"

#include <cwctype>

void CCommandLineInfo::ParseParam(const wchar_t* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    // Runs after the argument is stored, so a file name that comes last is already in place when
    // the command is settled.
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const wchar_t* pszParam)
{
    const CString flag(pszParam);
    if (flag.CompareNoCase(L"pt") == 0)
        m_nShellCommand = FilePrintTo;
    else if (flag.CompareNoCase(L"p") == 0)
        m_nShellCommand = FilePrint;
    else if (flag.CompareNoCase(L"register") == 0 || flag.CompareNoCase(L"regserver") == 0)
        m_nShellCommand = AppRegister;
    else if (flag.CompareNoCase(L"unregister") == 0 || flag.CompareNoCase(L"unregserver") == 0)
        m_nShellCommand = AppUnregister;
    else if (flag.CompareNoCase(L"dde") == 0)
        m_nShellCommand = FileDDE;
    else if (flag.CompareNoCase(L"embedding") == 0)
    {
        m_bShowSplash = FALSE;
        m_bRunEmbedded = TRUE;
    }
    else if (flag.CompareNoCase(L"automation") == 0)
    {
        m_bShowSplash = FALSE;
        m_bRunAutomated = TRUE;
    }
    else if (flag.CompareNoCase(L"nologo") == 0)
        m_bShowSplash = FALSE;
}

void CCommandLineInfo::ParseParamNotFlag(const wchar_t* pszParam)
{
    // With "-pt a.txt P D O" the plain arguments fill file, printer, driver and port in that
    // order; a fifth one is dropped.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    // Only the default FileNew gives way, so a file given with a print switch is still printed.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

bool IsCommandLineSwitch(const CString& argument)
{
    // A lone "-" or "/" has no switch text and counts as a plain argument.
    if (argument.GetLength() < 2)
        return false;
    if (argument[0] == L'-')
        return true;
    if (argument[0] != L'/')
        return false;
    for (int i = 1; i < argument.GetLength(); ++i)
        if (!std::iswalpha(static_cast<wint_t>(argument[i])))
            return false;
    return true;
}

void ParseCommandLine(CCommandLineInfo& info, const std::vector<CString>& arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const CString& argument = arguments[i];
        const bool flag = IsCommandLineSwitch(argument);
        const CString param = flag ? argument.Mid(1) : argument;
        info.ParseParam(param, flag ? TRUE : FALSE, i + 1 == arguments.size() ? TRUE : FALSE);
    }
}
