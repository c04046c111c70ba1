#pragma once

#include <memory>

class CpkrCmdLineInfo;
class MainViewLink;

// The import that the command line asks for: the session fills it with the program's import of
// delimited text files. The record says the file, the stored format and the switches.
class ICommandLineImport
{
public:
    virtual ~ICommandLineImport() = default;
    // Runs the import into the new, empty project; false when nothing was imported.
    virtual bool Import(const CpkrCmdLineInfo& request) = 0;
};

// The parts import of the main window, into the project it shows; nothing without a main window.
std::unique_ptr<ICommandLineImport> MakeCommandLineImport(const MainViewLink& mainView);
