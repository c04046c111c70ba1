#pragma once

#include "platform/core/CString.h"

#include <memory>

class CMarkup;
class CVendor;

// The purchasing details of a stock row or of a material priced by unit.
class IBasicStockInfo
{
public:
    virtual ~IBasicStockInfo() = default;

    virtual std::shared_ptr<CVendor> GetVendor() const = 0;
    virtual const CString& GetSpecialNotes() const = 0;
    // The notes to show: the special notes.
    virtual const CString& GetDisplayNotes() const { return GetSpecialNotes(); }
    virtual const CString& GetBin() const = 0;
    virtual bool IsTaxable1() const = 0;
    virtual bool IsTaxable2() const = 0;
    virtual const CMarkup& GetMarkup() const = 0;
    virtual void SetVendor(const std::shared_ptr<CVendor>& vendor) = 0;
    virtual void SetSpecialNotes(const CString& notes) = 0;
    virtual void SetBin(const CString& bin) = 0;
    virtual void SetTaxable1(bool taxable) = 0;
    virtual void SetTaxable2(bool taxable) = 0;
    virtual void SetMarkup(const CMarkup& markup) = 0;
};
