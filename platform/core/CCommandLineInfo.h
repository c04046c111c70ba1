#pragma once

#include "platform/core/CString.h"

#include <vector>

// The program's command line as the framework reads it: which shell command start-up is to run
// (new file, open, print, print to, register, unregister) and its file and printer arguments.
// A program extends the record by overriding ParseParam.
class CCommandLineInfo
{
public:
    enum ShellCommand
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    };

    virtual ~CCommandLineInfo() = default;

    // One argument, without its leading "/" or "-" when it is a switch.
    virtual void ParseParam(const wchar_t* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const wchar_t* pszParam);
    void ParseParamNotFlag(const wchar_t* pszParam);
    void ParseLast(BOOL bLast);
};

// Whether an argument is a switch. "-" always starts one; "/" only when a word of letters follows,
// since a path on this system starts with "/" too.
bool IsCommandLineSwitch(const CString& argument);

// Hands every argument to the record in order, switches without their first character.
void ParseCommandLine(CCommandLineInfo& info, const std::vector<CString>& arguments);
