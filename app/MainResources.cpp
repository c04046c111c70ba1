/*
 * Builds the main window's menus, tool-bar button lists and keyboard table in code and hands them
 * to the platform layer under the numbers from the header. Register is the way in: it calls the
 * makers and the button lists once and passes each result on. The tables are tied together only by
 * the command ids. FileSave, for example, is a menu item, a button and Ctrl+S, so a command that
 * is replaced or dropped has to be followed through all of them.
 */
#include "app/MainResources.h"

#include "platform/commandbars/CXTPToolBar.h"
#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/CMenu.h"
#include "shell/CommandIds.h"

#include <mutex>

namespace MainResources
{
namespace
{
using menu::Item;
using menu::Popup;
using menu::Separator;
using namespace CmdId;

// The popups are nested as the user sees them, and a submenu is simply a popup among the items. In
// a text, & marks the letter that picks the item from the keyboard, and \t parts the name from the
// shortcut shown beside it. That shortcut is only text. The key itself works through
// MakeAccelerators: the Ctrl+S shown for Save relies on the entry for 'S' with FCONTROL there. If
// only one of the two is changed, the menu shows a key that does something else or nothing.
CMenuTemplate MakeMainMenu()
{
    // The View items use ids such as StandardToolbar, with a small b. StandardToolBar, with a
    // capital B, is a resource number from the header, and using it here would give the item the
    // number 3 instead of its command.
    return {
        Popup(L"&File", {Item(L"&New\tCtrl+N", FileNew),
                         Item(L"&Open...\tCtrl+O", FileOpen),
                         Item(L"&Save\tCtrl+S", FileSave),
                         Item(L"Save &As...", FileSaveAs),
                         Separator(),
                         Item(L"&Import Parts...", ImportParts),
                         Item(L"&Export...", Export),
                         Item(L"Export &DXF...\tF4", ExportDxf),
                         Item(L"Expo&rt for Mobile...\tF2", ExportDevice),
                         Separator(),
                         Item(L"&Print...\tCtrl+P", FilePrint),
                         Item(L"Print Pre&view...", FilePrintPreview),
                         Item(L"Page Set&up...", PageSetup),
                         Popup(L"&Labels Printing", {Item(L"P&rint...\tCtrl+L", PrintLabels),
                                                     Item(L"Print Previe&w...", PreviewLabels)}),
                         Separator(),
                         Item(L"&Backup/Copy Raw Materials...", BackupMaterials),
                         Item(L"Restore Raw &Materials...", RestoreMaterials),
                         Separator(),
                         Item(L"Recent File", FileMruFirst),
                         Separator(),
                         Item(L"E&xit", AppExit)}),
        Popup(L"&Edit",
              {Item(L"&Undo\tCtrl+Z", Undo), Item(L"&Redo\tCtrl+Y", Redo), Separator(),
               Item(L"Cu&t\tCtrl+X", Cut), Item(L"&Copy\tCtrl+C", Copy), Item(L"&Paste\tCtrl+V", Paste),
               Item(L"&Delete\tCtrl+Del", Delete), Separator(), Item(L"Add/&Edit Note\tCtrl+E", AddEditNote),
               Item(L"Delete N&ote\tCtrl+T", DeleteNote), Separator(), Item(L"&Group Edit...", GroupEdit),
               Separator(), Item(L"&Import Parts from Clipboard...\tCtrl+I", ImportFromClipboard),
               Item(L"View Parts Import &Log", ViewImportLog),
               Item(L"Capture Clipboard &Now\tF10", CaptureClipboardNow),
               Item(L"&Auto-Capture Clipboard", AutoCapture)}),
        Popup(L"&Parts",
              {Item(L"&Insert New Part", InsertRow), Item(L"Add Glued-Up &Panel\tCtrl+G", AddGluedUpPanel),
               Item(L"&Edit Glued-Up Panel\tCtrl+Shift+G", EditGluedUpPanel),
               Item(L"&Convert to Glued-Up Panel", ConvertToGluedUpPanel), Separator(),
               Item(L"Move &Up", MoveUp), Item(L"Move Do&wn", MoveDown), Separator(),
               Item(L"&Jump to (Next) Diagram\tF3", JumpToDiagram)}),
        Popup(L"&Materials",
              {Popup(L"&Add New Material",
                     {Item(L"Rough-Milled Lumber", NewRoughLumber), Item(L"Dimensioned Lumber", NewDimLumber),
                      Item(L"Sheet Good", NewSheetGood)}),
               Item(L"&Edit Material Name", EditMaterialName), Item(L"&Delete Material", DeleteMaterial),
               Separator(), Item(L"&Insert New Category", InsertCategory),
               Item(L"Edit Category &Name", EditCategoryName), Item(L"Dele&te Category", DeleteCategory),
               Separator(), Item(L"Delete Si&ze-Cost Info", DeleteSizeCost), Separator(),
               Item(L"&Vendors...", Vendors), Separator(), Item(L"E&xport Database...", ExportDatabase),
               Item(L"I&mport...", ImportMaterials), Item(L"View Import &Log...", ViewMaterialsImportLog),
               Separator(),
               Popup(L"&Shared Materials",
                     {Item(L"&Work Online", WorkOnline), Item(L"Work O&ffline", WorkOffline), Separator(),
                      Item(L"Get &Latest Revisions", GetLatest), Item(L"Check &Out For Editing", CheckOut),
                      Item(L"Check In Chan&ges", CheckIn), Separator(),
                      Item(L"&Shared Materials Settings...", SharedSettings),
                      Item(L"Current Checkout &Information...", CheckoutInfo),
                      Item(L"&Cancel Current Checkout...", CancelCheckout),
                      Item(L"&Restore Local File From Backup...", RestoreLocalFile)})}),
        Popup(L"&Layouts",
              {Item(L"&Pin Diagram", PinDiagram), Item(L"Pin &All Diagrams in Project", PinAll),
               Item(L"&Unpin All Diagrams in Project", UnpinAll), Separator(),
               Item(L"&Snap to Kerf", SnapToKerf), Item(L"&Remove Empty Diagram", RemoveEmptyDiagram),
               Separator(), Item(L"Reoptimi&ze All Unplaced Parts in Project", ReoptimizeUnplaced)}),
        Popup(L"&Settings",
              {Item(L"&General Preferences...", Preferences), Item(L"&Project...", ProjectSettings),
               Item(L"&DXF Import/Export...", DxfSettings), Item(L"&Nominal Sizes...", NominalSizes),
               Popup(L"&Take-Off Lists",
                     {Item(L"Show &final cut dimensions (without padding)", TakeOffFinalCut),
                      Item(L"Show &rough dimensions (with padding)", TakeOffRough),
                      Item(L"Show &Info column from parts list", TakeOffInfo)})}),
        Popup(L"&View", {Item(L"Standard &Toolbar", StandardToolbar),
                         Item(L"Clip&board Capture Toolbar", CaptureToolbar),
                         Item(L"Share&d Materials Toolbar", SharedToolbar), Item(L"&Status Bar", StatusBar),
                         Item(L"La&rge icons", LargeIcons), Item(L"&Labels on layouts toolbar", LayoutLabels),
                         Separator(), Item(L"Show &Component Columns", ShowComponentColumns),
                         Item(L"&Hide Component Columns", HideComponentColumns),
                         Item(L"&Part Details Editor", PartDetails), Item(L"&Gridlines", Gridlines),
                         Separator(), Item(L"&Auto-Size Columns to Fit Screen", FitToScreen),
                         Item(L"Auto-Size Columns to Fit Co&ntents", FitToContents),
                         Item(L"N&o Auto-Column Sizing", NoAutoSizing),
                         Item(L"Abbre&viated Column Headers", AbbreviatedHeaders), Separator(),
                         Item(L"Large screen &mode\tF9", LargeScreen)}),
        Popup(L"&Tools",
              {Item(L"&Renumber Parts", RenumberParts), Item(L"Sort by &Cross-Section", SortByCrossSection),
               Item(L"Sort by Component and Part &ID", SortByComponent), Separator(),
               Item(L"&Adjust Inventory...", AdjustInventory),
               Popup(L"Component &Projects", {Item(L"Se&tup...", ComponentsSetup),
                                              Item(L"&Update Components From Files...", UpdateComponents)}),
               Item(L"Proposal &Setup...", ProposalSetup), Separator(),
               Item(L"Project &Locked", ProjectLocked), Separator(),
               Item(L"Launch Initial Setup &Wizard", SetupWizard)}),
        Popup(L"&Help", {Item(L"&Quick Start", QuickStart), Item(L"User's &Manual", UsersManual),
                         Item(L"&Contents", HelpContents), Item(L"&Index", HelpIndex), Separator(),
                         Item(L"&About Plankora...", AppAbout)}),
    };
}

// The top level holds a single popup, with the three items one level below it, so code that looks
// for a command among the top entries finds only Toolbars. The items carry ids of their own
// (StandardBar, CaptureBar, SharedBar), not those of the toolbar items in the main menu's View
// popup, so a handler for one set does not cover the other.
CMenuTemplate MakeBarsMenu()
{
    return {Popup(L"Toolbars", {Item(L"&Standard", StandardBar), Item(L"&Capture", CaptureBar),
                                Item(L"Shared &Materials", SharedBar)})};
}

// FVIRTKEY is always added, so the key is read as a virtual-key code and not as a character; Ctrl,
// Shift and Alt can only be combined with such codes. With FCONTROL (8) and FSHIFT (4) the flags
// become 1 + 8 + 4 = 13, and with no modifiers they stay 1. The cast is needed because joining two
// BYTE values gives an int, which the braces would refuse to narrow. A command has to fit into the
// 16 bits of a WORD.
ACCEL Key(WORD key, WORD command, BYTE modifiers = 0)
{
    return ACCEL{static_cast<BYTE>(FVIRTKEY | modifiers), key, command};
}

// One command may have several keys: Undo answers to Ctrl+Z and Alt+Backspace, Copy to Ctrl+C and
// Ctrl+Insert. One key may also serve several commands as long as the modifiers differ, as F4 does
// alone and with Ctrl+Shift. Each pair of key and modifiers should therefore stay unique. Some
// entries, such as F7 for DuplicateRows, have no item in the main menu, so this table is the place
// to look before giving a key away.
std::vector<ACCEL> MakeAccelerators()
{
    // Function keys have consecutive codes starting at VK_F1, hence the minus one: f(1) is VK_F1
    // itself and f(10) is 0x70 + 10 - 1 = 0x79, which is VK_F10.
    auto f = [](int n) { return static_cast<WORD>(VK_F1 + n - 1); };
    // The virtual-key code of a letter equals its capital in ASCII, so only capitals may be
    // passed. 'N' gives 0x4E, the N key, while 'n' would give 0x6E, the decimal point of the
    // number pad.
    auto c = [](char letter) { return static_cast<WORD>(letter); };
    return {
        Key(f(1), Help),
        Key(f(1), ContextHelp, FSHIFT),
        Key(f(2), ExportDevice),
        Key(f(3), JumpToDiagram),
        Key(f(4), ExportDxf),
        Key(f(4), ResetDxfSettings, FCONTROL | FSHIFT),
        Key(f(6), NextPane),
        Key(f(6), PreviousPane, FSHIFT),
        Key(f(7), DuplicateRows),
        Key(f(8), ToggleGeneralSetting),
        Key(f(9), LargeScreen),
        Key(f(9), NoOperation, FSHIFT),
        Key(f(10), CaptureClipboardNow),
        Key(c('N'), FileNew, FCONTROL),
        Key(c('O'), FileOpen, FCONTROL),
        Key(c('S'), FileSave, FCONTROL),
        Key(c('P'), FilePrint, FCONTROL),
        Key(c('L'), PrintLabels, FCONTROL),
        Key(c('Z'), Undo, FCONTROL),
        Key(VK_BACK, Undo, FALT),
        Key(c('Y'), Redo, FCONTROL),
        Key(c('C'), Copy, FCONTROL),
        Key(VK_INSERT, Copy, FCONTROL),
        Key(c('X'), Cut, FCONTROL),
        Key(VK_DELETE, Cut, FSHIFT),
        Key(c('V'), Paste, FCONTROL),
        Key(VK_INSERT, Paste, FSHIFT),
        Key(VK_DELETE, Delete, FCONTROL),
        Key(c('E'), AddEditNote, FCONTROL),
        Key(c('T'), DeleteNote, FCONTROL),
        Key(c('I'), ImportFromClipboard, FCONTROL),
        Key(c('G'), AddGluedUpPanel, FCONTROL),
        Key(c('G'), EditGluedUpPanel, FCONTROL | FSHIFT),
        Key(c('R'), CopyBandingPartDetails, FCONTROL),
        Key(c('Q'), CopyBandingRequirements, FCONTROL),
        Key(c('B'), ReducedCopy, FCONTROL | FSHIFT),
    };
}
} // namespace

// Lists the command ids from left to right. The 0 entries are no commands but fall between the
// groups, so code that walks the list must not treat them as ids to run or look up.
const std::vector<UINT>& StandardButtons()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and every caller sees the same list.
    static const std::vector<UINT> buttons = {FileNew,
                                              FileOpen,
                                              FileSave,
                                              FilePrint,
                                              FilePrintPreview,
                                              0,
                                              Cut,
                                              Copy,
                                              Paste,
                                              0,
                                              InsertRow,
                                              Delete,
                                              0,
                                              GroupEdit,
                                              MoveUp,
                                              MoveDown,
                                              RenumberParts,
                                              SortByCrossSection,
                                              PartDetails,
                                              0,
                                              ProjectSettings,
                                              Preferences,
                                              ProjectLocked,
                                              0,
                                              ComponentsSetup,
                                              ProposalSetup,
                                              Vendors,
                                              UsersManual};
    return buttons;
}

