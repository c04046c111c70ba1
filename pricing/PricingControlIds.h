/*
 * Gives each control of the pricing panel a distinct number, by which the panel maps handlers,
 * looks up controls and sets their state. The constants are grouped by page, and the numbers do
 * not follow that order, so a new id must be checked against the whole list; the highest in use is
 * 6054.
 */
#pragma once

// The control ids of the Pricing tab's panel and the texts of its controls.
namespace PricingId
{
inline constexpr int Window = 6000;
inline constexpr int Tabs = 6001;
inline constexpr int Frame = 6002;
inline constexpr int Grid = 6041;

// Indirect Costs page.
inline constexpr int IncludeOverhead = 6026;
inline constexpr int OverheadTitle = 6003;
inline constexpr int OverheadFixed = 6004;
inline constexpr int OverheadLabor = 6005;
inline constexpr int OverheadMaterialsLabor = 6006;
inline constexpr int OverheadHourly = 6007;
inline constexpr int OverheadFixedEdit = 6008;
inline constexpr int OverheadLaborEdit = 6009;
// An edit's id can't be computed from its radio's: OverheadFixed 6004 pairs with 6008, but
// OverheadMaterialsLabor 6006 pairs with 6044. The pairs have to be stated explicitly.
inline constexpr int OverheadMaterialsLaborEdit = 6044;
inline constexpr int OverheadHourlyEdit = 6043;
inline constexpr int IncludeContingency = 6027;
inline constexpr int ContingencyTitle = 6010;
inline constexpr int ContingencyFixed = 6011;
inline constexpr int ContingencyFixedEdit = 6012;
inline constexpr int ContingencyAbove = 6013;
inline constexpr int ContingencyAboveEdit = 6014;
inline constexpr int IncludeProfit = 6029;
inline constexpr int ProfitFixed = 6015;
inline constexpr int ProfitFixedEdit = 6016;
inline constexpr int ProfitAbove = 6017;
inline constexpr int ProfitAboveEdit = 6018;
inline constexpr int ProfitLabor = 6019;
inline constexpr int ProfitLaborEdit = 6020;
inline constexpr int IncludeShipping = 6028;
inline constexpr int ShippingFixed = 6021;
inline constexpr int ShippingFixedEdit = 6022;
// This choice has no edit id beside it.
inline constexpr int ShippingToBeDetermined = 6025;

// Taxes page.
inline constexpr int IncludeTax1 = 6035;
inline constexpr int Tax1Name = 6032;
inline constexpr int Tax1Rate = 6033;
inline constexpr int Tax1OnIndirect = 6034;
// Numbered among the shipping ids, yet shown with the first tax and disabled when that tax is
// excluded. Tax2OnShipping does the same for the second.
inline constexpr int Tax1OnShipping = 6023;
inline constexpr int IncludeTax2 = 6036;
inline constexpr int Tax2Name = 6037;
inline constexpr int Tax2Rate = 6038;
inline constexpr int Tax2OnIndirect = 6039;
inline constexpr int Tax2OnShipping = 6024;
inline constexpr int Tax2OnTax1 = 6040;

// Other page.
inline constexpr int ShowMarkups = 6030;
inline constexpr int AllowIfLocked = 6045;
// Reflects a user preference, unlike its neighbours, which reflect proposal settings.
inline constexpr int NoGridlines = 6046;
inline constexpr int ApplyDiscount = 6048;
inline constexpr int DiscountFixed = 6051;
inline constexpr int DiscountFixedEdit = 6052;
inline constexpr int DiscountPercent = 6053;
inline constexpr int DiscountPercentEdit = 6054;

// Below the pages.
inline constexpr int SaveAsDefault = 6031;
inline constexpr int GetDefaults = 6042;
inline constexpr int Apply = 6047;
} // namespace PricingId
