/*
 * Gives a test a private home folder for its lifetime: the constructor saves and redirects the
 * environment, and the destructor restores it and deletes the folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

// Points the user's home and desktop folders at a fresh temporary folder for one test.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/pk_home_XXXXXX";
        // mkdtemp writes the generated name over the X characters, so the pattern must be a
        // writable buffer.
        if (mkdtemp(pattern.data()))
            m_home = pattern;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, so the destructor can tell it from one set to
            // an empty string.
            m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        setenv("HOME", m_home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    ~TemporaryHome()
    {
        for (const auto& [name, value] : m_saved)
        {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code error;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(m_home, error);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& Path() const { return m_home; }

private:
    std::string m_home;
    std::map<std::string, std::optional<std::string>> m_saved;
};
