#include "project/CSubAssembly.h"

std::shared_ptr<CSubAssembly> GetNoSubAssembly()
{
    static const std::shared_ptr<CSubAssembly> none = std::make_shared<CSubAssembly>();
    return none;
}

std::shared_ptr<CSubAssembly> FindSubAssemblyByName(const SubAssemblyList& list, const CString& name)
{
    for (const auto& subAssembly : list)
        if (subAssembly && subAssembly->GetName().CompareNoCase(name) == 0)
            return subAssembly;
    return nullptr;
}
