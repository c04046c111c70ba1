#pragma once

#include "platform/core/CString.h"

// The texts that name a proposal's costs, discount and taxes.
namespace ProposalTextIds
{
inline constexpr int FixedAmount = 4887;
inline constexpr int PercentOfLabor = 4896;
inline constexpr int PercentOfMaterialsAndLabor = 4897;
inline constexpr int PercentOfAboveItems = 4898;
inline constexpr int LaborHoursTimesRate = 4891;
inline constexpr int ToBeDetermined = 4912;
inline constexpr int ToBeDeterminedShort = 4910;
inline constexpr int OverheadLine = 4895;
inline constexpr int Overhead = 5157;
inline constexpr int ContingencyLine = 4880;
inline constexpr int Contingency = 5158;
inline constexpr int ProfitLine = 433;
inline constexpr int Profit = 5159;
inline constexpr int ShippingLine = 4907;
inline constexpr int EditProposalSettings = 4116;
} // namespace ProposalTextIds

// The text in the printed proposal's language when asked, else in the program's.
CString ProposalOrPlainText(int id, bool proposalLanguage);
