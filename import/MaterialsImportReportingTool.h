#pragma once

#include "import/ImportReportingToolBase.h"
#include "import/MaterialImportFields.h"
#include "import/MaterialsImportFormat.h"

#include <functional>
#include <memory>

// The report of a raw-materials import: counts per kind, the notes of skipped and zero-inventory
// lines, the summary the user confirms and "MATIMPLOG.TXT".
class MaterialsImportReportingTool : public ImportReportingToolBase
{
public:
    // Shows the summary with the log's path; true when the user wants the merge.
    using Confirmation = std::function<bool(const CString& summary, const CString& logPath)>;

    MaterialsImportReportingTool() = default;

    CString GetSourcePath() const override;
    CString GetLogFileName() const override { return L"MATIMPLOG.TXT"; }
    ImportOptions GetOptions() const override;
    bool HasHeaderRow() const override;
    CString DescribeSettings() const override;
    const ImportFieldMap& GetMappings() const override;

    void SetFormat(std::shared_ptr<MaterialsImportFormat> format) { m_format = std::move(format); }
    void SetConfirmation(Confirmation confirm) { m_confirm = std::move(confirm); }

    void CountImported(MaterialImportKind kind);
    void ReportTypeSkipped(int number, const ParsedFieldRecord& line);
    void ReportVendorSkipped(int number, const ParsedFieldRecord& line);
    void ReportZeroInventory(int number, const ParsedFieldRecord& line);
    void WriteSummary();
    // False without a confirmation: nothing is merged that nobody agreed to.
    bool ConfirmResults();

    int GetCount(MaterialImportKind kind) const;

private:
    MaterialsImportOptions Options() const;

    std::shared_ptr<MaterialsImportFormat> m_format;
    Confirmation m_confirm;
    int m_sheetGoods = 0;
    int m_dimLumber = 0;
    int m_roughLumber = 0;
    int m_banding = 0;
    int m_labor = 0;
    int m_otherItems = 0;
    int m_typeSkipped = 0;
    int m_vendorSkipped = 0;
    int m_zeroInventory = 0;
};

CString GetMaterialsImportLogName();
