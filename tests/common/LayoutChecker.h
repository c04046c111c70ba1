#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace optimization
{
class ITopLevelLayout;
class IParallelOptimizer;
class OptFactoryArgs;
class PartProxy;
class PartUsageTracker;
} // namespace optimization

namespace enginetest
{

// One placed copy as the checker sees it: counts of 1/16384 inch in the sheet's trimmed frame
// (x along the trimmed length from the trimmed corner, y along the trimmed width).
struct CheckedPart
{
    std::string name;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool rotated = false;
    int width = 0;    // the part's own width (lies along y unless rotated)
    int length = 0;   // the part's own length (lies along x unless rotated)
    int rotation = 0; // PartRotation: 0 free, 1 never, 2 always
};

// One sheet's geometry with the saw rules that apply to it.
struct CheckedSheet
{
    std::string name;
    int trimmedWidth = 0;
    int trimmedLength = 0;
    int kerf = 0;
    std::vector<CheckedPart> parts;
};

// Checks engine results against the rules every cutting layout must keep, and says in words
// what is wrong, so that a failing test shows the fault rather than a bare false.
//
// Lengths are compared with the engine's own tolerance (2 counts): the engine treats a part as
// fitting when it exceeds its room by no more than that.
//
// Not checked, because the geometry cannot show it: the first-cut direction (any guillotine
// layout can be read as one strip along either axis) and the part padding, which lies inside
// the part's rough size.
class LayoutChecker
{
public:
    static constexpr int Tolerance = 2;

    // Inside the trimmed sheet, size agreeing with the part and its turn, rotation rule kept,
    // no overlap, at least a kerf between parts, and cut apart by guillotine cuts of kerf width.
    static void CheckSheet(const CheckedSheet& sheet, std::vector<std::string>& violations);

    // Whether the parts can be separated by recursive straight cuts of the given width.
    // On failure, names the first group that no cut separates.
    static bool IsGuillotine(const CheckedSheet& sheet, std::string* stuckGroup = nullptr);

    // One engine layout in the checker's terms; the name goes into every message about it.
    static CheckedSheet Describe(const optimization::ITopLevelLayout& layout, const std::string& name);

    using TrackerMap =
        std::map<const optimization::PartProxy*, std::shared_ptr<optimization::PartUsageTracker>>;

    // A whole result: every sheet and every stored style of it (sound, the same parts, and the
    // sheet's own style among them, since the program draws only stored styles); identical-copy groups (each
    // copy repeats an earlier master on the same stock with the same parts, and the masters' copy counts
    // match the copies); no empty sheet; the copies on the sheets agree with the trackers and never exceed a
    // part's copies. With the run's arguments also: every part has a tracker, every sheet's stock is one of
    // the run's, limited stock that may not be bought is not over-used, and skip reasons agree with the
    // counts.
    static std::vector<std::string>
    CheckLayouts(const std::vector<const optimization::ITopLevelLayout*>& layouts, const TrackerMap* trackers,
                 const optimization::OptFactoryArgs* args);
    static std::vector<std::string> Check(const optimization::IParallelOptimizer& optimizer,
                                          const optimization::OptFactoryArgs* args = nullptr);
};

} // namespace enginetest
