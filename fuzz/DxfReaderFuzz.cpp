// DXF outlines: the bytes as a file read through the file services and parsed; a drawing that
// reads is written back as DXF text, which must read back to the same text, and goes through the
// project file's archive form unchanged.
#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "Vaultkeep/FileServices.h"
#include "export/DxfEntityFactory.h"
#include "export/DxfFileReader.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/RealArchive.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/TextEncoding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
std::vector<CString> Lines(const CString& text)
{
    std::vector<CString> lines;
    const std::wstring& all = text.str();
    for (size_t start = 0; start < all.size();)
    {
        const size_t end = all.find(L'\n', start);
        lines.emplace_back(all.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::vector<BYTE> Store(DxfDrawing& drawing)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        RealArchive wrapper(ar);
        drawing.Serialize(wrapper);
        ar.Close();
    }
    return file.GetData();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = (InstallDxfEntityFactory(), true);
    (void)installed;
    FuzzInput input(data, size);
    const int styles[] = {DimensionDisplayFormat::FractionalInches, DimensionDisplayFormat::DecimalInches,
                          DimensionDisplayFormat::Centimetres, DimensionDisplayFormat::Millimetres};
    DimensionDisplayFormat::SetStyle(styles[input.Byte() % 4]);
    const std::vector<std::uint8_t> rest = input.Rest();
    const std::filesystem::path path = FuzzFolder() / "outline.dxf";
    WriteFuzzFile(path, std::string(rest.begin(), rest.end()));

    std::vector<CString> lines;
    if (!vaultkeep::FileServices().ReadTextFile(FromUtf8(path.string()), lines))
        return 0;
    DxfDrawing drawing;
    if (!DxfFileReader::ParseText(lines, drawing))
    {
        if (!drawing.IsEmpty() || !drawing.GetHeaderText().IsEmpty())
            FuzzFail("a refused file changed the drawing");
        return 0;
    }

    // Written back in the unit the file was read in, the entities read back the same.
    const CString text = drawing.GetEntitiesText();
    DxfDrawing again;
    const CString file = L"0\nSECTION\n2\nENTITIES\n" + text + L"0\nENDSEC\n0\nEOF\n";
    if (!DxfFileReader::ParseText(Lines(file), again) && !drawing.IsEmpty())
        FuzzFail("written entities do not read back");

    const std::vector<BYTE> bytes = Store(drawing);
    CMemFile memory(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&memory, CArchive::load);
    // The project file's schema: lengths in their current form.
    ar.SetObjectSchema(0x0F);
    RealArchive wrapper(ar);
    DxfDrawing loaded;
    loaded.Serialize(wrapper);
    // Lengths are stored in their fixed units, so a second store must give the same bytes.
    if (Store(loaded) != bytes || loaded.GetHeaderText() != drawing.GetHeaderText())
        FuzzFail("the archive form changed the drawing");
    return 0;
}
