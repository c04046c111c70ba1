/*
 * Turns the CSV files of a benchmark instance into checked structures. ReadTable makes a Table of
 * lower-case column names and trimmed fields, keeping line numbers for messages; the parsers then
 * look columns up by name and check the values they use. A failure travels up as false with a
 * message in error. InstanceReader::Read runs the item, bin and parameter parsers in that order
 * and hands the instance over only after all three and a final trim check succeed. BestKnownTable
 * shares the table reader but takes its columns by position and fills two lookup maps.
 */
#include "tests/common/InstanceReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <limits>
#include <sstream>
#include <system_error>

namespace enginetest
{

namespace
{

// Instance files are a few kilobytes; anything far larger is not an instance.
constexpr std::uintmax_t MaxFileBytes = 64u * 1024u * 1024u;

// Outer blanks go first, then one pair of quotes, so blanks inside the quotes survive.
std::string Trim(std::string text)
{
    // std::isspace is undefined for negative values, so bytes above 127 must arrive as unsigned
    // char.
    const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && isBlank(static_cast<unsigned char>(text.back())))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isBlank(static_cast<unsigned char>(text[start])))
        ++start;
    text.erase(0, start);
    // Without the size test a lone quote would count as both ends and vanish.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Cuts at every comma before Trim looks at quotes, so a quoted field cannot hold a comma.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ','))
        fields.push_back(Trim(field));
    // std::getline delivers nothing after a final comma: "a,b," would give two fields, and this
    // adds the empty third.
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

// An empty line counts as blank too, and so does the lone carriage return that a Windows line end
// leaves behind. A line of commas does not.
bool IsBlankLine(const std::string& line)
{
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A CSV table read whole: the header's column names (lower case) and the data rows.
struct Table
{
    std::vector<std::string> columns;
    std::vector<std::pair<int, std::vector<std::string>>> rows; // line number, fields

    // Returns -1 for an absent name, which Field accepts, and the first match when a header
    // repeats a name. The name must be given in lower case, as ReadTable stores the header.
    int Column(const std::string& name) const
    {
        const auto it = std::find(columns.begin(), columns.end(), name);
        return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
    }
};

// The first line that is not blank becomes the header and the later ones become rows. Rows are
// appended, so the caller passes an empty table.
bool ReadTable(std::istream& in, Table& table, std::string& error)
{
    std::string line;
    int lineNumber = 0;
    bool haveHeader = false;
    while (std::getline(in, line))
    {
        // Counted before blank lines are skipped, so that messages give the line as an editor
        // shows it.
        ++lineNumber;
        // A zero byte shows up in binary files and in UTF-16 text, neither of which this reader
        // can split.
        if (line.find('\0') != std::string::npos)
        {
            error = "line " + std::to_string(lineNumber) + ": not a text file";
            return false;
        }
        // Spreadsheet programs often start a CSV file with a byte-order mark.
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        if (IsBlankLine(line))
            continue;
        std::vector<std::string> fields = SplitFields(line);
        if (!haveHeader)
        {
            for (std::string& field : fields)
                field = Lower(field);
            table.columns = std::move(fields);
            haveHeader = true;
            continue;
        }
        // A short row is fine because Field reads the missing end as empty, but an extra value
        // would belong to no column. Under ID,WIDTH,HEIGHT the row "1,20,30,4" has four fields for
        // three names and is refused.
        if (fields.size() > table.columns.size())
        {
            error = "line " + std::to_string(lineNumber) + ": more fields than the header names";
            return false;
        }
        table.rows.emplace_back(lineNumber, std::move(fields));
    }
    // The loop ends in the same way at the end of the file and on a failed read; only bad() tells
    // them apart, and a half-read table must not pass.
    if (in.bad())
    {
        error = "read error";
        return false;
    }
    if (!haveHeader)
    {
        error = "empty file (no header row)";
        return false;
    }
    return true;
}

std::string At(int lineNumber, const std::string& column)
{
    return "line " + std::to_string(lineNumber) + ", column " + column + ": ";
}

// Takes the whole text or fails: "12in" stops at the "i", so end differs from last. from_chars
// ignores the locale and accepts "inf" and "nan", which isfinite then refuses. value may have
// changed even when the result is false.
bool ParseDouble(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign but no plus sign.
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && std::isfinite(value);
}

// The unsigned target makes from_chars refuse a sign, and a number above 4294967295 comes back as
// out of range. "2.5" stops at the point and fails the end test; 0 is accepted.
bool ParseCount(const std::string& text, std::uint32_t& value)
{
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The field of a required or optional column; a missing field in a short row reads as empty.
std::string Field(const std::vector<std::string>& fields, int column)
{
    // A column of -1, as Column returns for a name the header lacks, also reads as empty, so
    // optional columns need no test of their own.
    return column >= 0 && static_cast<std::size_t>(column) < fields.size()
               ? fields[static_cast<std::size_t>(column)]
               : std::string();
}

// Accepts lengths above 0 up to and including MaxInches; 0 fails and 12000 passes. The message
// spells the limit out, so it has to change together with MaxInches.
bool ReadLength(const std::vector<std::string>& fields, int column, int lineNumber, const std::string& name,
                double& value, std::string& error)
{
    const std::string text = Field(fields, column);
    if (!ParseDouble(text, value))
    {
        error = At(lineNumber, name) + "not a number: \"" + text + "\"";
        return false;
    }
    if (value <= 0.0 || value > InstanceReader::MaxInches)
    {
        error = At(lineNumber, name) + "must be above 0 and at most 12000 inches, is " + text;
        return false;
    }
    return true;
}

// Names are given in lower case to match the stored header. Once this succeeds, Column cannot
// return -1 for them.
bool RequireColumns(const Table& table, std::initializer_list<const char*> names, std::string& error)
{
    for (const char* name : names)
        if (table.Column(name) < 0)
        {
            error = std::string("missing column ") + name;
            return false;
        }
    return true;
}

// Loads the file into memory after checking its size, so an oversized one is refused before it is
// read. The messages already carry the file name, and callers pass them on unchanged.
bool ReadFile(const std::filesystem::path& path, std::ostringstream& text, std::string& error)
{
    // With an error code a missing file becomes a message instead of an exception.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
    {
        error = path.filename().string() + ": cannot be read";
        return false;
    }
    if (size > MaxFileBytes)
    {
        error = path.filename().string() + ": too large for an instance file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = path.filename().string() + ": cannot be opened";
        return false;
    }
    // An empty file sets the fail bit on text, but the callers only take text.str(), so ReadTable
    // gets to report the missing header.
    text << in.rdbuf();
    return true;
}

// The ID, WIDTH and HEIGHT columns that items and bins share.
struct SizeColumns
{
    // Looks the columns up once per table rather than once per row. Build it after RequireColumns
    // has succeeded.
    explicit SizeColumns(const Table& table)
        : id(table.Column("id")), width(table.Column("width")), height(table.Column("height"))
    {
    }

    // A template because InstanceItem and InstanceBin share field names but no base type. The id
    // is taken as it stands, so empty and repeated ones pass; the height is read only when the
    // width was good.
    template <class Row>
    bool Read(const std::vector<std::string>& fields, int lineNumber, Row& row, std::string& error) const
    {
        row.id = Field(fields, id);
        return ReadLength(fields, width, lineNumber, "WIDTH", row.width, error) &&
               ReadLength(fields, height, lineNumber, "HEIGHT", row.height, error);
    }

    int id;
    int width;
    int height;
};

} // namespace

// On failure items may hold the rows before the bad one, so callers must drop it when the result
// is false, as Read does.
bool InstanceReader::ParseItems(std::istream& in, std::vector<InstanceItem>& items, std::string& error)
{
    Table table;
    if (!ReadTable(in, table, error) || !RequireColumns(table, {"id", "width", "height"}, error))
        return false;
    const SizeColumns size(table);
    const int copies = table.Column("copies");
    const int oriented = table.Column("oriented");
    // 64 bits keep the sum from wrapping: it is at most 100000 before a row adds at most
    // 4294967295.
    std::uint64_t total = 0;
    items.clear();
    for (const auto& [lineNumber, fields] : table.rows)
    {
        InstanceItem item;
        if (!size.Read(fields, lineNumber, item, error))
            return false;
        // Without the column, or with an empty field, the item keeps its default of one copy.
        const std::string copiesText = Field(fields, copies);
        if (copies >= 0 && !copiesText.empty() && !ParseCount(copiesText, item.copies))
        {
            error = At(lineNumber, "COPIES") + "not a whole number of copies: \"" + copiesText + "\"";
            return false;
        }
        total += item.copies;
        if (total > MaxTotalCopies)
        {
            error =
                At(lineNumber, "COPIES") + "more than " + std::to_string(MaxTotalCopies) + " copies in all";
            return false;
        }
        // With the column present an empty field sets oriented to false; without the column it
        // stays unset, so the two cases can be told apart.
        if (oriented >= 0)
        {
            const std::string text = Field(fields, oriented);
            if (text != "0" && text != "1" && !text.empty())
            {
                error = At(lineNumber, "ORIENTED") + "must be 0 or 1, is \"" + text + "\"";
                return false;
            }
            item.oriented = text == "1";
        }
        items.push_back(std::move(item));
    }
    if (items.empty())
    {
        error = "no items";
        return false;
    }
    return true;
}

// Works like ParseItems, but an empty or absent COPIES leaves the count unset, which means
// unlimited, and there is no limit on the total. On failure bins may be partly filled.
bool InstanceReader::ParseBins(std::istream& in, std::vector<InstanceBin>& bins, std::string& error)
{
    Table table;
    if (!ReadTable(in, table, error) || !RequireColumns(table, {"id", "width", "height"}, error))
        return false;
    const SizeColumns size(table);
    const int copies = table.Column("copies");
    const int cost = table.Column("cost");
    bins.clear();
    for (const auto& [lineNumber, fields] : table.rows)
    {
        InstanceBin bin;
        if (!size.Read(fields, lineNumber, bin, error))
            return false;
        const std::string copiesText = Field(fields, copies);
        if (!copiesText.empty())
        {
            std::uint32_t count = 0;
            if (!ParseCount(copiesText, count))
            {
                error = At(lineNumber, "COPIES") + "not a whole number of pieces: \"" + copiesText + "\"";
                return false;
            }
            bin.copies = count;
        }
        const std::string costText = Field(fields, cost);
        if (!costText.empty())
        {
            double value = 0.0;
            // Unlike a length, a price may be 0, and it has no upper limit beyond being finite.
            if (!ParseDouble(costText, value) || value < 0.0)
            {
                error = At(lineNumber, "COST") + "not a price: \"" + costText + "\"";
                return false;
            }
            bin.cost = value;
        }
        bins.push_back(std::move(bin));
    }
    if (bins.empty())
    {
        error = "no bins";
        return false;
    }
    return true;
}

// Applies the rows in file order, so the last of repeated names wins and unnamed parameters keep
// their defaults. A file with only a header is valid.
bool InstanceReader::ParseParameters(std::istream& in, InstanceParameters& parameters, std::string& error)
{
    Table table;
    if (!ReadTable(in, table, error) || !RequireColumns(table, {"name", "value"}, error))
        return false;
    const int nameColumn = table.Column("name");
    const int valueColumn = table.Column("value");
    for (const auto& [lineNumber, fields] : table.rows)
    {
        const std::string name = Lower(Field(fields, nameColumn));
        const std::string value = Field(fields, valueColumn);
        // Zero is allowed here, unlike in ReadLength, because a kerf, trim or padding may be
        // absent.
        const auto readLength = [&](double& target) {
            if (!ParseDouble(value, target) || target < 0.0 || target > MaxInches)
            {
                error = "line " + std::to_string(lineNumber) + ": " + name +
                        " must be a length of 0 or more, is \"" + value + "\"";
                return false;
            }
            return true;
        };
        // Stores the position of the matching word, so the order of each list must follow the
        // numbers in InstanceParameters: "Cross" for first_cut matches the third word and stores
        // 2.
        const auto readChoice = [&](int& target, std::initializer_list<const char*> choices) {
            int index = 0;
            for (const char* choice : choices)
            {
                if (Lower(value) == choice)
                {
                    target = index;
                    return true;
                }
                ++index;
            }
            error = "line " + std::to_string(lineNumber) + ": unknown " + name + " \"" + value + "\"";
            return false;
        };
        // Stays true when no branch knows the name, so such a row is skipped without an error.
        bool ok = true;
        if (name == "kerf")
            ok = readLength(parameters.kerf);
        else if (name == "trim")
            ok = readLength(parameters.trim);
        else if (name == "padding")
            ok = readLength(parameters.padding);
        else if (name == "first_cut")
            ok = readChoice(parameters.firstCut, {"any", "rip", "cross"});
        else if (name == "objective")
            ok = readChoice(parameters.objective, {"waste", "cost", "prorated"});
        if (!ok)
            return false;
    }
    return true;
}

// Looks only for the items file; a missing bins file comes to light in Read. A folder that cannot
// be opened gives an empty list.
std::vector<std::string> InstanceReader::ListInstances(const std::filesystem::path& folder)
{
    static const std::string suffix = "_items.csv";
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string file = it->path().filename().string();
        // The size must exceed the suffix, or a file called just "_items.csv" would give an empty
        // name. For "a_items.csv" the comparison starts at 1 and the name is "a".
        if (file.size() > suffix.size() &&
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    // Directory order is unspecified; sorting makes runs comparable.
    std::sort(names.begin(), names.end());
    return names;
}

InstanceReadResult InstanceReader::Read(const std::filesystem::path& folder, const std::string& name)
{
    InstanceReadResult result;
    BenchInstance instance;
    instance.name = name;

    // Reads one file and runs its parser on the text. ReadFile names the file in its own errors,
    // so only parser errors get the name added here. An absent optional file counts as success and
    // leaves the defaults.
    const auto parse = [&](const std::string& suffix, bool optional, auto parser) {
        const std::filesystem::path path = folder / (name + suffix);
        std::error_code ec;
        if (optional && !std::filesystem::exists(path, ec))
            return true;
        std::ostringstream text;
        std::string error;
        if (!ReadFile(path, text, error))
        {
            result.error = error;
            return false;
        }
        std::istringstream in(text.str());
        if (!parser(in, error))
        {
            result.error = name + suffix + ": " + error;
            return false;
        }
        return true;
    };
    if (!parse("_items.csv", false,
               [&](std::istream& in, std::string& e) { return ParseItems(in, instance.items, e); }) ||
        !parse("_bins.csv", false,
               [&](std::istream& in, std::string& e) { return ParseBins(in, instance.bins, e); }) ||
        !parse("_parameters.csv", true,
               [&](std::istream& in, std::string& e) { return ParseParameters(in, instance.parameters, e); }))
        return result;

    for (const InstanceBin& bin : instance.bins)
    {
        // The trim comes off two opposite edges, so the shorter side loses it twice: a 48 x 96 bin
        // with a trim of 0.5 keeps 47, while a trim of 24 leaves 0 and is refused. This has to
        // wait until the parameters are read.
        const double trimmed = std::min(bin.width, bin.height) - 2.0 * instance.parameters.trim;
        if (trimmed <= 0.0)
        {
            result.error = name + ": the trim leaves nothing of bin " + bin.id;
            return result;
        }
    }
    result.instance = std::move(instance);
    return result;
}

bool BestKnownTable::Load(const std::filesystem::path& file, std::string& error)
{
    std::ostringstream text;
    if (!ReadFile(file, text, error))
        return false;
    std::istringstream in(text.str());
    if (!Parse(in, error))
    {
        error = file.filename().string() + ": " + error;
        return false;
    }
    return true;
}

// Adds to what the maps already hold, so a second table merges into the first and overwrites equal
// keys. The header's words are not checked, only that there are two columns.
bool BestKnownTable::Parse(std::istream& in, std::string& error)
{
    Table table;
    if (!ReadTable(in, table, error))
        return false;
    if (table.columns.size() < 2)
    {
        error = "needs two columns: path and best-known value";
        return false;
    }
    for (const auto& [lineNumber, fields] : table.rows)
    {
        const std::string path = Field(fields, 0);
        std::uint32_t value = 0;
        if (path.empty() || !ParseCount(Field(fields, 1), value))
        {
            error = "line " + std::to_string(lineNumber) + ": not a path and a whole number";
            return false;
        }
        // "setA/c1" is stored whole here and as "c1" in byName. When two folders share a name, the
        // later row wins in byName, which is why Find tries the path first.
        byPath[path] = value;
        const std::size_t slash = path.find_last_of('/');
        byName[slash == std::string::npos ? path : path.substr(slash + 1)] = value;
    }
    return true;
}

std::optional<std::uint32_t> BestKnownTable::Find(const std::string& folderName,
                                                  const std::string& name) const
{
    if (const auto it = byPath.find(folderName + "/" + name); it != byPath.end())
        return it->second;
    if (const auto it = byName.find(name); it != byName.end())
        return it->second;
    return std::nullopt;
}

} // namespace enginetest
