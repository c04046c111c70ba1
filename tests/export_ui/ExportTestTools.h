#pragma once

#include "tests/common/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct PythonRun
{
    int status = -1;
    std::string output;
};

// Runs a Python script (given as text) with the arguments: its exit status and what it printed.
inline PythonRun RunPython(const TempFolder& folder, const std::string& script,
                           const std::vector<std::string>& args = {})
{
    const std::string scriptPath = folder.Native("check.py");
    std::ofstream(scriptPath, std::ios::binary) << script;
    // The system's Python holds the distribution's packages (ezdxf) whatever else is on the path.
    const bool systemPython = std::filesystem::exists("/usr/bin/python3");
    std::string command =
        std::string(systemPython ? "/usr/bin/python3" : "python3") + " '" + scriptPath + "'";
    for (const auto& arg : args)
        command += " '" + arg + "'";
    command += " 2>&1";
    PythonRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
