/*
 * Looks a text up among the resource provider's proposal texts, falling back to the general ones
 * when there is no provider.
 */
#include "document/ProposalTextIds.h"

#include "foundation/ResourceBase.h"
#include "foundation/ResourceText.h"

CString ProposalOrPlainText(int id, bool proposalLanguage)
{
    ResourceBase* provider = GetResourceProvider();
    if (proposalLanguage && provider)
        return provider->GetProposalText(id);
    return GetResourceText(id);
}
