#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace optimization
{

class OptTopLevelLayout;
class PartProxy;

// The style choices a re-cut pass has put off. A sheet that took a part by re-cutting
// keeps the arrangement it took it in, stored as its standard one, until something reads what
// its style choice would change: a re-cut that gets past that arrangement, a sheet that may join
// its group, a near tie in the order of the sheets. Most sheets take their next part in that
// arrangement first, and the choice made meanwhile would be thrown away unread.
class DeferredRestyles
{
public:
    // What the sheet held when its choice was put off: its failure mark and the part order.
    struct Entry
    {
        OptTopLevelLayout* sheet = nullptr;
        const PartProxy* mark = nullptr;
        int order = 0;
        // The choice's first builds, the strip arrangements, are made already: a re-cut reads
        // them before the off-cut ones, and mostly places its part there. The rest of the choice
        // goes on from the mark and part order they left.
        bool stripsMade = false;
        const PartProxy* markAfterStrips = nullptr;
        int orderAfterStrips = 0;
        // What they found: a rip arrangement, a cross one.
        std::pair<bool, bool> stripsFound{false, false};

        // The arrangement a re-cut reads under the style is made.
        bool Made(int style) const;
    };

    void Defer(OptTopLevelLayout* sheet, const PartProxy* mark, int order);
    // The choice put off for the arrangements the sheet reads (its own, or its master's), if any.
    const Entry* For(const OptTopLevelLayout& sheet) const;
    // Forgets the sheet's choice: the sheet took another part, or the choice was made.
    void Discard(const OptTopLevelLayout* sheet);
    // The choice's strip builds for the sheet are made, found these arrangements and left this mark
    // and part order.
    void NoteStripsMade(const OptTopLevelLayout* sheet, std::pair<bool, bool> found, const PartProxy* mark,
                        int order);
    const std::vector<Entry>& Pending() const { return m_pending; }
    // Goes up whenever a choice is put off, made in part or in whole, or forgotten: what a re-cut
    // reads of the choices stands while it stays.
    std::size_t Version() const { return m_version; }

    // How many choices were put off in all, and how many of them were made late.
    std::size_t Deferred() const { return m_deferred; }
    std::size_t MadeLate() const { return m_madeLate; }
    void NoteMadeLate() { ++m_madeLate; }
    // Of those, how many found their builds made ahead; and of the strip steps made first, how many.
    std::size_t BuiltAhead() const { return m_builtAhead; }
    void NoteBuiltAhead() { ++m_builtAhead; }
    std::size_t StripStepsBuiltAhead() const { return m_stripStepsBuiltAhead; }
    void NoteStripStepBuiltAhead() { ++m_stripStepsBuiltAhead; }
    // A choice made late did not end as assumed: an attempt must be made again without putting
    // any off.
    void MarkInexact() { m_inexact = true; }
    bool Inexact() const { return m_inexact; }

private:
    std::vector<Entry> m_pending;
    std::size_t m_version = 0;
    std::size_t m_deferred = 0;
    std::size_t m_madeLate = 0;
    std::size_t m_builtAhead = 0;
    std::size_t m_stripStepsBuiltAhead = 0;
    bool m_inexact = false;
};

} // namespace optimization
