// The archive reader into every persisted class. The first byte picks the reader: 0 reads the
// rest as an object stream as files hold it, where each object's stored class name picks the
// class that reads its body; 1 to 3 read it as the stock-row list of sheet goods, dimensioned
// lumber or rough lumber, as older material bodies hold them.
#include "FuzzInput.h"

#include "materials/SizeCostFactories.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CObList.h"

// Only a build with the leak check has objects to hide from it, and only there is its interface.
#if defined(__SANITIZE_ADDRESS__)
#define PK_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PK_LEAK_CHECK 1
#endif
#endif
#ifdef PK_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace
{
constexpr int MaxObjects = 64;

// Lists in lists too, each once however often it is referred to.
void IgnoreElements(CObject* object, std::set<CObject*>& seen)
{
    auto* list = dynamic_cast<CObList*>(object);
    if (!list || !seen.insert(object).second)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        if (CObject* element = list->GetNext(pos))
        {
#ifdef PK_LEAK_CHECK
            __lsan_ignore_object(element);
#endif
            IgnoreElements(element, seen);
        }
}

void ReadObjects(CArchive& ar)
{
    std::vector<std::unique_ptr<CObject>> owned;
    // The stream's end ends the loop with the end-of-file error.
    for (int i = 0; i < MaxObjects; ++i)
    {
        CObject* object = ar.ReadObject(nullptr);
        // An object read for the first time is ours; a back-reference is one we hold.
        if (!object || ar.WasLastObjectReference())
            continue;
        owned.emplace_back(object);
        // A list does not own its elements, and from here it cannot be told which of them it
        // made and which it refers back to (perhaps inside another object): they stay, unseen by
        // the leak check. The program reads lists only through readers that own what they read.
        std::set<CObject*> seen;
        IgnoreElements(object, seen);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const int reader = input.Byte() % 4;
    std::vector<std::uint8_t> bytes = input.Rest();
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(L"/fuzz/objects.pkm");
    CArchive ar(&file, CArchive::load);
    try
    {
        std::vector<std::shared_ptr<ISGSC>> sheets;
        std::vector<std::shared_ptr<IDLSC>> boards;
        std::vector<std::shared_ptr<IRLSC>> rough;
        switch (reader)
        {
        case 0:
            ReadObjects(ar);
            break;
        case 1:
            ReadSGSCList(ar, sheets);
            break;
        case 2:
            ReadDLSCList(ar, boards);
            break;
        default:
            ReadRLSCList(ar, rough);
            break;
        }
    }
    catch (const CException&)
    {
        // The specified failure of a damaged file.
    }
    return 0;
}
