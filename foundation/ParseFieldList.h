#pragma once

#include "foundation/CParseField.h"

#include <cstddef>
#include <vector>

class CDimension;

// A record stored as a list of parse fields, one value a field: appending values, and reading
// them back in order. A reader moves the position past the field it took and refuses (false,
// the position kept) a missing field or one of another type.
namespace ParseFieldList
{
void AddText(std::vector<CParseField>& fields, const CString& text);
void AddNumber(std::vector<CParseField>& fields, double number);
// As text and as a number, so that a text reader sees the length as the user writes it.
void AddLength(std::vector<CParseField>& fields, const CDimension& length);

bool ReadText(const std::vector<CParseField>& fields, size_t& position, CString& text);
bool ReadNumber(const std::vector<CParseField>& fields, size_t& position, double& number);
// A number: any but zero is true.
bool ReadBool(const std::vector<CParseField>& fields, size_t& position, bool& value);
// Zero and negative lengths are read.
bool ReadLength(const std::vector<CParseField>& fields, size_t& position, CDimension& length);
} // namespace ParseFieldList
