#pragma once

#include <vector>

class CMilledPart;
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

    // Asks with the text given before the parts' pinned diagrams are unpinned, and unpins them
    // inside the sheet's edit scope. True when nothing is pinned or the unpinning is done; false
    // when the user declined or it failed (said), so the choice stays as it was.
    static bool UnpinWithConsent(std::vector<CMilledPart*> pinned, int textId, CProjSettingsSheet& sheet);

private:
    CPKRDoc& m_doc;
    CProjSettingsSheet& m_sheet;
    bool m_primaryConfirmed = false;
    bool m_secondaryConfirmed = false;
};
