#pragma once

#include "platform/core/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

// DTO: data transfer object. One row of a plain report: its texts and how the grid marks it.
struct SimpleReportRow
{
    std::vector<CString> Cells;
    // 0 shades the whole row.
    int32_t NoShading = 1;
    // 0 shows the first cell in bold.
    int32_t NoBold = 1;
    // Steps of four blanks before the first cell's text.
    int32_t Indent = 0;
    // From this column to the last, a rule along the top of the row; -1 none.
    int32_t RuleFromColumn = -1;
};

// A plain report as rows of texts, as the report grid shows it.
struct SimpleReportDTO
{
    std::vector<SimpleReportRow> Rows;
};

// The columns and title of a plain report.
struct SimpleReportMetaDTO
{
    // The grid kit's alignments, both vertically centred.
    static constexpr int16_t AlignLeft = 33;
    static constexpr int16_t AlignRight = 34;

    int32_t ColumnCount = -1;
    std::vector<int32_t> HeaderTextIds;
    std::vector<int16_t> ColumnAlignments;
    CString Title;
};
