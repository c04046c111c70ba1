/*
 * Keeps three kind radios and one drop-down list in step with a held material and kind. Init
 * stores both, and Refill and SelectCurrent carry them to the controls. LookUpSelection goes the
 * other way, from the selected text to a material, and stores nothing, so the caller hands the
 * result to SetMaterial. Radios and kinds are paired by index, so the radio ids must come in the
 * order rough lumber, dimensioned lumber, sheet good.
 */
#include "document/ui/MaterialChoiceGroup.h"

#include "materials/CMaterialEx.h"
#include "materials/CMilledMaterial.h"
#include "materials/CSheetGoodEx.h"
#include "materials/MaterialsBase.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "project/DefaultMaterials.h"

#include <algorithm>

namespace
{
constexpr std::array<int, 3> Kinds = {MaterialType::RoughLumber, MaterialType::DimLumber,
                                      MaterialType::SheetGood};

// No material and a type code outside the three kinds both give NoKind, which leaves every radio
// unchecked.
int KindOf(const std::shared_ptr<CMilledMaterial>& material)
{
    const int code = material ? material->GetTypeCode() : MaterialChoiceGroup::NoKind;
    for (const int kind : Kinds)
        if (code == kind)
            return kind;
    return MaterialChoiceGroup::NoKind;
}

// The database's names of the kind, in its own order.
std::vector<CString> NamesOfKind(int kind)
{
    std::vector<CString> names;
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return names;
    const CString* choices = nullptr;
    if (kind == MaterialType::RoughLumber)
        choices = &database->GetRoughLumberChoices();
    else if (kind == MaterialType::DimLumber)
        choices = &database->GetDimLumberChoices();
    else if (kind == MaterialType::SheetGood)
        choices = &database->GetSheetGoodChoices();
    if (!choices)
        return names;
    int start = 0;
    // The names come as one text separated by line feeds. For "Oak\nAsh" the first pass takes 0 to
    // 3 and moves start to 4, the second finds no line feed, takes 4 to 7 and moves start to 8,
    // which ends the loop. Empty pieces are dropped.
    while (start <= choices->GetLength())
    {
        int end = choices->Find(L'\n', start);
        if (end < 0)
            end = choices->GetLength();
        const CString name = choices->Mid(start, end - start);
        if (!name.IsEmpty())
            names.push_back(name);
        start = end + 1;
    }
    return names;
}
} // namespace

MaterialChoiceGroup::MaterialChoiceGroup(CDialog& page, std::array<int, 3> kindRadioIds, int listId)
    : m_page(page), m_radioIds(kindRadioIds), m_listId(listId)
{
}

void MaterialChoiceGroup::Init(std::shared_ptr<CMilledMaterial> material, bool locked)
{
    m_material = std::move(material);
    m_kind = KindOf(m_material);
    if (!locked)
    {
        Refill();
        return;
    }
    // A locked project bypasses Refill, so the database is not read and the list holds no other
    // entry to pick.
    for (size_t i = 0; i < Kinds.size(); ++i)
        m_page.CheckDlgButton(m_radioIds[i], Kinds[i] == m_kind ? BST_CHECKED : BST_UNCHECKED);
    if (auto* list = static_cast<CComboBox*>(m_page.GetDlgItem(m_listId)))
    {
        list->ResetContent();
        if (m_material)
            list->SetCurSel(list->AddString(m_material->GetName()));
    }
}

void MaterialChoiceGroup::Refill()
{
    for (size_t i = 0; i < Kinds.size(); ++i)
        m_page.CheckDlgButton(m_radioIds[i], Kinds[i] == m_kind ? BST_CHECKED : BST_UNCHECKED);
    auto* list = static_cast<CComboBox*>(m_page.GetDlgItem(m_listId));
    if (!list)
        return;
    list->ResetContent();
    list->AddString(L"");
    const std::vector<CString> names = NamesOfKind(m_kind);
    for (const CString& name : names)
        list->AddString(name);
    // A material the database no longer lists stays shown, so OK without a change keeps it.
    if (m_material && KindOf(m_material) == m_kind && !m_material->GetName().IsEmpty() &&
        std::find(names.begin(), names.end(), m_material->GetName()) == names.end())
        list->AddString(m_material->GetName());
    SelectCurrent();
}

int MaterialChoiceGroup::KindOfRadio(int id) const
{
    for (size_t i = 0; i < m_radioIds.size(); ++i)
        if (m_radioIds[i] == id)
            return Kinds[i];
    return NoKind;
}

std::shared_ptr<CMilledMaterial> MaterialChoiceGroup::LookUpSelection() const
{
    CString name;
    if (auto* list = static_cast<CComboBox*>(m_page.GetDlgItem(m_listId)); list && list->GetCurSel() >= 0)
        list->GetLBText(list->GetCurSel(), name);
    // The held object is returned before the database is asked, so a material no longer listed
    // there survives an unchanged selection.
    if (m_material && KindOf(m_material) == m_kind && !name.IsEmpty() && name == m_material->GetName())
        return m_material;
    std::shared_ptr<CMilledMaterial> found;
    if (MaterialsBase* database = GetMaterialsDatabase(); database && !name.IsEmpty())
        found = database->FindMilledMaterial(name, m_kind);
    return found ? found : std::shared_ptr<CMilledMaterial>(GetDefaultSheetGood());
}

void MaterialChoiceGroup::SelectCurrent()
{
    auto* list = static_cast<CComboBox*>(m_page.GetDlgItem(m_listId));
    if (!list)
        return;
    // The kind is compared as well as the name, because after SetKind the list may show a material
    // of another kind under the same name.
    const int at =
        m_material && KindOf(m_material) == m_kind ? list->FindStringExact(0, m_material->GetName()) : -1;
    list->SetCurSel(at >= 0 ? at : 0);
}
