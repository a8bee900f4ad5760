#include "xg_file.h"

#include "zgl_api.h"

TFileRead ReadTextFile(const std::string& fileName, std::string& text)
{
    text.clear();
    if (!zgl::file_Exists(fileName.c_str()))
        return TFileRead::Missing;
    zglTMemory memory{};
    const bool read = zgl::mem_LoadFromFile(&memory, fileName.c_str());
    if (read && memory.Memory)
        text.assign(static_cast<const char*>(memory.Memory), memory.Size);
    zgl::mem_Free(&memory);
    return read ? TFileRead::Read : TFileRead::Unreadable;
}

bool WriteTextFile(const std::string& fileName, const std::string& text)
{
    zglTFile file = 0;
    if (!zgl::file_Open(&file, fileName.c_str(), FILE_CREATE))
        return false;
    const auto bytes = static_cast<uint32_t>(text.size());
    const bool written = zgl::file_Write(file, text.data(), bytes) == bytes;
    // Closed also after a short write: the engine then drops the new file and
    // the old one stays.
    const bool closed = zgl::file_Close(&file);
    return written && closed;
}
