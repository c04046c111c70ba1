#pragma once

#include "grids/IGridControl.h"

// The system clipboard for the grids: the private text travels as the format's UTF-16 bytes.
class QtGridClipboard : public IGridClipboard
{
public:
    bool Put(const CString& text, unsigned privateFormat, const CString& privateText) override;
    bool GetPrivate(unsigned privateFormat, CString& privateText) override;
    bool GetText(CString& text) override;
};
