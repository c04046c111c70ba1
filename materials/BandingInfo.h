#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <cstdint>

class ArchiveWrapper;

// The geometry of an edge banding: how far it hangs over, by how much it shortens a banded
// edge, the unit it is counted in, its code in banding texts, and its size.
class BandingInfo
{
public:
    // Units lengths of banding are counted in.
    static constexpr int Metres = 0;
    static constexpr int Feet = 1;
    static constexpr int Yards = 2;
    static constexpr int Inches = 3;

    BandingInfo() = default;
    BandingInfo(const BandingInfo&) = default;
    BandingInfo& operator=(const BandingInfo&) = default;
    virtual ~BandingInfo() = default;

    virtual void Serialize(ArchiveWrapper& ar);

    const CDimension& GetOverhang() const { return m_overhang; }
    const CDimension& GetThicknessDecrement() const { return m_thicknessDecrement; }
    int GetKind() const { return m_kind; }
    const CString& GetCode() const { return m_code; }
    bool IsRollStock() const { return m_rollStock; }
    const CDimension& GetHeight() const { return m_height; }
    const CDimension& GetThickness() const { return m_thickness; }

    void SetOverhang(const CDimension& value) { m_overhang = value; }
    void SetThicknessDecrement(const CDimension& value) { m_thicknessDecrement = value; }
    void SetKind(int kind) { m_kind = kind; }
    void SetCode(const CString& code) { m_code = code; }
    void SetRollStock(bool roll) { m_rollStock = roll; }
    void SetHeight(const CDimension& value) { m_height = value; }
    void SetThickness(const CDimension& value) { m_thickness = value; }

    bool DiffersInOverhangOrKind(const BandingInfo& other) const;
    bool DiffersInThicknessDecrement(const BandingInfo& other) const;
    // Layout flags: stock costs when the codes differ, rebuild layouts when the thickness decrements differ.
    uint64_t GetCodeAndDecrementMask(const BandingInfo& other) const;
    // The update-hint bits of changing this banding into the other.
    uint64_t GetChangeHintMask(const BandingInfo& other) const;

    // The letters that stand for the primary and secondary banding in banding texts.
    static bool IsReservedCode(const CString& code);
    // A code equal to one of those letters gets the letter doubled.
    static CString AvoidReservedCode(const CString& code);

    // The value a deleted banding shows.
    static const BandingInfo& GetDefault();

private:
    CDimension m_overhang;
    CDimension m_thicknessDecrement;
    int m_kind = Metres;
    CString m_code;
    bool m_rollStock = false;
    CDimension m_height;
    CDimension m_thickness;
};
