/*
 * Gives menu items their translated captions from two fixed tables, one keyed by command and one
 * keyed by the first command of a sub-menu. Single items go through Apply, whole menus through
 * CaptionSubMenus, and both ask Translated for the text. An empty result from Translated means
 * "leave the item as it is", so the default language, a missing text and a missing text provider
 * all end the same way. Status-bar prompts take a separate path that does not use the tables.
 */
#include "app/CommandCaptions.h"

#include "foundation/ResourceBase.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "shell/CommandBarText.h"
#include "shell/CommandIds.h"

#include <algorithm>
#include <iterator>

namespace CommandCaptions
{
namespace
{
struct Caption
{
    UINT command;
    int textId;
    // When true, Apply changes the item only if its caller passes editTextsFromResources. The
    // sub-menu table carries the field too, but CaptionSubMenus does not read it.
    bool edit;
};

using namespace CmdId;

// A command left out of this table has no caption here: TextIdOf gives 0 and Apply leaves its item
// alone. The edit flag does not follow the group headings; ImportFromClipboard stands under Edit
// with false, while AddGluedUpPanel stands under Parts with true.
constexpr Caption Captions[] = {
    // File
    {ImportParts, 4262, false},
    {Export, 4260, false},
    {ExportDxf, 5235, false},
    {FilePrint, 4266, false},
    {FilePrintPreview, 4267, false},
    {PageSetup, 4265, false},
    {PrintLabels, 298, false},
    {PreviewLabels, 299, false},
    {BackupMaterials, 4258, false},
    {RestoreMaterials, 4268, false},
    {FileNew, 4263, false},
    {FileOpen, 4264, false},
    {FileSave, 4269, false},
    {FileSaveAs, 4270, false},
    {AppExit, 4259, false},
    // Edit
    {Delete, 4216, true},
    {Cut, 4215, true},
    {Copy, 4214, true},
    {Paste, 4220, true},
    {AddEditNote, 5096, true},
    {DeleteNote, 5097, true},
    {GroupEdit, 4218, true},
    {ImportFromClipboard, 4219, false},
    {ViewImportLog, 4223, false},
    {CaptureClipboardNow, 4213, false},
    {AutoCapture, 4210, false},
    // Parts
    {InsertRow, 4624, false},
    {AddGluedUpPanel, 124, true},
    {EditGluedUpPanel, 125, true},
    {ConvertToGluedUpPanel, 132, true},
    {MoveUp, 4623, false},
    {MoveDown, 4622, false},
    {JumpToDiagram, 440, false},
    // Materials
    {NewRoughLumber, 4492, false},
    {NewDimLumber, 4491, false},
    {NewSheetGood, 4493, false},
    {EditMaterialName, 4488, false},
    {DeleteMaterial, 4485, false},
    {InsertCategory, 4490, false},
    {EditCategoryName, 4487, false},
    {DeleteCategory, 4484, false},
    {DeleteSizeCost, 4486, true},
    {Vendors, 4494, false},
    {ExportDatabase, 455, false},
    {ImportMaterials, 329, false},
    {SharedSettings, 315, false},
    // Layouts
    {PinDiagram, 214, false},
    {PinAll, 242, false},
    {UnpinAll, 244, false},
    {SnapToKerf, 273, false},
    {RemoveEmptyDiagram, 276, false},
    {ReoptimizeUnplaced, 308, false},
    // Settings
    {Preferences, 5003, false},
    {ProjectSettings, 5004, false},
    {DxfSettings, 185, false},
    {NominalSizes, 5002, false},
    {TakeOffFinalCut, 5001, false},
    {TakeOffRough, 5008, false},
    {TakeOffInfo, 60, false},
    // View
    {ShowComponentColumns, 5088, false},
    {HideComponentColumns, 5084, false},
    {PartDetails, 5082, false},
    {Gridlines, 5083, false},
    {FitToScreen, 5080, false},
    {FitToContents, 303, false},
    {NoAutoSizing, 304, false},
    {AbbreviatedHeaders, 5079, false},
    {LargeScreen, 5087, false},
    {LayoutLabels, 5085, false},
    {StandardToolbar, 5090, false},
    {CaptureToolbar, 5081, false},
    {SharedToolbar, 388, false},
    {StatusBar, 5089, false},
    {LargeIcons, 5086, false},
    // The bars' context menu
    {StandardBar, 5044, false},
    {CaptureBar, 5043, false},
    {SharedBar, 387, false},
    // Tools
    {RenumberParts, 5051, false},
    {SortByCrossSection, 5053, false},
    {SortByComponent, 5052, false},
    {AdjustInventory, 5045, false},
    {ComponentsSetup, 5047, false},
    {UpdateComponents, 5048, false},
    {ProposalSetup, 5050, false},
    // Help
    {QuickStart, 5161, false},
    {UsersManual, 4285, false},
    {HelpContents, 4284, false},
    {HelpIndex, 4287, false},
    {AppAbout, 4283, false},
};

// The sub-menus, by the first command each holds.
constexpr Caption SubMenuCaptions[] = {
    {PrintLabels, 301, false},      // Labels Printing
    {NewRoughLumber, 4483, false},  // Add New Material
    {WorkOnline, 420, false},       // Shared Materials
    {TakeOffFinalCut, 5007, false}, // Take-Off Lists
    {ComponentsSetup, 5046, false}, // Component Projects
};

// Scans in table order, so the first entry for a command wins. The result points into the constant
// table, and callers must expect null for an unlisted command.
const Caption* Find(UINT command)
{
    const auto found = std::find_if(std::begin(Captions), std::end(Captions),
                                    [command](const Caption& caption) { return caption.command == command; });
    return found != std::end(Captions) ? found : nullptr;
}
} // namespace

int TextIdOf(UINT command)
{
    const Caption* caption = Find(command);
    return caption != nullptr ? caption->textId : 0;
}

bool IsEditCommand(UINT command)
{
    const Caption* caption = Find(command);
    return caption != nullptr && caption->edit;
}

// For example, FileSave finds text 4269 and is captioned whenever that text is translated, while
// Copy finds 4214 and also needs editTextsFromResources to be true.
void Apply(UINT command, CCmdUI* ui, bool editTextsFromResources)
{
    const Caption* caption = Find(command);
    if (ui == nullptr || caption == nullptr || (caption->edit && !editTextsFromResources))
        return;
    // A language without the text keeps the item's own caption rather than showing nothing.
    if (!Translated(caption->textId).IsEmpty())
        CommandBarText::ApplyCommandText(ui, caption->textId);
}

void CaptionSubMenus(CMenu& menu)
{
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
    {
        CMenu* sub = menu.GetSubMenu(position);
        if (sub == nullptr)
            continue;
        // Nested menus are done before this one is matched, because the continue below would
        // otherwise skip the children of a sub-menu that has no entry.
        CaptionSubMenus(*sub);
        // The first item identifies the sub-menu, so putting another command at its top loses the
        // caption unless SubMenuCaptions changes with it. A sub-menu starting with PrintLabels
        // takes text 301, while the PrintLabels item itself has 298.
        const UINT first = sub->GetMenuItemID(0);
        const auto found = std::find_if(std::begin(SubMenuCaptions), std::end(SubMenuCaptions),
                                        [first](const Caption& caption) { return caption.command == first; });
        if (found == std::end(SubMenuCaptions))
            continue;
        // The item is changed by position, and passing the sub-menu's own handle again with
        // MF_POPUP keeps it attached while its text is replaced.
        const CString text = Translated(found->textId);
        if (!text.IsEmpty())
            menu.ModifyMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                            reinterpret_cast<UINT_PTR>(sub->GetSafeHmenu()), text);
    }
}

CString Translated(int textId)
{
    // The provider may be null, so that is tested before the language and the text are asked for.
    ResourceBase* texts = GetResourceProvider();
    if (texts == nullptr || texts->IsDefaultLanguage() || !texts->HasText(textId))
        return CString();
    return texts->GetText(textId);
}

CString TranslatedPrompt(UINT command)
{
    ResourceBase* texts = GetResourceProvider();
    // Here the command number itself is the text number, unlike captions, whose numbers come from
    // the table.
    if (texts == nullptr || texts->IsDefaultLanguage() || !texts->HasText(static_cast<int>(command)))
        return CString();
    return texts->GetFirstLine(static_cast<int>(command));
}
} // namespace CommandCaptions
