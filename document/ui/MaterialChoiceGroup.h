#pragma once

#include <array>
#include <memory>

class CDialog;
class CMilledMaterial;

// The choice of one project material on the General page: three radio buttons for its kind
// (rough lumber, dimensioned lumber, sheet good) and a drop-down list of the database's
// materials of that kind, an empty entry first.
class MaterialChoiceGroup
{
public:
    // Kinds as the materials give them; 0 for none.
    static constexpr int NoKind = 0;

    MaterialChoiceGroup(CDialog& page, std::array<int, 3> kindRadioIds, int listId);

    // Shows the material; a locked project shows only it.
    void Init(std::shared_ptr<CMilledMaterial> material, bool locked);
    // The radios of the kind, and the list of its materials with the current one selected.
    void Refill();
    // The kind a radio button of the group stands for; 0 for another control.
    int KindOfRadio(int id) const;
    const std::array<int, 3>& GetRadioIds() const { return m_radioIds; }
    int GetListId() const { return m_listId; }

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    const std::shared_ptr<CMilledMaterial>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<CMilledMaterial> material) { m_material = std::move(material); }
    // The selected entry as a material of the group's kind: the current material while its name
    // is selected. The empty entry, or a name the database does not know, is the default
    // "Not Specified" sheet good, never no material.
    std::shared_ptr<CMilledMaterial> LookUpSelection() const;
    void SelectCurrent();

private:
    CDialog& m_page;
    std::array<int, 3> m_radioIds;
    int m_listId;
    int m_kind = NoKind;
    std::shared_ptr<CMilledMaterial> m_material;
};
