/*
 * Gives the fuzz targets a common way to fail and a scratch folder on disk. The first call of
 * FuzzFolder makes the folder and later calls return the same path, so an input that writes a name
 * used before replaces that file.
 */
#include "FuzzFiles.h"
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

void FuzzFail(const std::string& message)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", message.c_str());
    std::abort();
}

std::filesystem::path FuzzFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pk_fuzz_XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so the pattern must be a writable string
        // and holds the real name only afterwards.
        if (!mkdtemp(pattern.data()))
            FuzzFail("cannot make a scratch folder");
        const std::filesystem::path made(pattern);
        // Removed when the run ends, however many inputs it took.
        static struct Remover
        {
            std::filesystem::path path;
            // Runs at normal exit only: abort skips static destructors, so after FuzzFail the
            // folder and its files stay.
            ~Remover()
            {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        } remover{made};
        return made;
    }();
    return folder;
}

void WriteFuzzFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails only now.
    out.close();
    if (!out)
        FuzzFail("cannot write " + path.string());
    // Each new content gets a new time stamp, so no reader's cache answers the old one.
    static long long counter = 0;
    ++counter;
    const timespec times[2] = {{counter, 0}, {counter, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}
