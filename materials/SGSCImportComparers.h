#pragma once

#include <memory>

class ISGSC;

namespace pkrImport
{
// SGSC: sheet-good size-cost row (a stock row of a sheet good).
// Whether an existing row is the imported row: same thickness, length and width, and on request
// the same vendor and bin (letter case aside).
class IdentityMatchSGSC
{
public:
    IdentityMatchSGSC(std::shared_ptr<ISGSC> imported, bool matchVendor, bool matchBin)
        : m_imported(std::move(imported)), m_matchVendor(matchVendor), m_matchBin(matchBin)
    {
    }
    bool operator()(const ISGSC& candidate) const;
    bool operator()(const std::shared_ptr<ISGSC>& candidate) const
    {
        return candidate && (*this)(*candidate);
    }

private:
    std::shared_ptr<ISGSC> m_imported;
    bool m_matchVendor;
    bool m_matchBin;
};

// Orders candidate rows best match first: vendor 128, bin 64, and 1 for each further equal value.
class MatchComparerSGSC
{
public:
    explicit MatchComparerSGSC(std::shared_ptr<ISGSC> imported) : m_imported(std::move(imported)) {}
    bool operator()(const std::shared_ptr<ISGSC>& a, const std::shared_ptr<ISGSC>& b) const;
    int Score(const ISGSC& candidate) const;

private:
    std::shared_ptr<ISGSC> m_imported;
};
}
