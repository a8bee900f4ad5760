// Engine files: the whole-file reader and the safe writing the files, the
// INI store and the fonts share (see files_internal.h).
#include "files_internal.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files
{
namespace
{
constexpr char TempInfix[] = ".tmp-";
constexpr size_t TempSuffixLength = 6; // mkstemp's XXXXXX

std::string FolderOf(const std::string& fileName)
{
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return fileName.substr(0, slash);
}

void Refuse(const std::string& fileName, const char* why)
{
    std::fprintf(stderr, "%s: %s\n", fileName.c_str(), why);
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0644 & ~mask;
}

// Where a save of fileName goes and with which permissions; false (said on
// standard error) when the file there must be kept.
bool ResolveTarget(const std::string& fileName, std::string& target, mode_t& mode)
{
    target = fileName;
    struct stat info;
    if (lstat(fileName.c_str(), &info) != 0)
    {
        if (errno != ENOENT)
        {
            Refuse(fileName, std::strerror(errno));
            return false;
        }
        mode = NewFileMode();
        return true;
    }
    if (S_ISLNK(info.st_mode))
    {
        // Written through to the file it names, as careful editors do, so
        // the link and the file's place both stay.
        char* resolved = realpath(fileName.c_str(), nullptr);
        const bool regular = resolved && stat(resolved, &info) == 0 && S_ISREG(info.st_mode);
        if (resolved)
            target = resolved;
        std::free(resolved);
        if (!regular)
        {
            Refuse(fileName, "a link to something other than a file; not written");
            return false;
        }
    }
    else if (!S_ISREG(info.st_mode))
    {
        Refuse(fileName, "not a regular file; not written");
        return false;
    }
    // Read-only for the user (root included): the user's decision, kept.
    if ((info.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)
    {
        Refuse(fileName, "read-only; kept as it is");
        return false;
    }
    mode = info.st_mode & 0777;
    return true;
}
} // namespace

TempFile CreateTempBeside(const std::string& fileName)
{
    TempFile temp;
    mode_t mode = 0;
    if (!ResolveTarget(fileName, temp.Target, mode))
        return temp;
    std::string pattern = temp.Target + TempInfix + "XXXXXX";
    temp.Fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (temp.Fd < 0)
        return temp;
    temp.Path = pattern;
    fchmod(temp.Fd, mode);
    return temp;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool FinishTemp(TempFile& temp, bool ok)
{
    if (temp.Fd < 0)
        return false;
    if (fsync(temp.Fd) != 0)
        ok = false;
    if (close(temp.Fd) != 0)
        ok = false;
    temp.Fd = -1;
    if (ok && rename(temp.Path.c_str(), temp.Target.c_str()) != 0)
        ok = false;
    if (!ok)
    {
        unlink(temp.Path.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = open(FolderOf(temp.Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool ReadWholeFile(const char* fileName, std::string& out, size_t maxBytes)
{
    out.clear();
    // Non-blocking: a FIFO in the file's place must not stop the program.
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        if (errno != ENOENT)
            Refuse(fileName, std::strerror(errno));
        return false;
    }
    struct stat info;
    const char* refused = nullptr;
    if (fstat(fd, &info) != 0)
        refused = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        refused = "not a regular file; not read";
    else if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        refused = "too large; not read";
    else
        // Room for the whole file at once: grown step by step, a large file
        // would touch twice its size in new memory (a font: some 2 ms).
        out.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    // One byte past the limit shows a file that grew while it was read.
    while (!refused)
    {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            refused = std::strerror(errno);
            break;
        }
        if (got == 0)
            break;
        if (out.size() + static_cast<size_t>(got) > maxBytes)
            refused = "too large; not read";
        else
            out.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    if (refused)
    {
        out.clear();
        Refuse(fileName, refused);
        return false;
    }
    return true;
}

void RemoveStaleTemps(const std::string& fileName)
{
    // A save through a link leaves its temporaries beside the link's file.
    std::string target = fileName;
    if (char* resolved = realpath(fileName.c_str(), nullptr))
    {
        target = resolved;
        std::free(resolved);
    }
    const std::string folder = FolderOf(target);
    const size_t slash = target.rfind('/');
    const std::string prefix =
        (slash == std::string::npos ? target : target.substr(slash + 1)) + TempInfix;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + TempSuffixLength ||
            name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = folder + "/" + name;
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(path.c_str());
    }
    closedir(dir);
}
} // namespace files
