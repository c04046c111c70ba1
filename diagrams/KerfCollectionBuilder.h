#pragma once

#include "diagrams/DrawnPart.h"
#include "diagrams/KerfCollection.h"

#include <memory>

class DisplayDiagram;

// Derives the kerf lines of one diagram: the trim lines of the stock and a line along each side
// of each part, run on through free space until a part stops it.
class KerfCollectionBuilder
{
public:
    // The measures the lines are made from, in engine units.
    struct Layout
    {
        int stockLength = 0; // X, along x
        int stockWidth = 0;  // Y, along y
        int lengthTrim = 0;  // per end along the length
        int widthTrim = 0;   // per side along the width
        int kerf = 0;
        DrawnPart::Vector parts;
    };

    // The current geometry of the displayed copy with its stock and saw kerf.
    explicit KerfCollectionBuilder(const DisplayDiagram& copy);
    explicit KerfCollectionBuilder(Layout layout);

    // Every line, leaving out those of the excluded part (the part being dragged).
    std::shared_ptr<KerfCollection> Build(const DrawnPart* excludedPart);
    // The lines that run across the whole stock, each kind ordered by position.
    std::shared_ptr<KerfCollection> BuildFullLengthCuts();

private:
    void AddSideLines(const DrawnPart& part);
    void AddLine(int position, int start, int end, bool vertical);
    int ExtendEnd(int position, int end, bool vertical) const;
    int ExtendStart(int position, int start, bool vertical) const;
    bool Crosses(const DrawnPart& part, int position, bool vertical) const;

    Layout m_layout;
    const DrawnPart* m_excluded = nullptr;
    DrawnPart::Vector m_byLeft;
    DrawnPart::Vector m_byRight;
    DrawnPart::Vector m_byTop;
    DrawnPart::Vector m_byBottom;
    KerfCollection::Lines m_horizontal;
    KerfCollection::Lines m_vertical;
};
