#pragma once

#include "platform/core/CString.h"

#include <string>

// The delimiter a sample file is written with, as its name says: semicolons, tabs or commas.
inline CString DelimiterOf(const std::string& name)
{
    if (name.find("semicolon") != std::string::npos)
        return L";";
    if (name.find("tab") != std::string::npos)
        return L"\t";
    return L",";
}
