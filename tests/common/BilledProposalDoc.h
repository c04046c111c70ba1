/*
 * Lets proposal tests price a project from hand-made entries: AddLabor and AddItem fill the bill
 * that GetBOM returns, and setting the proposal settings leaves a pending pricing hint and a
 * raised modification count to check. Optimizing is only counted and answered with a preset
 * result.
 */
#pragma once

#include "tests/common/FakeDoc.h"

#include "document/ProposalSettings.h"
#include "foundation/CMarkup.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/NMCategory.h"
#include "reports/BOM.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"

#include <memory>

// A project whose only bills are labor and other items, each taxable as asked, and which keeps
// its proposal settings as the document does.
class BilledProposalDoc : public FakeDoc
{
public:
    BilledProposalDoc() { settings.SetDocument(this); }

    std::shared_ptr<BOM> GetBOM() override { return bom; }
    const ProposalSettings* GetProposalSettings() override { return &settings; }
    void SetProposalSettings(const ProposalSettings& given) override
    {
        settings = given;
        // The assignment may bring over the document that given was tied to, so the copy is tied
        // to this one again.
        settings.SetDocument(this);
        UpdateHint hint;
        hint.AddFlags(HintFlags::Pricing);
        MergeUpdateHint(hint);
        ++modified;
    }
    bool OptimizeAsNeeded(int) override
    {
        ++optimizations;
        // Tests set optimizeWorks to false to play a failed optimization; the call is counted
        // either way.
        return optimizeWorks;
    }

    void AddLabor(const wchar_t* name, double rate, double hours, bool tax1, bool tax2,
                  const wchar_t* markup = L"")
    {
        auto labor = std::make_shared<CLaborMaterial>(CString(name));
        labor->SetUnitCost(CMoney(rate));
        labor->SetMarkup(CMarkup(CString(markup)));
        labor->SetTaxable1(tax1);
        labor->SetTaxable2(tax2);
        bom->GetLaborBOM()->FindOrAddLaborItem(labor)->AddHours(hours);
    }
    void AddItem(double cost, double quantity, bool tax1, bool tax2, const wchar_t* markup = L"")
    {
        auto item = std::make_shared<CNonMilledMaterial>();
        item->SetName(CString(L"Hinge"));
        item->SetUnitCost(CMoney(cost));
        item->SetMarkup(CMarkup(CString(markup)));
        // One category object is shared by the items of a document, and their name is Hinge
        // throughout.
        item->SetCategory(category);
        item->SetTaxable1(tax1);
        item->SetTaxable2(tax2);
        bom->GetNonMilledBOM()->FindOrAddItem(item)->AddQuantity(quantity);
    }

    std::shared_ptr<BOM> bom = std::make_shared<BOM>();
    std::shared_ptr<NMCategory> category = std::make_shared<NMCategory>(CString(L"Hardware"));
    ProposalSettings settings;
    int optimizations = 0;
    bool optimizeWorks = true;
};
