#pragma once

namespace optimization
{

class OptLayout;
class PartProxy;

// Whether a cut-reversal trial on node can get past its second part. The trial empties node,
// puts first into it with the node's cut reversed and searches the whole sheet for second; a
// candidate's extents follow from the tree alone, so they are worked out here without the copy
// of the sheet the trial would make. False only when no candidate of that copy could hold
// second: the trial would then fail at second for certain. Meant for a node below the root. With
// skipDirectionChanges the candidates that change the cut direction count for nothing, as the
// trial's search passes them by then.
bool SecondPartCouldFit(const OptLayout& node, const PartProxy* first, const PartProxy* second,
                        bool skipDirectionChanges = false);

} // namespace optimization
