// Makes the default raw-materials database from its readable list:
//   pk_make_default_materials <list> <database file>
#include "foundation/CMoney.h"
#include "foundation/TrimmedSize.h"
#include "materials/BandingInfo.h"
#include "materials/CDimLumber.h"
#include "materials/CDimLumberPS.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/MaterialsFileNames.h"
#include "materials/NMCategory.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"
#include "materials/SimpleBanding.h"
#include "platform/core/TextEncoding.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// List lines give nominal sizes as a count of quarter inches; NominalSize converts them with this.
constexpr double kInchesPerQuarter = 0.25;

// Cuts a line at each '|' and trims the blanks around the fields, so "sheet | Birch ply" gives
// "sheet" and "Birch ply". A field of spaces becomes an empty string and still counts towards the
// number of fields, but a final '|' adds no empty field after it.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '|'))
    {
        const auto first = field.find_first_not_of(" \t");
        // A list with Windows line ends leaves a carriage return on the last field, so the end is
        // trimmed of that too.
        const auto last = field.find_last_not_of(" \t\r");
        fields.push_back(first == std::string::npos ? std::string() : field.substr(first, last - first + 1));
    }
    return fields;
}

double Number(const std::string& text)
{
    size_t used = 0;
    const double value = std::stod(text, &used);
    // stod stops at the first character it cannot use. "3/4" would pass as 3 with one of three
    // characters used, so an incomplete read is refused. Empty text already throws inside stod.
    if (used != text.size())
        throw std::invalid_argument("not a number: " + text);
    return value;
}

CDimension Inches(const std::string& text)
{
    return CDimension::FromInches(Number(text));
}

CString Text(const std::string& text)
{
    return FromUtf8(text);
}

// Turns split list lines into vendors, materials and stock rows. The order of lines matters: a
// vendor line applies to the lines after it until the next one, except labor lines, which take no
// vendor. The database is held by reference and must outlive the builder.
class Builder
{
public:
    explicit Builder(CMaterials& database) : m_database(database) {}

    // The field counts include the kind itself, so a sheet line has six: kind, name, thickness,
    // two trimmed dimensions and unit cost. The exact counts let the Add methods index their
    // fields without checking. At least one field must be present, which main ensures by skipping
    // blank lines.
    void Add(const std::vector<std::string>& f)
    {
        const std::string& kind = f[0];
        if (kind == "vendor" && f.size() == 2)
            SetVendor(f[1]);
        else if (kind == "sheet" && f.size() == 6)
            AddSheet(f);
        else if (kind == "lumber" && f.size() == 7)
            AddLumber(f);
        else if (kind == "rough" && f.size() == 4)
            AddRough(f);
        else if (kind == "banding" && f.size() == 5)
            AddBanding(f);
        else if (kind == "other" && f.size() == 5)
            AddOther(f);
        else if (kind == "labor" && f.size() == 3)
            AddLabor(f);
        else
            throw std::invalid_argument("unknown line kind or wrong number of fields: " + kind);
    }

private:
    // A new shop's starter stock is bought, not on hand: none in inventory, more may be bought,
    // so that the bill of materials says what to buy. (A row the user adds is unlimited.)
    template <class Row>
    static void BoughtNotOnHand(Row& row)
    {
        row.SetInventory(0);
        row.SetCanBuyMore(true);
    }

    // Reuses a vendor already in the database, so the list can return to an earlier name without
    // adding it twice.
    void SetVendor(const std::string& name)
    {
        m_vendor = m_database.FindVendor(Text(name));
        if (!m_vendor)
        {
            m_vendor = std::make_shared<CVendor>(Text(name));
            m_database.AddVendor(m_vendor);
        }
    }

    std::shared_ptr<CVendor> Vendor()
    {
        // Lines before the first vendor line use the first vendor of the database, whose vendor
        // list must not be empty then. The choice is remembered for the lines that follow.
        if (!m_vendor)
            m_vendor = m_database.GetVendorList().front();
        return m_vendor;
    }

    // Finds the material by its exact name or appends a new one. Three sheet lines with one name
    // thus give one sheet with three stock rows, in list order.
    template <class T>
    std::shared_ptr<T> Material(std::vector<std::shared_ptr<T>>& list, const std::string& name)
    {
        for (const auto& material : list)
            if (material->GetName() == Text(name))
                return material;
        auto material = std::make_shared<T>(Text(name));
        list.push_back(material);
        return material;
    }

    // The actual thickness is one quarter less than the nominal count: 4 quarters give (4 - 1) *
    // 0.25 = 0.75 inch, and 8 give 1.75. A count with no matching size in the database stops the
    // run.
    std::shared_ptr<CNominalSize> NominalSize(const std::string& quarters)
    {
        const double actual = (Number(quarters) - 1) * kInchesPerQuarter;
        auto size = m_database.FindNominalSize(CDimension::FromInches(actual));
        if (!size)
            throw std::invalid_argument("no nominal size of " + quarters + " quarters");
        return size;
    }

    // A bad number throws after Material may have listed the sheet, but the row is attached only
    // once filled, and main stores nothing after an error.
    void AddSheet(const std::vector<std::string>& f)
    {
        auto sheet = Material(m_database.GetSheetGoodList(), f[1]);
        auto row = std::make_shared<SheetGoodSizeCost>();
        row->SetThickness(Inches(f[2]));
        row->SetTrimmedSize(TrimmedSize(Inches(f[3]), Inches(f[4]), CDimension(), CDimension()));
        row->SetUnitCost(CMoney(Number(f[5])));
        row->SetVendor(Vendor());
        BoughtNotOnHand(*row);
        sheet->GetStockRows().push_back(row);
    }

