#pragma once

#include "materials/MaterialCmd.h"

#include <memory>

class CVendor;

// Adds a vendor to the database.
class CVendorNew : public MaterialCmd
{
public:
    explicit CVendorNew(std::shared_ptr<CVendor> vendor);

    CString GetDescription() const override { return CString(); }
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    std::shared_ptr<CVendor> m_vendor;
};

// Gives a database vendor new values; every holder sees them at once.
class CVendorEdit : public MaterialCmd
{
public:
    CVendorEdit(std::shared_ptr<CVendor> vendor, std::shared_ptr<CVendor> newValues);

    CString GetDescription() const override { return CString(); }
    void Do() override;
    void Undo() override;
    void Redo() override { Do(); }

private:
    std::shared_ptr<CVendor> m_vendor;
    std::shared_ptr<CVendor> m_newValues;
    std::unique_ptr<CVendor> m_before;
};

// Takes a vendor out of the database; its holders keep it and show it as deleted.
class CVendorDelete : public MaterialCmd
{
public:
    explicit CVendorDelete(std::shared_ptr<CVendor> vendor);

    CString GetDescription() const override { return CString(); }
    void Do() override;
    void Undo() override;
    void Redo() override { Do(); }

private:
    std::shared_ptr<CVendor> m_vendor;
};
