#include "commands/MenuTexts.h"

#include "foundation/ResourceBase.h"
#include "foundation/ResourceText.h"

namespace
{
// Kept once the program's text provider gives it; until then the table's English text serves.
CString LookUp(int id, CString& kept)
{
    if (!kept.IsEmpty())
        return kept;
    CString text = GetResourceText(id);
    if (GetResourceProvider())
        kept = text;
    return text;
}
}

namespace MenuTexts
{
CString CantUndo()
{
    static CString kept;
    return LookUp(IdCantUndo, kept);
}
CString CantRedo()
{
    static CString kept;
    return LookUp(IdCantRedo, kept);
}
CString Undo()
{
    static CString kept;
    return LookUp(IdUndo, kept);
}
CString Redo()
{
    static CString kept;
    return LookUp(IdRedo, kept);
}
}
