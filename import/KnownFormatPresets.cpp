/*
 * Builds the fixed parts formats, one function for each export kind. Preset fills in the options
 * they share, and each builder then maps target fields either to a source column or to a default
 * text. BuildKnownFormats gathers the results for the import service, which later copies the
 * mappings onto real target fields.
 */
#include "import/KnownFormatPresets.h"

#include "import/PartsTargetFields.h"

namespace
{
// Source columns by their spreadsheet letters.
constexpr unsigned A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7, I = 8, J = 9, K = 10, L = 11,
                   M = 12, N = 13, O = 14, P = 15, Q = 16;

// Columns count from 0, so Column(C) reads the third value of a line.
KnownFormat::Mapping Column(unsigned column)
{
    return KnownFormat::Mapping{column, false, CString()};
}

// The column is 0 here as it is for Column(A); useDefault is what tells the two apart.
KnownFormat::Mapping Default(const CString& text = CString())
{
    return KnownFormat::Mapping{0, true, text};
}

KnownFormat Preset(const CString& extension, const CString& description, const CString& name)
{
    KnownFormat format;
    format.extension = extension;
    format.description = description;
    format.options.delimiter = L",";
    format.options.headerRow = true;
    format.options.stripAfterAt = true;
    format.options.name = name;
    format.options.path = name;
    return format;
}

// Must run after the mappings are assigned, because that assignment replaces the whole map and
// would drop these four entries.
void DefaultEdges(KnownFormat& format)
{
    using namespace PartsTargetField;
    for (int id : {BandingFront, BandingLeft, BandingBack, BandingRight})
        format.mappings[id] = Default();
}
} // namespace

namespace KnownFormatPresets
{
KnownFormat BuildCarcasso()
{
    using namespace PartsTargetField;
    KnownFormat format = Preset(L"cwx", L"Carcasso Export", L"Carcasso Known Format");
    // Reads 17 columns, A to Q, without a gap; N to Q go to four custom fields with consecutive
    // ids from FirstCustom.
    format.mappings = {
        {PartId, Column(A)},          {SubAssembly, Column(B)},    {Description, Column(C)},
        {Copies, Column(D)},          {Thickness, Column(E)},      {Width, Column(F)},
        {Length, Column(G)},          {MaterialKind, Column(H)},   {MaterialName, Column(I)},
        {CanRotate, Column(J)},       {Banding, Column(K)},        {Info, Column(L)},
        {Notes, Column(M)},           {FirstCustom, Column(N)},    {FirstCustom + 1, Column(O)},
        {FirstCustom + 2, Column(P)}, {FirstCustom + 3, Column(Q)}};
    DefaultEdges(format);
    return format;
}

KnownFormat BuildDraftwood()
{
    using namespace PartsTargetField;
    KnownFormat format = Preset(L"sl3x", L"Draftwood Export", L"Draftwood Known Format");
    // Reads only the six columns A to F. Copies defaults to "1" because no column gives a count;
    // the other defaults are blank texts.
    format.mappings = {{PartId, Default()},     {SubAssembly, Default()},  {Description, Column(A)},
                       {Copies, Default(L"1")}, {Thickness, Column(B)},    {Width, Column(C)},
                       {Length, Column(D)},     {MaterialKind, Column(E)}, {MaterialName, Column(F)},
                       {CanRotate, Default()},  {Banding, Default()},      {Info, Default()},
                       {Notes, Default()}};
    DefaultEdges(format);
    return format;
}

KnownFormat BuildBoxwright()
{
    using namespace PartsTargetField;
    KnownFormat format = Preset(L"cspkr", L"Boxwright Export", L"Boxwright Known Format");
    format.advanced.addBackBandingThickness = true;
    format.advanced.dxfAllowed = true;
    // Columns L to N are not read: the mapping jumps from K to O for the DXF file name. Mapping
    // that field also makes BuildFormatFromKnownFormat enable it.
    format.mappings = {{PartId, Column(A)},    {SubAssembly, Column(B)},  {Description, Column(C)},
                       {Copies, Column(D)},    {Thickness, Column(E)},    {Width, Column(F)},
                       {Length, Column(G)},    {MaterialKind, Column(H)}, {MaterialName, Column(I)},
                       {CanRotate, Column(J)}, {Banding, Column(K)},      {Info, Default()},
                       {Notes, Default()},     {DxfFilename, Column(O)}};
    DefaultEdges(format);
    return format;
}
} // namespace KnownFormatPresets

std::vector<KnownFormat> BuildKnownFormats()
{
    // The three extensions differ, so a lookup by extension can reach each preset. One that
    // repeated an extension would be hidden by the earlier entry.
    return {KnownFormatPresets::BuildCarcasso(), KnownFormatPresets::BuildDraftwood(),
            KnownFormatPresets::BuildBoxwright()};
}
