#pragma once

#include "printing/ColumnWidthCalculator.h"
#include "printing/ContentGeneratorBase.h"
#include "printing/GenericGridPrintRow.h"

#include <initializer_list>

class CMoney;
class ProposalSettings;
struct ContactInfo;

namespace Printing
{
// Turns the proposal into rows of a five-column table: the title with the logo beside it, the
// company and the customer, the priced sections at the settings' level of detail, the summary
// from sub-total to total, validity, terms and signatures.
class ProposalContentGenerator : public ContentGeneratorBase
{
public:
    // The columns' shares of the body width, in percent.
    static constexpr int ColumnShares[] = {2, 36, 20, 20, 22};

    ProposalContentGenerator(const GeneratorArgs& args, IPrintContentReceiver& engine,
                             ProposalSettings& settings);

    void Generate() override;

    const ColumnWidths& GetColumnWidths() const { return m_widths; }
    // A summary amount as printed: a negative one between parentheses.
    static CString SummaryMoneyText(const CMoney& amount);
    // "city, state zip"; empty when all three are.
    static CString CityLine(const ContactInfo& contact);

private:
    void AddTitle();
    void AddCompany();
    void AddLogo();
    void AddCustomer();
    void AddMilledMaterials();
    void AddOtherItems();
    void AddLabor();
    void AddIndirectCosts();
    void AddSummary();
    void AddClosing();

    void AddCells(std::initializer_list<GenericGridCell> cells);
    void AddBlankRow();
    void AddRule();
    void AddHeading(int textId);
    void AddTextRow(const CString& text, int font);
    void AddPairedRow(const CString& left, const CString& right, int labelId);
    void AddItemLine(const CMoney& amount, const CString& label, bool skipIfZero);
    void AddSectionTotal(const CMoney& amount, int labelId);
    void AddSummaryLine(const CMoney& amount, const CString& label);

    ProposalSettings& m_settings;
    ColumnWidths m_widths;
    int m_titleHeight = 0;
};
} // namespace Printing
