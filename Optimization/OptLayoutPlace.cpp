// How the tree grows: placing one part, a group of parts, and seating a whole subtree on a sheet.
#include "Optimization/OptLayout.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/IsoDimGroup.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/OptTopLevelLayout.h"

#include <utility>

namespace optimization
{

namespace
{

constexpr int Eps = OptDim::INTERNAL_EPSILON;

int Counts(const OptDim& d)
{
    return d.ToEncodedInt();
}

// What Place needs of the candidate, read before the tree (and so the candidate) changes.
struct Candidate
{
    int mode = 0;
    int cutDirection = 0;
    int chosenRotation = 0;
    int exactFit = 0;
    int gridPreferred = 0;
    int existingRotation = 0;
    int swap = 0;
    int reRotate = 0;
    int level = 0;
    OptDim width;
    OptDim length;

    explicit Candidate(const CFreeRectangle& r)
        : mode(r.GetMode()), cutDirection(r.GetSide() != 0 ? 1 : 2), chosenRotation(r.GetChosenRotation()),
          exactFit(r.GetExactFit()), gridPreferred(r.GetGridPreferred()),
          existingRotation(r.GetExistingRotation()), swap(r.GetSwap()), reRotate(r.GetReRotate()),
          level(r.GetLevel()), width(r.GetWidth()), length(r.GetLength())
    {
    }
};

void ResetSheetGroupInfo(OptTopLevelLayout* root)
{
    if (root == nullptr || !root->TakeGroupInformation())
        return;
    for (CFreeRectangle* rect : root->GetSubtreeFreeRects())
        rect->ResetGroupInfo();
}

} // namespace

OptLayout* OptLayout::Place(OptLayout* node, const PartProxy* part, CFreeRectangle& r)
{
    bool deferred = false;
    return PlaceIn(node, part, r, false, deferred);
}

OptLayout* OptLayout::PlaceIn(OptLayout* node, const PartProxy* part, CFreeRectangle& r, bool ancestorsLater,
                              bool& deferred)
{
    deferred = false;
    if (node == nullptr || part == nullptr)
        return nullptr;
    const Candidate c(r);
    OptLayout* received = nullptr;

    if (c.mode == 0)
    {
        if (node->m_content != nullptr)
            return nullptr;
        node->NoteTreeChange();
        node->m_content =
            new OptPartLayout(part, c.chosenRotation, c.exactFit, c.gridPreferred, node->m_x, node->m_y, node,
                              node->m_cutState.DeriveChild(CutState::ContentChild));
        received = node;
    }
    else if (c.mode == 1 || c.mode == 2)
    {
        OptLayout* content = node->m_content;
        if (content == nullptr || node->m_sideRegion != nullptr || node->m_lowerRegion != nullptr)
            return nullptr;
        const bool swapParts = c.swap != 0 && content->GetPart() != nullptr;
        // The regions follow the content as it will lie; refuse before changing anything when the
        // region that should take the part cannot be made.
        int cw = 0;
        int cl = 0;
        if (swapParts)
        {
            cw = Counts(OptPartLayout::PartWidthFor(part, c.chosenRotation));
            cl = Counts(OptPartLayout::PartLengthFor(part, c.chosenRotation));
        }
        else
        {
            cw = Counts(content->m_width);
            cl = Counts(content->m_length);
            if (c.existingRotation != content->GetRotation())
                std::swap(cw, cl);
        }
        OptDim sideWidth;
        OptDim sideLength;
        OptDim lowerWidth;
        OptDim lowerLength;
        int sideX = 0;
        int sideY = 0;
        int lowerX = 0;
        int lowerY = 0;
        const bool haveSide =
            node->ComputeRegionFor(cw, cl, c.cutDirection, 1, false, sideWidth, sideLength, sideX, sideY);
        const bool haveLower =
            node->ComputeRegionFor(cw, cl, c.cutDirection, 2, false, lowerWidth, lowerLength, lowerX, lowerY);
        if ((c.mode == 1 && !haveSide) || (c.mode == 2 && !haveLower))
            return nullptr;
        node->NoteTreeChange();

        if (c.reRotate != 0)
            content->SetRotation(c.existingRotation);
        const PartProxy* toPlace = part;
        int rotation = c.chosenRotation;
        int exactFit = c.exactFit;
        int gridChosen = c.gridPreferred;
        if (swapParts)
        {
            // The larger part takes the corner; the one it displaces goes into the new region.
            toPlace = content->GetPart();
            rotation = content->GetRotation();
            exactFit = 0;
            gridChosen = 0;
            content->ReplacePart(part, c.chosenRotation);
        }
        node->m_cutState.direction = c.cutDirection;
        if (haveSide)
            node->m_sideRegion = NewRegion(sideX, sideY, sideWidth, sideLength, node,
                                           node->m_cutState.DeriveChild(CutState::SideRegionChild));
        if (haveLower)
            node->m_lowerRegion = NewRegion(lowerX, lowerY, lowerWidth, lowerLength, node,
                                            node->m_cutState.DeriveChild(CutState::LowerRegionChild));
        OptLayout* target = c.mode == 1 ? node->m_sideRegion : node->m_lowerRegion;
        target->m_content =
            new OptPartLayout(toPlace, rotation, exactFit, gridChosen, target->m_x, target->m_y, target,
                              target->m_cutState.DeriveChild(CutState::ContentChild));
        received = target;

        // A strip style keeps every strip as wide as its first part.
        const int marker = node->m_cutState.styleMarker;
        if ((marker == 1 || marker == 2) && c.level == 0)
        {
            const bool second = marker == 2;
            if (c.cutDirection == 1)
            {
                node->m_stripWidth = content->m_width;
                content->SetStripWidthBelow(node->m_stripWidth);
                if (node->m_sideRegion != nullptr)
                    node->m_sideRegion->SetStripWidthBelow(node->m_stripWidth);
                if (node->m_lowerRegion != nullptr)
                    node->m_lowerRegion->SetStripStyle(1, second);
            }
            else
            {
                node->m_stripWidth = content->m_length;
                content->SetStripWidthBelow(node->m_stripWidth);
                if (node->m_lowerRegion != nullptr)
                    node->m_lowerRegion->SetStripWidthBelow(node->m_stripWidth);
                if (node->m_sideRegion != nullptr)
                    node->m_sideRegion->SetStripStyle(2, second);
            }
        }
    }
    else if (c.mode == 3 || c.mode == 4)
    {
        if (node->m_content == nullptr)
            return nullptr;
        node->NoteTreeChange();
        const bool newRow = c.mode == 3;
        OptTopLevelLayout* root = node->m_root;
        const OptDim kerf = node->GetKerf();
        const OptDim amount = (newRow ? c.width : c.length) + kerf;
        if (newRow)
            node->ShrinkWidth(amount);
        else
            node->ShrinkLength(amount);

        // The old arrangement moves one level down into a container beside the new row or column.
        auto* moved = new OptLayout();
        moved->m_parent = node;
        moved->m_root = node->m_root;
        moved->MoveFromImpl(node, false);
        // Only the sheet itself is a root.
        moved->m_cutState.topLevel = false;
        if (newRow)
            moved->m_width -= amount;
        else
            moved->m_length -= amount;
        node->m_content = moved;
        node->m_cutState.direction = newRow ? 1 : 2;
        // The moved container is the extended node's content now: its stage and inherited direction
        // follow the node, as a content's do.
        if (root != nullptr)
            root->RederiveChildStates();
        if (node != root)
            node->RederiveChildStates();

        OptLayout* fresh = nullptr;
        if (newRow)
        {
            fresh = new OptLayout(node->m_x, node->m_y + Counts(moved->m_width) + Counts(kerf), c.width,
                                  node->m_length, node,
                                  node->m_cutState.DeriveChild(CutState::PlacedLowerRegionChild));
            node->m_lowerRegion = fresh;
        }
        else
        {
            fresh =
                new OptLayout(node->m_x + Counts(moved->m_length) + Counts(kerf), node->m_y, node->m_width,
                              c.length, node, node->m_cutState.DeriveChild(CutState::PlacedSideRegionChild));
            node->m_sideRegion = fresh;
        }
        node->CollectFreeRects(true);
        if (fresh->m_ownFreeRects.empty())
        {
            node->RefreshFreeRectsUpward(false);
            ResetSheetGroupInfo(root);
            return nullptr;
        }
        CFreeRectangle* whole = fresh->m_ownFreeRects.front();
        whole->SetChosenRotation(c.chosenRotation);
        whole->SetExactFit(c.exactFit);
        // The placement into the new node rebuilds the candidates up to the root and resets the
        // group information; only the strip rule of this candidate is left.
        received = Place(fresh, part, *whole);
    }
    else
    {
        return nullptr;
    }

    OptTopLevelLayout* root = node->m_root;
    if (c.mode <= 2)
    {
        // The strip rule below changes what the ancestors' candidates read after they are
        // rebuilt; a placement that applies it rebuilds them at once.
        if (ancestorsLater && c.mode != 0 && c.level == 0)
        {
            node->CollectFreeRects(true);
            deferred = true;
        }
        else
        {
            node->RefreshFreeRectsUpward(true);
            ResetSheetGroupInfo(root);
        }
    }
    if (c.level != 0)
    {
        const bool withGrain =
            root != nullptr && root->GetRules().GetFirstCutSpecification() == FirstCutWithGrain;
        for (OptLayout* n = node; n != nullptr; n = n->m_parent)
        {
            if (n->m_cutState.styleMarker != 0)
            {
                n->SetStripWidthBelow(withGrain ? n->m_width : n->m_length);
                break;
            }
        }
    }
    return received;
}

void OptLayout::PlaceGroup(OptLayout* node, CFreeRectangle& r)
{
    if (node == nullptr)
        return;
    const IsoDimGroup group = r.TakeGroup();
    OptTopLevelLayout* root = node->m_root;
    const std::vector<IsoDimMember>& members = group.GetMembers();
    std::size_t member = 0;
    unsigned taken = 0;
    auto nextCopy = [&]() -> const IsoDimMember* {
        while (member < members.size() && taken >= members[member].count)
        {
            ++member;
            taken = 0;
        }
        if (member >= members.size())
            return nullptr;
        ++taken;
        return &members[member];
    };

    const int axis = group.GetAxis();
    const int groupMode = axis != 0 ? 2 : 1;
    // A whole-sheet candidate of a root whose direction is fixed must start the group along
    // that direction.
    bool constrained = false;
    int fixedDirection = 0;
    if (r.GetMode() == 0 && node == root)
    {
        const CutState& state = node->m_cutState;
        fixedDirection = state.forcedDirection != 0 ? state.forcedDirection
                         : state.flipped            ? state.direction
                                                    : state.stripDirection;
        constrained = fixedDirection != 0 && ((fixedDirection == 1) != (axis == 0));
    }

    // The lowest node whose candidates and lists wait for a rebuild after a deferred placement.
    OptLayout* pendingAbove = nullptr;
    const IsoDimMember* copy = nextCopy();
    if (copy != nullptr)
    {
        r.SetChosenRotation(copy->rotation);
        r.SetExactFit(1);
        OptLayout* receiver = Place(node, copy->part, r);
        int previousRotation = copy->rotation;
        int copyNumber = 1;
        while (receiver != nullptr && (copy = nextCopy()) != nullptr)
        {
            ++copyNumber;
            int side = 0;
            if (constrained)
                side = copyNumber == 2   ? (fixedDirection == 1 ? 1 : 0)
                       : copyNumber == 3 ? (axis == 0 ? 1 : 0)
                                         : axis;
            else
                side = copyNumber == 2 ? (axis == 0 ? 1 : 0) : axis;
            CFreeRectangle* target = nullptr;
            for (CFreeRectangle* rect : receiver->m_ownFreeRects)
            {
                if (rect->GetOwner() == receiver && rect->GetMode() == groupMode &&
                    rect->GetExistingRotation() == previousRotation && rect->GetSide() == side)
                {
                    target = rect;
                    break;
                }
            }
            if (target == nullptr)
                break;
            target->SetChosenRotation(copy->rotation);
            target->SetExactFit(1);
            target->SetFollowsGroup(1);
            // Each copy goes into a region of the node the one before went into, and the loop
            // reads only the candidates of that region: the nodes above are rebuilt once, after
            // the last copy, as the last of the rebuilds after each copy would leave them.
            OptLayout* placedInto = receiver;
            bool deferred = false;
            receiver = PlaceIn(receiver, copy->part, *target, true, deferred);
            // A copy that did not go in changed nothing; one placed the ordinary way rebuilt
            // everything above it.
            if (deferred)
                pendingAbove = placedInto->m_parent;
            else if (receiver != nullptr)
                pendingAbove = nullptr;
            previousRotation = copy->rotation;
        }
    }
    if (pendingAbove != nullptr)
        pendingAbove->RefreshFreeRectsUpward(false);
    ResetSheetGroupInfo(root);
}

void OptLayout::Reseat(OptTopLevelLayout* root, OptLayout* content, int dir)
{
    if (root == nullptr)
    {
        delete content;
        return;
    }
    if (content == nullptr)
        return;
    root->NoteTreeChange();
    // A child of the root itself must survive the clearing of the root.
    for (OptLayout** child : {&root->m_content, &root->m_sideRegion, &root->m_lowerRegion})
    {
        if (*child == content)
            *child = nullptr;
    }
    const CuttingRules& rules = root->GetRules();
    if (rules.IsFirstCutSpecified())
        dir = rules.IsFirstCutSpecifiedWithGrain() ? 1 : 2;

    root->ClearFreeRects();
    root->DeleteChildren();
    root->m_content = content;
    content->SetParent(root);
    content->ShiftBy(root->m_x - content->m_x, root->m_y - content->m_y);
    content->m_cutState.topLevel = false;
    root->m_cutState.direction = dir;
    root->m_cutState.stripDirection = dir;

    const int kerf = Counts(rules.GetKerf());
    const int minimum = 2 * Counts(rules.GetPartPadding()) + Eps;
    if (dir == 1)
    {
        const int remaining = Counts(root->m_width) - Counts(content->m_width) - kerf;
        if (remaining > minimum)
            root->m_lowerRegion = new OptLayout(root->m_x, root->m_y + Counts(content->m_width) + kerf,
                                                OptDim::FromInternalRep(remaining), root->m_length, root,
                                                root->m_cutState.DeriveChild(CutState::LowerRegionChild));
    }
    else
    {
        const int remaining = Counts(root->m_length) - Counts(content->m_length) - kerf;
        if (remaining > minimum)
            root->m_sideRegion = new OptLayout(root->m_x + Counts(content->m_length) + kerf, root->m_y,
                                               root->m_width, OptDim::FromInternalRep(remaining), root,
                                               root->m_cutState.DeriveChild(CutState::SideRegionChild));
    }
    root->RederiveChildStates();
    root->CollectFreeRects(true);
    ResetSheetGroupInfo(root);
    root->RebuildLists();
}

} // namespace optimization
