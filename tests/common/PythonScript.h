#pragma once

#include "tests/common/TempFolder.h"

#include <algorithm>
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
// Outside readers (Python's csv module, ezdxf) check the files the program writes.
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

// The opening of every ezdxf check: the DXF file named first is read with ezdxf's recovery and
// audited; any audit error is printed and ends the script with status 3. What follows sees doc
// and msp (the model space).
inline const std::string EzdxfAuditedOpen = R"PY(
import sys, os
from ezdxf import recover
from ezdxf.bbox import extents
doc, auditor = recover.readfile(sys.argv[1])
if auditor.has_errors:
    for e in auditor.errors:
        print('ERROR', e.message)
    sys.exit(3)
msp = doc.modelspace()
)PY";

// The rows of a delimited file as Python's csv module reads them (UTF-8, a byte-order mark
// allowed), each field as UTF-8 bytes.
inline std::vector<std::vector<std::string>>
ReadCsvWithPython(const TempFolder& folder, const std::string& path, const std::string& delimiter = ",")
{
    static const char* script = R"PY(
import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    for row in csv.reader(f, delimiter=sys.argv[2]):
        print(' '.join(field.encode('utf-8').hex() or '-' for field in row))
)PY";
    const PythonRun run = RunPython(folder, script, {path, delimiter});
    std::vector<std::vector<std::string>> rows;
    if (run.status != 0)
        return rows;
    size_t start = 0;
    for (size_t end; (end = run.output.find('\n', start)) != std::string::npos; start = end + 1)
    {
        std::vector<std::string> row;
        const std::string line = run.output.substr(start, end - start);
        for (size_t at = 0; at <= line.size();)
        {
            const size_t space = std::min(line.find(' ', at), line.size());
            const std::string hex = line.substr(at, space - at);
            std::string field;
            if (hex != "-")
                for (size_t i = 0; i + 1 < hex.size(); i += 2)
                    field += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            row.push_back(field);
            at = space + 1;
        }
        rows.push_back(row);
    }
    return rows;
}
