#pragma once

// CNMListGDM ("non-milled list grid display manager"): the Other Items tab's list of the project's
// other items, with the category and item drop lists.

#include "grids/IOtherItemsListMgr.h"
#include "grids/PartListGDM.h"
#include "project/CNonMilledPart.h"

// The other item whose row is being edited, if any, and the category the user picked for it: while
// the row is edited the category filters the items offered.
struct OtherItemsEditContext
{
    const CNonMilledPart* item = nullptr;
    CString category;
    // An item (or none) with its material's category.
    void Remember(const CNonMilledPart* edited);
};

class CNMListGDM : public PartListGDM<CNonMilledPart, IOtherItemsListMgr>
{
public:
    using Base = PartListGDM<CNonMilledPart, IOtherItemsListMgr>;

    enum ColumnIndex
    {
        ItemIdCol,
        ComponentCol,
        ComponentQtyCol,
        SubAssemblyCol,
        CategoryCol,
        ItemCol,
        DescriptionCol,
        QuantityCol,
        TotalQtyCol,
        UnitsCol,
        BinCol,
        InfoCol,
        NotesCol,
        ColumnCount
    };

    CNMListGDM(CPKRDoc& doc, IPartsListHost* host);

    NonMilledPartContainerWrapper& Parts() const override { return m_doc.GetOtherItems(); }
    int GetInfoColumn() const override { return InfoCol; }
    int GetNotesColumn() const override { return NotesCol; }
    static constexpr int InsertItemText = 4562;
    int GetInsertRowTextId() const override { return InsertItemText; }
    CNonMilledPart* MakeNewPart(long index) override;
    CString GetClipboardFormatName() const override { return CString(L"PKX_NONMILLED_PART"); }
    uint64_t GetUpdateFlags() const override { return HintFlags::OtherItems; }
    int GetTotalColumn() const override { return TotalQtyCol; }
    void OnRowEditBegun() override;
    void ReleaseEditCopy() override;
    void DiscardEditCopy() override;

    void SortByComponentAndItemId() { SortByComponentAndId(); }

    // The category choices: every category of the database after "<Show All Items>".
    void RefreshCategoryChoices() override;
    const CString& GetCategoryChoices() const { return m_categoryChoices; }

private:
    CString CategoryShown(const CNonMilledPart& part) const;
    CString ItemChoices(const CNonMilledPart& part) const;

    CString m_categoryChoices;
    OtherItemsEditContext m_editContext;
};

static_assert(CNMListGDM::ItemIdCol == CNMListGDM::IdColumn &&
              CNMListGDM::ComponentCol == CNMListGDM::ComponentColumn &&
              CNMListGDM::ComponentQtyCol == CNMListGDM::ComponentQtyColumn);
