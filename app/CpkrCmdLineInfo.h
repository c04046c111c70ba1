#pragma once

#include "platform/core/CCommandLineInfo.h"

#include <cstdint>

// Cpkr: Plankora's command line. Besides the framework's record: a delimited text file to import
// into a new project, with the name of a stored import format and the switches i, s and w.
class CpkrCmdLineInfo : public CCommandLineInfo
{
public:
    static constexpr uint32_t CmdLineImport = 0x2;
    static constexpr uint32_t CmdLineSilent = 0x4;
    static constexpr uint32_t CmdLineWizard = 0x8;

    void ParseParam(const wchar_t* pszParam, BOOL bFlag, BOOL bLast) override;

    bool IsImportRequested() const { return (m_flags & CmdLineImport) != 0 && !m_importFile.IsEmpty(); }
    uint32_t GetFlags() const { return m_flags; }
    const CString& GetImportFile() const { return m_importFile; }
    const CString& GetImportFormatName() const { return m_importFormatName; }
    // After the import ran, so that it is not repeated.
    void ClearFlags() { m_flags = 0; }

    // Ends in ".csv" or ".txt", in any case, with more before the suffix.
    static bool HasImportExtension(const CString& argument);

private:
    void ParseParamFlag(const wchar_t* pszParam);
    void ParseParamNotFlag(const wchar_t* pszParam);

    uint32_t m_flags = 0;
    CString m_importFormatName;
    CString m_importFile;
};
