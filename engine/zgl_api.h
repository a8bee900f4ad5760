// Engine interface as the program sees it: one pointer per engine operation,
// named after it, in namespace zgl. LoadEngineLibrary fills them from the
// engine library; the tests fill them with a fake engine.
#pragma once

#include "zgl_operations.h"

namespace zgl
{
#define ZGL_DECLARE_POINTER(ret, name, params) extern ret(*name) params;
ZGL_OPERATIONS(ZGL_DECLARE_POINTER)
#undef ZGL_DECLARE_POINTER

// Loads the engine library and resolves every operation by name. The program
// asks for the library by its historical name ("ZenGL.dll"); on this platform
// that means "libZenGL.so" (where: EngineLibraryPath). On failure with
// showError set, shows "Error while loading ZenGL" (a message box where a
// display is there, always also on standard error). Returns false on failure
// and leaves every pointer null.
bool LoadEngineLibrary(const char* libraryName, bool showError);

// The file name the loader opens for a library name: "lib<stem>.so" for
// "<stem>.dll", in the executable's folder or, when it is not there but is
// in ../lib/kavelune/ from it (an installed tree), there; a folder given with
// the name is kept. Other names are taken as they are.
const char* EngineLibraryPath(const char* libraryName);

// Clears every pointer (and closes a loaded library).
void UnloadEngineLibrary();
} // namespace zgl
