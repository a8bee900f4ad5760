// Engine files: the whole-file reader and the safe writing the files, the
// INI store and the fonts share (see files_internal.h).
#include "files_internal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files
{
namespace
{
std::string FolderOf(const std::string& fileName)
{
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return fileName.substr(0, slash);
}
} // namespace

TempFile CreateTempBeside(const std::string& fileName)
{
    TempFile temp;
    std::string pattern = fileName + ".tmp-XXXXXX";
    temp.Fd = mkstemp(pattern.data());
    if (temp.Fd < 0)
        return temp;
    temp.Path = pattern;
    struct stat old;
    mode_t mode;
    if (stat(fileName.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    else
    {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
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

bool FinishTemp(TempFile& temp, const std::string& target, bool ok)
{
    if (temp.Fd < 0)
        return false;
    if (fsync(temp.Fd) != 0)
        ok = false;
    if (close(temp.Fd) != 0)
        ok = false;
    temp.Fd = -1;
    if (ok && rename(temp.Path.c_str(), target.c_str()) != 0)
        ok = false;
    if (!ok)
    {
        unlink(temp.Path.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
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
    const int fd = open(fileName, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))
    {
        close(fd);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    while (out.size() < maxBytes)
    {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (got == 0)
            break;
        out.append(buffer, std::min(static_cast<size_t>(got), maxBytes - out.size()));
    }
    close(fd);
    return ok;
}
} // namespace files
