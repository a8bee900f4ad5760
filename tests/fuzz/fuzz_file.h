// Fuzz targets: the input written to a private file, since the readers
// under test read files the way the game does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzz
{
// A folder of this process's own, made once.
inline const std::string& Folder()
{
    static const std::string folder = []
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kavelune-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    static const bool removedAtExit = []
    {
        return std::atexit(
                   []
                   {
                       std::error_code ignored;
                       std::filesystem::remove_all(folder, ignored);
                   }) == 0;
    }();
    (void)removedAtExit;
    return folder;
}

inline std::string Path(const char* name)
{
    return Folder() + "/" + name;
}

inline void Write(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
        std::abort();
}

inline std::string Read(const std::string& path)
{
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb"))
    {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, got);
        std::fclose(file);
    }
    return bytes;
}

// An invariant broken: libFuzzer keeps the input that did it.
inline void Check(bool holds, const char* what)
{
    if (!holds)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
} // namespace fuzz
