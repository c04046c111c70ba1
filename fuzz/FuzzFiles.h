#pragma once

#include <filesystem>
#include <string>

// A scratch folder of this process for readers that take a path; it goes when the process ends.
std::filesystem::path FuzzFolder();
// Replaces the file with exactly these bytes.
void WriteFuzzFile(const std::filesystem::path& path, const std::string& bytes);