    // Fields after the name are the nominal size in quarters, the nominal width, two trimmed
    // dimensions and the price. Lengths are in inches.
    void AddLumber(const std::vector<std::string>& f)
    {
        auto lumber = Material(m_database.GetDimLumberList(), f[1]);
        auto row = std::make_shared<DimLumberSizeCost>();
        row->SetNominalSize(NominalSize(f[2]));
        row->SetNominalWidth(Inches(f[3]));
        row->SetTrimmedSize(TrimmedSize(Inches(f[4]), Inches(f[5]), CDimension(), CDimension()));
        row->SetUnitCost(CMoney(Number(f[6])));
        // The list gives the price of a whole board; a row prices by the board foot unless told.
        row->SetPricingScheme(new CDLPSBoard);
        row->SetVendor(Vendor());
        BoughtNotOnHand(*row);
        lumber->GetStockRows().push_back(row);
    }

    // A rough-lumber line carries no width or length, just the quarters and the unit cost.
    void AddRough(const std::vector<std::string>& f)
    {
        auto lumber = Material(m_database.GetRoughLumberList(), f[1]);
        auto row = std::make_shared<RoughLumberSizeCost>();
        row->SetNominalSize(NominalSize(f[2]));
        row->SetUnitCost(CMoney(Number(f[3])));
        row->SetVendor(Vendor());
        BoughtNotOnHand(*row);
        lumber->GetStockRows().push_back(row);
    }

    void AddBanding(const std::vector<std::string>& f)
    {
        auto banding = std::make_shared<SimpleBanding>(Text(f[1]));
        // The info and the stock data are changed as local copies, so each has to be set back on
        // the banding to take effect.
        BandingInfo info = banding->GetBandingInfo();
        info.SetHeight(Inches(f[2]));
        info.SetThickness(Inches(f[3]));
        banding->SetBandingInfo(info);
        BandingStockData stock = banding->GetStockData();
        stock.SetUnitCost(CMoney(Number(f[4])));
        stock.SetVendor(Vendor());
        banding->SetStockData(stock);
        m_database.AddBanding(banding);
    }

    // The category is looked up by name and made on first mention, so items naming the same one
    // share it.
    void AddOther(const std::vector<std::string>& f)
    {
        auto item = std::make_shared<CNonMilledMaterial>(Text(f[1]));
        auto category = m_database.FindCategory(Text(f[2]));
        if (!category)
        {
            category = std::make_shared<NMCategory>();
            category->SetName(Text(f[2]));
            // Stepping back from the end needs a list that is not empty; main calls
            // EnsureUnspecifiedCategory before it reads the first line.
            auto& categories = m_database.GetCategoryList();
            // The unspecified category stays last.
            categories.insert(categories.end() - 1, category);
        }
        item->SetCategory(category);
        item->SetUnits(m_database.TranslateUnitName(Text(f[3])));
        item->SetUnitCost(CMoney(Number(f[4])));
        item->SetVendor(Vendor());
        m_database.AddNonMilledMaterial(item);
    }

    void AddLabor(const std::vector<std::string>& f)
    {
        auto labor = std::make_shared<CLaborMaterial>(Text(f[1]));
        labor->SetUnitCost(CMoney(Number(f[2])));
        m_database.GetLaborList().push_back(labor);
    }

    CMaterials& m_database;
    std::shared_ptr<CVendor> m_vendor;
};
} // namespace

// Returns 0 when the file was made, 1 when reading or storing failed and 2 for a wrong number of
// arguments.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: pk_make_default_materials <list> <database file>\n";
        return 2;
    }
    const std::filesystem::path output = argv[2];
    auto* database = new CMaterials(false);
    SetMaterialsDatabase(database);
    int result = 0;
    try
    {
        // This groundwork precedes the list because NominalSize throws for a size it cannot find
        // and AddOther inserts before an existing category.
        database->ResetUnitNames();
        database->CreateDefaultNominalSizes();
        database->EnsureUnspecifiedCategory();
        std::ifstream list(argv[1]);
        if (!list)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        Builder builder(*database);
        std::string line;
        // Skipped lines are counted too, so the number in an error message matches the one an
        // editor shows.
        for (int number = 1; std::getline(list, line); ++number)
        {
            const auto first = line.find_first_not_of(" \t\r");
            if (first == std::string::npos || line[first] == '#')
                continue;
            try
            {
                builder.Add(SplitFields(line));
            }
            catch (const std::exception& e)
            {
                // The first bad line ends the run, with its place put before the reason, as in
                // "list.txt:12: not a number: 3/4".
                throw std::runtime_error(std::string(argv[1]) + ":" + std::to_string(number) + ": " +
                                         e.what());
            }
        }
        // The builder appends in list order, so sorting waits until the last line is in.
        database->SortLists();
        database->RefreshChoices();
        // The file is made as a database file in a folder of its own beside the output, so
        // that no stray database file is ever left in the program's folder.
        const std::filesystem::path folder = output.parent_path() / ".default-materials";
        // Clears what an interrupted earlier run may have left in the folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        database->SetFolder(FromUtf8(folder.string() + "/"));
        database->SetDirty(true);
        if (!database->Store())
            throw std::runtime_error("cannot write into " + folder.string());
        // The output is first touched here, after a successful store, so an earlier failure leaves
        // an existing file as it was. The folder lies beside the output because a rename cannot be
        // relied on across file systems.
        std::filesystem::rename(folder / ToUtf8(CString(MaterialsFile::Database)), output);
        std::filesystem::remove_all(folder);
    }
    catch (const std::exception& e)
    {
        std::cerr << "pk_make_default_materials: " << e.what() << "\n";
        result = 1;
    }
    SetMaterialsDatabase(nullptr);
    return result;
}