// ImportFilter, PlaySounds and ShowSummary have no item in the main menu, so taking them out here
// removes their place in the tables of this code. The other three commands are also in the Edit
// menu.
const std::vector<UINT>& CaptureButtons()
{
    static const std::vector<UINT> buttons = {AutoCapture, ImportFilter,  PlaySounds,         ShowSummary,
                                              0,           ViewImportLog, CaptureClipboardNow};
    return buttons;
}

// WorkOfflineButton is a separate id from the WorkOffline and WorkOnline items in the Shared
// Materials submenu, so a change to the offline command has to consider both. GetLatest, CheckOut,
// CheckIn and SharedSettings are the same ids as in that submenu.
const std::vector<UINT>& SharedButtons()
{
    static const std::vector<UINT> buttons = {
        NetworkStatus, WorkOfflineButton, 0, GetLatest, CheckOut, CheckIn, 0, SharedSettings, SharedTools};
    return buttons;
}

// May be called more than once and from several threads: the first call does the work, and others
// that arrive meanwhile wait until it is done.
void Register()
{
    static std::once_flag once;
    // If a step throws, the flag stays unset and the next call starts again from the first menu,
    // so the steps that had already succeeded are then repeated.
    std::call_once(once, [] {
        RegisterMenuTemplate(MainMenu, MakeMainMenu());
        RegisterMenuTemplate(BarsMenu, MakeBarsMenu());
        // The main menu, this bar and the accelerator table all have the number 3. They are told
        // apart by the function that registers them, so a number has a meaning only together with
        // its kind of resource.
        RegisterToolBarTemplate(StandardToolBar, StandardButtons());
        RegisterToolBarTemplate(CaptureToolBar, CaptureButtons());
        RegisterToolBarTemplate(SharedToolBar, SharedButtons());
        RegisterAcceleratorTable(Accelerators, MakeAccelerators());
    });
}
} // namespace MainResources
