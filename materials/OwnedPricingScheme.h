#pragma once

#include "materials/CPricingScheme.h"

#include <memory>

class ArchiveWrapper;

// The pricing scheme a stock-row record owns. Copies are never empty: a scheme whose class
// stands for no unit is copied by making another object of that class.
class OwnedPricingScheme
{
public:
    OwnedPricingScheme() = default;
    explicit OwnedPricingScheme(CPricingScheme* scheme) { Reset(scheme); }
    OwnedPricingScheme(const OwnedPricingScheme& other) { Reset(CopyOf(other.Get())); }
    OwnedPricingScheme& operator=(const OwnedPricingScheme& other)
    {
        if (this != &other)
            Reset(CopyOf(other.Get()));
        return *this;
    }
    ~OwnedPricingScheme() { Reset(nullptr); }

    CPricingScheme* Get() const { return m_scheme; }
    // Takes the scheme over and deletes the one held before; null keeps the one held.
    void Replace(CPricingScheme* scheme)
    {
        if (scheme)
            Reset(scheme);
    }

    void Write(ArchiveWrapper& ar) const;
    // Reads a scheme of the family; another class fails with the archive's bad-class error and
    // leaves the held scheme as it was.
    void Read(ArchiveWrapper& ar, const CRuntimeClass* family);

    static CPricingScheme* CopyOf(const CPricingScheme* scheme);

private:
    void Reset(CPricingScheme* scheme);

    CPricingScheme* m_scheme = nullptr;
};
