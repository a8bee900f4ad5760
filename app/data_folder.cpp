#include "data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include "xg_i18n.h"

namespace
{
bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// "/a/b/" -> "/a/"; the root stays the root.
std::string Parent(const std::string& folder)
{
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string NotData(const std::string& folder, const std::string& source)
{
    // TRANSLATORS: a message box; the folder, then where its name came from
    // (--data-dir or KAVELUNE_DATA_DIR); gfx/, sound/ and voice/ are folders.
    return Format(Tr("The folder %1$s (%2$s) does not hold the game's data: the folders gfx/, "
                     "sound/ and voice/."),
                  folder.c_str(), source.c_str());
}
} // namespace

bool HoldsGameData(const std::string& folder)
{
    const std::string base = WithSlash(folder);
    for (const char* sub : {"gfx", "sound", "voice"})
        if (!IsFolder(base + sub))
            return false;
    return true;
}

TDataSearch FindDataFolder(const TDataPlaces& places)
{
    TDataSearch search;
    if (!places.Option.empty())
    {
        if (HoldsGameData(places.Option))
            search.Folder = WithSlash(places.Option);
        else
            search.Problem = NotData(places.Option, "--data-dir");
        return search;
    }
    if (!places.Environment.empty())
    {
        if (HoldsGameData(places.Environment))
            search.Folder = WithSlash(places.Environment);
        else
            search.Problem = NotData(places.Environment, "KAVELUNE_DATA_DIR");
        return search;
    }
    const std::string prefix = Parent(places.Executable);
    const std::string candidates[] = {
        WithSlash(places.Current),
        prefix + "share/kavelune/",
        Parent(prefix) + "data/",
    };
    std::string looked;
    for (const std::string& candidate : candidates)
    {
        if (HoldsGameData(candidate))
        {
            search.Folder = candidate;
            return search;
        }
        looked += "\n  " + candidate;
    }
    // TRANSLATORS: a message box; %s is the list of folders looked in, one a
    // line; --data-dir and KAVELUNE_DATA_DIR stay as they are.
    search.Problem = Format(Tr("Cannot find the game's data (the folders gfx/, sound/ and "
                               "voice/). Looked in:%s\nName the folder with --data-dir or "
                               "KAVELUNE_DATA_DIR."),
                            looked.c_str());
    return search;
}

std::string MissingDataFile(const std::string& folder, const std::vector<std::string>& files)
{
    const std::string base = WithSlash(folder);
    for (const std::string& file : files)
    {
        struct stat info;
        const std::string path = base + file;
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            access(path.c_str(), R_OK) != 0)
            return file;
    }
    return "";
}
