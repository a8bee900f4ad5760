// The engine loader: opens the engine library and fills one pointer per
// operation by its exported name. All or nothing: when the library or any
// operation is missing, every pointer stays null.
#include "platform.h"
#include "zgl_api.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace zgl
{
#define ZGL_DEFINE_POINTER(ret, name, params) ret(*name) params = nullptr;
ZGL_OPERATIONS(ZGL_DEFINE_POINTER)
#undef ZGL_DEFINE_POINTER

namespace
{
void* g_library = nullptr;
std::string g_path;

void ClearPointers()
{
#define ZGL_CLEAR_POINTER(ret, name, params) name = nullptr;
    ZGL_OPERATIONS(ZGL_CLEAR_POINTER)
#undef ZGL_CLEAR_POINTER
}

// Resolves every operation into local pointers first, so that a missing one
// leaves the public pointers untouched. Names the first missing one, if any.
bool ResolveAll(void* library, const char*& missing)
{
#define ZGL_LOCAL_POINTER(ret, name, params) ret(*local_##name) params = nullptr;
    ZGL_OPERATIONS(ZGL_LOCAL_POINTER)
#undef ZGL_LOCAL_POINTER

    missing = nullptr;
#define ZGL_RESOLVE(ret, name, params)                                                             \
    local_##name = reinterpret_cast<ret(*) params>(dlsym(library, #name));                         \
    if (!local_##name && !missing)                                                                 \
        missing = #name;
    ZGL_OPERATIONS(ZGL_RESOLVE)
#undef ZGL_RESOLVE
    if (missing)
        return false;

#define ZGL_ASSIGN(ret, name, params) name = local_##name;
    ZGL_OPERATIONS(ZGL_ASSIGN)
#undef ZGL_ASSIGN
    return true;
}
} // namespace

const char* EngineLibraryPath(const char* libraryName)
{
    g_path = libraryName ? libraryName : "";
    const size_t length = g_path.size();
    if (length > 4 && strcasecmp(g_path.c_str() + length - 4, ".dll") == 0)
    {
        const size_t slash = g_path.rfind('/');
        const size_t stemStart = slash == std::string::npos ? 0 : slash + 1;
        const std::string file = "lib" + g_path.substr(stemStart, length - 4 - stemStart) + ".so";
        if (slash != std::string::npos)
            g_path = g_path.substr(0, slash + 1) + file;
        else
        {
            // Beside the executable (a build tree), else in the installed
            // tree's private library folder, bin/../lib/kavelune/.
            const std::string folder = platform::ExecutableFolder();
            g_path = folder + file;
            const std::string installed = folder + "../lib/kavelune/" + file;
            if (access(g_path.c_str(), F_OK) != 0 && access(installed.c_str(), F_OK) == 0)
                g_path = installed;
        }
    }
    return g_path.c_str();
}

bool LoadEngineLibrary(const char* libraryName, bool showError)
{
    UnloadEngineLibrary();
    const std::string path = EngineLibraryPath(libraryName);
    std::string problem;
    // Lazy binding: resolving every import of the library and its seventy
    // dependencies up front cost some 5 ms of each start. Our own
    // operations are still all looked up here (ResolveAll).
    void* library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library)
    {
        const char* why = dlerror();
        problem = why ? why : "cannot open " + path;
    }
    else
    {
        const char* missing = nullptr;
        if (ResolveAll(library, missing))
        {
            g_library = library;
            return true;
        }
        problem = path + ": no operation " + missing;
        dlclose(library);
    }

    ClearPointers();
    if (showError)
    {
        std::fprintf(stderr, "%s\n", problem.c_str());
        platform::ShowErrorMessage("Error", "Error while loading ZenGL");
    }
    return false;
}

void UnloadEngineLibrary()
{
    ClearPointers();
    if (g_library)
    {
        dlclose(g_library);
        g_library = nullptr;
    }
}
} // namespace zgl
