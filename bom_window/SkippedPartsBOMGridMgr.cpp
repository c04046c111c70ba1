#include "bom_window/SkippedPartsBOMGridMgr.h"

#include "document/CPKRDoc.h"
#include "project/CComponent.h"
#include "project/CMilledPart.h"
#include "project/CPartID.h"
#include "project/CSubAssembly.h"

SkippedPartsBOMGridMgr::SkippedPartsBOMGridMgr(CUGRowMode* grid, CPKRDoc* document)
    : QuickGridMgr(grid), m_document(document)
{
}

void SkippedPartsBOMGridMgr::AddHeadings()
{
    for (int id : {4190, 4182, 4191, 4185, 4656, 4188, 4187, 4654})
        AddHeading(id);
}

void SkippedPartsBOMGridMgr::AddAlignments()
{
    for (int column = 0; column < GetColumnCount() - 1; ++column)
        AddAlignment(AlignLeft);
    AddAlignment(AlignRight);
}

bool SkippedPartsBOMGridMgr::MoveFirst()
{
    m_parts.clear();
    m_index = 0;
    // Before the layouts are made every copy is unplaced; that is no skipped part.
    if (!m_document || !m_document->GetOptMgr().IsFullyOptimized())
        return false;
    for (CMilledPart* part : m_document->GetMilledParts().GetParts())
        if (part->GetUnplacedCopies() != 0)
            m_parts.push_back(part);
    return !m_parts.empty();
}

bool SkippedPartsBOMGridMgr::MoveNext()
{
    ++m_index;
    return m_index < m_parts.size();
}

void SkippedPartsBOMGridMgr::FillCell(long row, int dataColumn, int /*gridColumn*/)
{
    const CMilledPart& part = *m_parts[m_index];
    switch (dataColumn)
    {
    case 0:
        if (GetPartIDMode() == PartIDMode::Text)
            SetTextCell(dataColumn, row, part.GetPartID().Format());
        else
            SetNumberCell(dataColumn, row, part.GetPartID().Format(), part.GetPartID().GetNumber());
        break;
    case 1:
        SetTextCell(dataColumn, row, part.GetComponent() ? part.GetComponent()->GetComponentId() : CString());
        break;
    case 2:
        SetTextCell(dataColumn, row,
                    part.GetSubAssemblyRef() ? part.GetSubAssemblyRef()->GetName() : CString());
        break;
    case 3:
        SetTextCell(dataColumn, row, part.GetDescription());
        break;
    case 4:
    {
        const CSkippedPartInfo info = part.GetSkippedPartInfo();
        SetNoteCell(dataColumn, row, info.GetBriefText(), info.GetText());
        break;
    }
    case 5:
        SetTextCell(dataColumn, row, part.GetMaterialTypeText());
        break;
    case 6:
        SetTextCell(dataColumn, row, part.GetMaterialName());
        break;
    case 7:
        SetNumberCell(dataColumn, row, part.FormatUnplacedOfTotal(),
                      static_cast<double>(part.GetUnplacedCopies()));
        break;
    default:
        break;
    }
}
