#pragma once

#include "diagrams/KerfCollection.h"
#include "diagrams/KerfCollectionBuilder.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// A layout drawn as text: one character per unit, '.' free, a letter per part (its cells form
// the part's rectangle). The stock is as wide and as high as the drawing.
inline KerfCollectionBuilder::Layout DrawnLayout(const std::vector<std::string>& rows, int kerf,
                                                 int lengthTrim = 0, int widthTrim = 0)
{
    KerfCollectionBuilder::Layout layout;
    layout.stockWidth = static_cast<int>(rows.size());
    layout.stockLength = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    layout.kerf = kerf;
    layout.lengthTrim = lengthTrim;
    layout.widthTrim = widthTrim;
    std::map<char, CRect> boxes;
    for (int y = 0; y < layout.stockWidth; ++y)
        for (int x = 0; x < layout.stockLength; ++x)
        {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (c == '.')
                continue;
            auto found = boxes.find(c);
            if (found == boxes.end())
                boxes[c] = CRect(x, y, x + 1, y + 1);
            else
            {
                CRect& r = found->second;
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
        }
    for (const auto& [letter, box] : boxes)
        layout.parts.push_back(std::make_shared<DrawnPart>(nullptr, box, false));
    return layout;
}

// "H 2 0..8": a horizontal line at y 2 from x 0 to 8; "V" for vertical lines.
inline std::string Describe(const KerfLine& line)
{
    return std::string(line.IsVertical() ? "V " : "H ") + std::to_string(line.GetPosition()) + " " +
           std::to_string(line.GetStart()) + ".." + std::to_string(line.GetEnd());
}

inline std::vector<std::string> Describe(const KerfCollection::Lines& lines)
{
    std::vector<std::string> texts;
    for (const KerfLine& line : lines)
        texts.push_back(Describe(line));
    return texts;
}
