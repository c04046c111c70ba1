#pragma once

#include "platform/ui/CDialog.h"

#include <array>

// File, Export: the delimiter and the lists and reports to write into one delimited text file.
class CExportDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 60;
    static constexpr int DelimiterGroupId = 491;
    static constexpr int CommaId = 373;
    static constexpr int TabId = 376;
    static constexpr int SemicolonId = 374;
    static constexpr int SectionsGroupId = 492;
    static constexpr int HelpId = 9;

    // The sections, in the order the export writes them.
    enum Section
    {
        MilledParts,
        LaborItems,
        OtherItems,
        BillOfMaterials,
        TakeOffs,
        RawMaterials,
        PricingSummary,
        BandingRecap,
        BandingRequirements,
        SectionCount
    };
    static constexpr int SectionIds[SectionCount] = {409, 33, 410, 411, 69, 408, 412, 413, 414};

    enum Delimiter
    {
        Comma,
        Tab,
        Semicolon
    };

    explicit CExportDlg(CWnd* parent = nullptr);

    int GetDelimiterIndex() const { return m_delimiter; }
    // ",", a tab or ";".
    CString GetDelimiterText() const;
    bool IsSectionChosen(Section section) const { return m_sections[section]; }
    bool AnySectionChosen() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_delimiter = Comma;
    std::array<bool, SectionCount> m_sections{};
};
