/*
 * Gives names to the numbers by which commands are known across the shell: CommandSet finds its
 * entries by them and the icon code its pictures. Both compare the exact value, so two commands
 * with one number would be taken for the same command; no two constants here share one. The groups
 * are only for reading and the values do not run in order, so a new number has to be checked
 * against the whole list. The values fit in 16 bits, which CommandSet::AddKey relies on when it
 * casts an id to the WORD in ACCEL.
 */
#pragma once

#include "platform/core/Tchar.h"

// The command ids of the main window's menus, tool bars and accelerators. The numbers are the
// program's resource ids (help contexts and stored bar layouts name them): never change one.
namespace CmdId
{
// File
inline constexpr UINT FileNew = 57600;
inline constexpr UINT FileOpen = 57601;
inline constexpr UINT FileSave = 57603;
inline constexpr UINT FileSaveAs = 57604;
inline constexpr UINT FilePrint = 57607;
inline constexpr UINT FilePrintPreview = 57609;
// First of a consecutive run that ends with FileMruLast, both included: 57631 - 57616 + 1 = 16
// ids. The numbers between have no names of their own, but must not be given to another command.
inline constexpr UINT FileMruFirst = 57616;
inline constexpr UINT FileMruLast = 57631;
inline constexpr UINT AppExit = 57665;
inline constexpr UINT AppAbout = 57664;
inline constexpr UINT ImportParts = 32842;
inline constexpr UINT Export = 32843;
inline constexpr UINT ExportDxf = 32894;
inline constexpr UINT ExportDevice = 32972;
inline constexpr UINT PageSetup = 32784;
inline constexpr UINT PrintLabels = 32937;
inline constexpr UINT PreviewLabels = 32938;
inline constexpr UINT BackupMaterials = 262;
inline constexpr UINT RestoreMaterials = 263;
// Edit
inline constexpr UINT Undo = 57643;
// Neither Undo nor Redo has an entry in the icon map, so on an icon strip both would get the plain
// marker.
inline constexpr UINT Redo = 57644;
inline constexpr UINT Delete = 32776;
inline constexpr UINT Cut = 57635;
inline constexpr UINT Copy = 57634;
inline constexpr UINT Paste = 57637;
inline constexpr UINT AddEditNote = 32006;
inline constexpr UINT DeleteNote = 32007;
inline constexpr UINT GroupEdit = 32849;
inline constexpr UINT ImportFromClipboard = 32841;
inline constexpr UINT ViewImportLog = 275;
inline constexpr UINT CaptureClipboardNow = 269;
inline constexpr UINT AutoCapture = 270;
inline constexpr UINT DuplicateRows = 32886;
// Parts
inline constexpr UINT InsertRow = 32779;
inline constexpr UINT AddGluedUpPanel = 32903;
inline constexpr UINT EditGluedUpPanel = 32904;
inline constexpr UINT ConvertToGluedUpPanel = 32908;
inline constexpr UINT MoveUp = 32812;
inline constexpr UINT MoveDown = 32813;
inline constexpr UINT JumpToDiagram = 32964;
// Materials
inline constexpr UINT NewRoughLumber = 32829;
inline constexpr UINT NewDimLumber = 32831;
inline constexpr UINT NewSheetGood = 32833;
inline constexpr UINT NewMaterial = 32814;
inline constexpr UINT EditMaterialName = 32816;
inline constexpr UINT DeleteMaterial = 32815;
inline constexpr UINT InsertCategory = 32817;
inline constexpr UINT EditCategoryName = 32818;
inline constexpr UINT DeleteCategory = 32819;
inline constexpr UINT DeleteSizeCost = 32820;
inline constexpr UINT Vendors = 32787;
inline constexpr UINT ExportDatabase = 32969;
inline constexpr UINT ImportMaterials = 32970;
inline constexpr UINT ViewMaterialsImportLog = 32971;
// Shared materials
inline constexpr UINT WorkOnline = 32961;
inline constexpr UINT WorkOffline = 32962;
// A separate id from WorkOffline: a handler, key or picture registered for one is not found for
// the other. Of the two, only this one has a picture.
inline constexpr UINT WorkOfflineButton = 32956;
inline constexpr UINT NetworkStatus = 32949;
inline constexpr UINT GetLatest = 32950;
inline constexpr UINT CheckOut = 32951;
inline constexpr UINT CheckIn = 32952;
inline constexpr UINT SharedSettings = 32947;
inline constexpr UINT SharedTools = 32069;
inline constexpr UINT CheckoutInfo = 32959;
inline constexpr UINT CancelCheckout = 32954;
inline constexpr UINT RestoreLocalFile = 32955;
// Layouts
inline constexpr UINT PinDiagram = 32924;
inline constexpr UINT PinAll = 32926;
inline constexpr UINT UnpinAll = 32927;
inline constexpr UINT SnapToKerf = 32934;
inline constexpr UINT RemoveEmptyDiagram = 32935;
inline constexpr UINT ReoptimizeUnplaced = 32946;
// Settings
inline constexpr UINT Preferences = 32807;
inline constexpr UINT ProjectSettings = 32808;
inline constexpr UINT DxfSettings = 32923;
inline constexpr UINT NominalSizes = 32821;
inline constexpr UINT TakeOffFinalCut = 32773;
inline constexpr UINT TakeOffRough = 32777;
inline constexpr UINT TakeOffInfo = 32913;
// View
inline constexpr UINT ShowComponentColumns = 32847;
inline constexpr UINT HideComponentColumns = 32848;
// The few ids below 32000 are looked up like the rest; neither the command sets nor the icon map
// treats a range of numbers specially.
inline constexpr UINT PartDetails = 248;
inline constexpr UINT Gridlines = 32795;
inline constexpr UINT FitToScreen = 32851;
inline constexpr UINT FitToContents = 32943;
inline constexpr UINT NoAutoSizing = 32945;
inline constexpr UINT AbbreviatedHeaders = 283;
inline constexpr UINT LargeScreen = 32003;
inline constexpr UINT LayoutLabels = 32782;
inline constexpr UINT StandardToolbar = 32893;
// Paired with StandardToolbar but a different id, as are the capture and shared pairs below. An
// update handler added for one id of a pair does not answer for the other, so each needs its own.
inline constexpr UINT StandardBar = 273;
inline constexpr UINT CaptureToolbar = 271;
inline constexpr UINT CaptureBar = 274;
inline constexpr UINT SharedToolbar = 32958;
inline constexpr UINT SharedBar = 32957;
inline constexpr UINT StatusBar = 59393;
inline constexpr UINT LargeIcons = 32783;
// Tools
inline constexpr UINT RenumberParts = 32780;
inline constexpr UINT SortByCrossSection = 32794;
inline constexpr UINT SortByComponent = 32836;
inline constexpr UINT AdjustInventory = 32825;
inline constexpr UINT ComponentsSetup = 32839;
inline constexpr UINT UpdateComponents = 32840;
inline constexpr UINT ProposalSetup = 32781;
inline constexpr UINT ProjectLocked = 32826;
inline constexpr UINT SetupWizard = 32976;
// Help
inline constexpr UINT QuickStart = 32889;
inline constexpr UINT UsersManual = 32828;
inline constexpr UINT HelpContents = 32793;
inline constexpr UINT HelpIndex = 57666;
inline constexpr UINT Help = 57670;
inline constexpr UINT ContextHelp = 57669;
// Accelerators only
inline constexpr UINT CopyBandingPartDetails = 32915;
// A key alone does not make a command work: AddKey stores the key under the id, but the command
// runs only if Add has also given that id a run function.
inline constexpr UINT CopyBandingRequirements = 32916;
inline constexpr UINT ResetDxfSettings = 32897;
inline constexpr UINT ReducedCopy = 32975;
inline constexpr UINT ToggleGeneralSetting = 32786;
inline constexpr UINT NextPane = 57680;
inline constexpr UINT PreviousPane = 57681;
inline constexpr UINT NoOperation = 32005;
// The capture tool bar
inline constexpr UINT ImportFilter = 32856;
// This id and ShowSummary have pictures in the icon map; ImportFilter has none and would be drawn
// as the marker.
inline constexpr UINT PlaySounds = 32857;
inline constexpr UINT ShowSummary = 32858;
} // namespace CmdId
