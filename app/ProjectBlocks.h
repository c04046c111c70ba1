#pragma once

#include <functional>
#include <memory>

class CProjectDoc;
class CTaskProgressDialog;

// Gives a project document its optimization manager and the optimization runs it asks for (the
// lock of a project optimizes everything first), each behind a progress dialog the factory makes;
// without a factory the dialog is owned by the main window.
using ProgressFactory = std::function<std::unique_ptr<CTaskProgressDialog>()>;
void InstallProjectBlocks(CProjectDoc& document, ProgressFactory makeProgress = {});
