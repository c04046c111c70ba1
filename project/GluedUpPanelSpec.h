#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <vector>

class ArchiveWrapper;
class CParseField;

// A glued-up panel: the finished size and quantity, the trims and the widest piece that may be
// glued; from them, how many pieces each panel needs and how large each piece is.
class GluedUpPanelSpec
{
public:
    // Results of Check.
    static constexpr int Valid = 0;
    static constexpr int NoFinishedSize = 1;
    static constexpr int NoMaxPieceWidth = 2;
    static constexpr int RatioTooLarge = 3;
    static constexpr int QuantityTooLarge = 4;
    static constexpr int NoQuantity = 5;
    static constexpr int NoTotalWidth = 6;

    static constexpr unsigned MaxQuantity = 5000;
    static constexpr double MaxWidthRatio = 200.0;

    // 0 when valid, else the first rule that fails.
    int Check() const;
    bool IsValid() const { return Check() == Valid; }
    void Calculate();

    const CDimension& GetFinishedWidth() const { return m_finishedWidth; }
    const CDimension& GetFinishedLength() const { return m_finishedLength; }
    int GetQuantity() const { return m_quantity; }
    const CDimension& GetWidthTrim() const { return m_widthTrim; }
    const CDimension& GetLengthTrim() const { return m_lengthTrim; }
    const CDimension& GetMaxPieceWidth() const { return m_maxPieceWidth; }
    void SetFinishedWidth(const CDimension& value);
    void SetFinishedLength(const CDimension& value);
    void SetQuantity(int quantity);
    void SetWidthTrim(const CDimension& value);
    void SetLengthTrim(const CDimension& value);
    void SetMaxPieceWidth(const CDimension& value);

    // Calculated on demand.
    int GetPiecesPerPanel();
    CDimension GetPieceWidth();
    CDimension GetPieceLength();
    int GetTotalPieces();
    bool IsCalculated() const { return m_calculated; }

    CString FormatFinishedSize() const;

    // Int version 1, the quantity, then the five lengths.
    void Serialize(ArchiveWrapper& ar);
    void FillFields(std::vector<CParseField>& fields) const;
    // The six fields at the position; false leaves the panel settings unchanged.
    bool SetFromFields(const std::vector<CParseField>& fields, size_t& position);

private:
    CDimension m_finishedWidth;
    CDimension m_finishedLength;
    int m_quantity = 1;
    CDimension m_widthTrim;
    CDimension m_lengthTrim;
    CDimension m_maxPieceWidth;
    int m_piecesPerPanel = 0;
    CDimension m_pieceWidth;
    CDimension m_pieceLength;
    bool m_calculated = false;
};

// The remembered trims and maximum piece width (preferences 4014 to 4016).
void LoadPanelPrefs(GluedUpPanelSpec& spec);
void SavePanelPrefs(const GluedUpPanelSpec& spec);
