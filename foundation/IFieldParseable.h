#pragma once

class CParseField;

// A value that travels through grid copy and paste, import and export as a field record.
class IFieldParseable
{
public:
    // Flags of a field record and of the "wanted" mask: which of text and number to fill or trust.
    static constexpr int TextFlag = 0x1;
    static constexpr int NumberFlag = 0x2;

    constexpr IFieldParseable() = default;
    constexpr IFieldParseable(const IFieldParseable&) = default;
    constexpr IFieldParseable& operator=(const IFieldParseable&) = default;
    constexpr virtual ~IFieldParseable() = default;

    // Fills the text and/or the number of the field, as asked by the wanted mask.
    virtual bool GetField(CParseField& field, int wanted) const = 0;
    // Sets the value from the field; false (value unchanged) when the field holds no acceptable value.
    virtual bool SetField(const CParseField& field) = 0;
};
