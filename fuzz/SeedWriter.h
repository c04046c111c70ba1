#pragma once

#include "platform/core/CArchive.h"

#include <filesystem>
#include <functional>
#include <string>

// The seed writer's pieces: each writes the seeds of some fuzz targets with the program's own
// writers, through Seed.
namespace seeds
{
// Writes the bytes as <corpus folder>/<target>/<name>.
void Seed(const std::string& target, const std::string& name, const std::string& bytes);
std::string FileBytes(const std::filesystem::path& path);
// What the archive holds after write.
std::string Stored(const std::function<void(CArchive&)>& write);

void ArchiveSeeds();
void IniSeeds();
void LanguageSeeds();
void TextSeeds();
void LengthSeeds();
void MoneySeeds();
void CheckoutSeeds();
void InstanceSeeds();
void EngineSeeds();
void MaterialsSeeds();
void ProjectSeeds();
void PinnedProjectSeed();
void PartSeeds();
void DiagramSeeds();
void ResultsSeeds();
void BillSeeds();
void OptimizationBlockSeeds();
void LegacySettingsSeeds();
void LegacySeeds();
void LegacyLayoutSeeds();
void ImportSeeds();
void GridStateSeeds();
} // namespace seeds
