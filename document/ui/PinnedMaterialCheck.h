#pragma once

class CPKRDoc;
class CProjSettingsSheet;

// Asks before the primary or secondary material changes while parts of that role lie on pinned
// layout diagrams; agreeing unpins those diagrams at once, inside the sheet's edit scope. A role
// the user agreed for is not asked again while the sheet is open.
class PinnedMaterialCheck
{
public:
    static constexpr int PinnedPartTextId = 231;

    PinnedMaterialCheck(CPKRDoc& doc, CProjSettingsSheet& sheet) : m_doc(doc), m_sheet(sheet) {}

    // role: 1 primary, 2 secondary. True when the change may go ahead.
    bool ConfirmChange(int role);

private:
    CPKRDoc& m_doc;
    CProjSettingsSheet& m_sheet;
    bool m_primaryConfirmed = false;
    bool m_secondaryConfirmed = false;
};
