/*
 * Replaces the engine's operations with functions that note their calls in the living FakeEngine
 * and answer from its fields, so that the program can run in unit tests without a window, sound or
 * real files. The constructor makes itself Current, points every entry of ZGL_OPERATIONS at a
 * recording default, then overwrites those that need behaviour, so the two install steps must keep
 * that order. A test sets input and failures in the fake's fields, runs the program, and reads the
 * recorded calls and changed fields back. Files live in a map: writes gather under an open handle
 * and reach the map on closing, where loads find them.
 */
#include "fake_engine.h"

#include "xg_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#pragma GCC diagnostic ignored "-Wunused-parameter"
// The defaults return a zero rectangle as static_cast<zglTRect>(0).
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace
{
// The installed functions have no captures and reach the fake through this pointer, so they may be
// called only while a FakeEngine lives. One instance at a time: a second would take the pointer
// over and leave it null when destroyed.
FakeEngine* Current = nullptr;

// Returns the new entry for the caller to fill in. Finish with the reference before recording
// another call, since adding an entry may move the earlier ones.
FakeCall& Record(const char* op)
{
    Current->Calls.push_back({});
    Current->Calls.back().Op = op;
    return Current->Calls.back();
}

// The block comes from malloc because the receiver gives it back through zgl_FreeMem, which calls
// free. The extra byte holds the terminator.
char* CopyOut(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Every operation first gets a default that records its name and returns
// zero; the operations the tests look at are replaced below.
#define FAKE_DEFAULT(ret, name, params)                                                            \
    ret default_##name params                                                                      \
    {                                                                                              \
        Record(#name);                                                                             \
        return static_cast<ret>(0);                                                                \
    }
// One cast serves all return types: 0 becomes a null pointer, false or a zero number, and
// static_cast<void>(0) is valid in an operation that returns nothing.
ZGL_OPERATIONS(FAKE_DEFAULT)
#undef FAKE_DEFAULT

// The engine's UTF-8 rule, which the program's Utf8CharBytes keeps too.
int32_t Utf8Length(const char* text)
{
    // The text must not be null, since a std::string is built from it; the installed utf8_Length
    // checks that first.
    const std::string s = text;
    int32_t count = 0;
    for (size_t pos = 0; pos < s.size(); pos += Utf8CharBytes(s, pos))
        ++count;
    return count;
}

int32_t Utf8Shift(const char* text, int32_t pos, int32_t count)
{
    const std::string s = text;
    // A negative position starts at 0 and one past the end stays at the end. A count of zero or
    // less then takes no step, so the clamped position itself is returned.
    size_t at = static_cast<size_t>(std::clamp(pos, 0, static_cast<int32_t>(s.size())));
    for (int32_t i = 0; i < count && at < s.size(); ++i)
        at += Utf8CharBytes(s, at);
    return static_cast<int32_t>(at);
}

// Counts breaks plus one, so an empty text has one line and "a\r\nb" two. Only the pair \r\n
// breaks a line, and the search resumes after both of its bytes.
int32_t LineCount(const std::string& text)
{
    int32_t lines = 1;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

// Measures in characters, not bytes: "ab\r\nwide" gives 4. A text that ends in a break has an
// empty last line, for which substr may still start exactly at the end of the string.
float WidestLine(const std::string& text)
{
    float widest = 0;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        const float width = static_cast<float>(Utf8Length(line.c_str()));
        widest = width > widest ? width : widest;
        if (end == std::string::npos)
            return widest;
        start = end + 2;
    }
}

void InstallDefaults()
{
#define FAKE_INSTALL(ret, name, params) zgl::name = default_##name;
    ZGL_OPERATIONS(FAKE_INSTALL)
#undef FAKE_INSTALL
}

void InstallBehaviour()
{
    // One handler is kept for each event, so a later registration replaces the earlier one. Tests
    // call the handlers from this map themselves.
    zgl::zgl_Reg = [](uint32_t what, zglProc handler) { Current->Handlers[what] = handler; };
    zgl::zgl_Exit = []
    {
        Record("zgl_Exit");
        Current->ExitCalled = true;
    };
    // The folders come back as addresses of the fake's own strings, cast to an integer. They hold
    // only until that string is changed or the fake is destroyed.
    zgl::zgl_Get = [](uint32_t what) -> intptr_t
    {
        switch (what)
        {
        case APP_DIRECTORY:
            return reinterpret_cast<intptr_t>(Current->AppFolder.c_str());
        case USR_HOMEDIR:
            return reinterpret_cast<intptr_t>(Current->UserFolder.c_str());
        case DESKTOP_WIDTH:
            return Current->DesktopWidth;
        case DESKTOP_HEIGHT:
            return Current->DesktopHeight;
        case WINDOW_FULL_SCREEN:
            return Current->FullScreen ? 1 : 0;
        default:
            return 0;
        }
    };
    zgl::zgl_FreeMem = [](void* memory) { std::free(memory); };
    zgl::scr_SetOptions = [](uint16_t width, uint16_t height, uint16_t, bool fullScreen, bool)
    {
        FakeCall& call = Record("scr_SetOptions");
        call.Flags = fullScreen;
        call.Text = std::to_string(width) + "x" + std::to_string(height);
        // A width or height of 0 also counts as full screen, so WINDOW_FULL_SCREEN can read 1
        // after a call that passed false. The recorded Flags keep the argument as it was passed.
        Current->FullScreen = fullScreen || width == 0 || height == 0;
    };
    zgl::timer_Add = [](zglProc handler, uint32_t interval) -> zglPTimer
    {
        // Each timer gets its own heap block because the program keeps the address of Public and
        // may write to it later. The block must not move or go away before the fake does.
        auto* timer = new FakeTimer;
        timer->Handler = handler;
        timer->Interval = interval;
        Current->Timers.push_back(timer);
        return &timer->Public;
    };
    zgl::wnd_SetCaption = [](const char* caption)
    {
        Record("wnd_SetCaption").Text = caption;
        Current->Caption = caption;
    };

    zgl::pr2d_Rect =
        [](float x, float y, float w, float h, uint32_t color, uint8_t alpha, uint32_t flags)
    {
        FakeCall& call = Record("pr2d_Rect");
        call.X = x, call.Y = y, call.W = w, call.H = h;
        call.Color = color, call.Alpha = alpha, call.Flags = flags;
    };
    zgl::pr2d_Line =
        [](float x1, float y1, float x2, float y2, uint32_t color, uint8_t alpha, uint32_t flags)
    {
        FakeCall& call = Record("pr2d_Line");
        // For a line, W and H hold the second end point, not a size.
        call.X = x1, call.Y = y1, call.W = x2, call.H = y2;
        call.Color = color, call.Alpha = alpha, call.Flags = flags;
    };
    zgl::ssprite2d_Draw = [](zglPTexture texture, float x, float y, float w, float h, float angle,
                             uint8_t alpha, uint32_t flags)
    {
        FakeCall& call = Record("ssprite2d_Draw");
        call.Handle = texture;
        call.X = x, call.Y = y, call.W = w, call.H = h;
        // FakeCall has no field for the angle here, so Scale carries it.
        call.Scale = angle, call.Alpha = alpha, call.Flags = flags;
    };
    zgl::fx2d_SetColor = [](uint32_t color) { Record("fx2d_SetColor").Color = color; };
    zgl::cam2d_Set = [](zglTCamera2D* camera)
    {
        FakeCall& call = Record("cam2d_Set");
        call.Handle = camera;
        // The camera's values are copied at the time of the call, so later changes to the object
        // don't alter the record. A null camera is recorded by its null Handle alone.
        if (camera)
            call.X = camera->X, call.Y = camera->Y, call.W = camera->ZoomX, call.H = camera->ZoomY,
            call.Scale = camera->Angle;
    };
    zgl::text_DrawEx = [](zglPFont font, float x, float y, float scale, float step,
                          const char* text, uint8_t alpha, uint32_t color, uint32_t flags)
    {
        FakeCall& call = Record("text_DrawEx");
        call.Handle = font;
        // The letter step is kept in W, which a text drawn at a point doesn't otherwise need.
        call.X = x, call.Y = y, call.Scale = scale, call.W = step;
        call.Text = text ? text : "";
        call.Alpha = alpha, call.Color = color, call.Flags = flags;
    };
    zgl::text_DrawInRectEx = [](zglPFont font, zglTRect rect, float scale, float step,
                                const char* text, uint8_t alpha, uint32_t color, uint32_t flags)
    {
        FakeCall& call = Record("text_DrawInRectEx");
        call.Handle = font;
        // Here W is the rectangle's width, so the step is not recorded.
        call.X = rect.X, call.Y = rect.Y, call.W = rect.W, call.H = rect.H;
        call.Scale = scale;
        call.Text = text ? text : "";
        call.Alpha = alpha, call.Color = color, call.Flags = flags;
    };
    // Each character is GlyphWidth wide, whatever the font: at scale 0.5 a widest line of 4
    // characters measures 2 glyph widths.
    zgl::text_GetWidth = [](zglPFont font, const char* text, float scale) -> float
    { return font && text ? WidestLine(text) * Current->GlyphWidth * scale : 0; };
    // The width is ignored, so long lines are not wrapped and only \r\n adds height. An empty text
    // is still one line high.
    zgl::text_GetHeight = [](zglPFont font, float width, const char* text, float scale,
                             float step) -> float {
        return font && text ? static_cast<float>(LineCount(text)) * Current->LineHeight * scale : 0;
    };
    // The ink fills the text's box: text_GetWidth by text_GetHeight, moved by the alignment.
    zgl::text_GetInkRect = [](zglPFont font, const char* text, float scale, float step,
                              uint32_t flags) -> zglTRect
    {
        const float w = zgl::text_GetWidth(font, text, scale);
        const float h = zgl::text_GetHeight(font, 0, text, scale, step);
        // An empty text has the height of a line but no width, so it ends here with an empty
        // rectangle, as null text, a null font or a zero scale does.
        if (w <= 0 || h <= 0)
            return {0, 0, 0, 0};
        // The rectangle is relative to the drawing point. With w 40 and h 10, centred across and
        // aligned to the bottom, it becomes X -20, Y -10, W 40, H 10.
        zglTRect ink{0, 0, w, h};
        if (flags & TEXT_HALIGN_CENTER)
            ink.X = -w / 2;
        else if (flags & TEXT_HALIGN_RIGHT)
            ink.X = -w;
        if (flags & TEXT_VALIGN_CENTER)
            ink.Y = -h / 2;
        else if (flags & TEXT_VALIGN_BOTTOM)
            ink.Y = -h;
        return ink;
    };

    zgl::tex_LoadFromFile = [](const char* file, uint32_t transparentColor,
                               uint32_t flags) -> zglPTexture
    {
        // Listed before the check for a broken file, so failed attempts show up too and use up a
        // number: if the second of three loads fails, the third still gets the base plus 3.
        Current->LoadedTextures.push_back(file);
        FakeCall& call = Record("tex_LoadFromFile");
        call.Text = file, call.Color = transparentColor, call.Flags = flags;
        if (Current->IsBroken(file))
            return nullptr;
        // The handle is a number dressed as a pointer, good for comparing and for null checks.
        // Nothing may read through it.
        return reinterpret_cast<zglPTexture>(FakeEngine::TextureHandleBase +
                                             static_cast<intptr_t>(Current->LoadedTextures.size()));
    };
    zgl::tex_Del = [](zglPTexture* texture)
    {
        Record("tex_Del").Handle = texture ? *texture : nullptr;
        if (texture)
            *texture = nullptr;
    };
    zgl::font_LoadFromFile = [](const char* file) -> zglPFont
    {
        Current->LoadedFonts.push_back(file);
        Record("font_LoadFromFile").Text = file;
        if (Current->IsBroken(file))
            return nullptr;
        return reinterpret_cast<zglPFont>(FakeEngine::FontHandleBase +
                                          static_cast<intptr_t>(Current->LoadedFonts.size()));
    };

    zgl::snd_LoadFromFile = [](const char* file, uint32_t sources) -> zglPSound
    {
        Current->LoadedSounds.push_back(file);
        Record("snd_LoadFromFile").Text = file;
        if (Current->IsBroken(file))
            return nullptr;
        // Sounds are numbered from 1 without a base, so the first handle is already different from
        // null.
        return reinterpret_cast<zglPSound>(static_cast<intptr_t>(Current->LoadedSounds.size()));
    };
    zgl::snd_Play = [](zglPSound sound, bool loop, float x, float y, float z,
                       float volume) -> int32_t
    {
        FakeCall& call = Record("snd_Play");
        call.Handle = sound;
        call.Flags = loop;
        call.Scale = volume;
        return sound ? 1 : 0;
    };
    zgl::snd_Stop = [](zglPSound sound, int32_t id)
    {
        FakeCall& call = Record("snd_Stop");
        call.Handle = sound;
        call.Flags = static_cast<uint32_t>(id);
    };
    zgl::snd_Del = [](zglPSound* sound)
    {
        Record("snd_Del").Handle = sound ? *sound : nullptr;
        // Only a live handle is counted, and it is nulled afterwards, so deleting twice through
        // the same pointer adds one to DeletedSounds.
        if (sound && *sound)
        {
            ++Current->DeletedSounds;
            *sound = nullptr;
        }
    };

    zgl::mouse_X = [] { return Current->MouseX; };
    zgl::mouse_Y = [] { return Current->MouseY; };
    zgl::mouse_Down = [](uint8_t button) { return button == M_BLEFT && Current->MouseDown; };
    zgl::mouse_Click = [](uint8_t button)
    {
        // Counts queries for any button, before the answer is worked out.
        ++Current->MouseClickQueries;
        return button == M_BLEFT && Current->MouseClick;
    };
    // Forgets the click but leaves MouseDown, which stays as the test set it.
    zgl::mouse_ClearState = [] { Current->MouseClick = false; };
    // Asking doesn't use the key up: it reads as pressed until key_ClearState.
    zgl::key_Press = [](uint8_t key)
    { return (key == K_ESCAPE && Current->EscapePressed) || Current->KeysPressed.count(key) > 0; };
    zgl::key_ClearState = []
    {
        Current->EscapePressed = false;
        Current->KeysPressed.clear();
    };
    zgl::key_GetText = [] { return CopyOut(Current->TypedText); };
    zgl::key_BeginReadText = [](const char* text, uint32_t maxBytes)
    {
        FakeCall& call = Record("key_BeginReadText");
        call.Text = text ? text : "";
        call.Flags = maxBytes;
        // The starting text becomes the typed text at once. The limit is only recorded, so nothing
        // is cut to maxBytes.
        Current->TypedText = call.Text;
        Current->ReadingText = true;
    };
    zgl::key_EndReadText = []
    {
        Record("key_EndReadText");
        Current->ReadingText = false;
    };

    zgl::ini_LoadFromFile = [](const char* file)
    {
        // Emptied before the file is looked up, so a failed load leaves no keys from an earlier
        // one.
        Current->Ini.clear();
        auto found = Current->Files.find(file);
        if (found == Current->Files.end() || Current->IsBroken(file))
            return false;
        // The fake's own form: one "section|key|value" a line.
        const std::string& body = found->second;
        size_t start = 0;
        while (start < body.size())
        {
            size_t end = body.find('\n', start);
            if (end == std::string::npos)
                end = body.size();
            const std::string line = body.substr(start, end - start);
            // Only the first two bars divide the line, so "a|b|c|d" gives the value "c|d". Without
            // any bar, a + 1 wraps round to 0, the second search fails as well, and the check
            // below drops the line.
            const size_t a = line.find('|'), b = line.find('|', a + 1);
            if (a != std::string::npos && b != std::string::npos)
                Current->Ini[line.substr(0, a)][line.substr(a + 1, b - a - 1)] = line.substr(b + 1);
            start = end + 1;
        }
        return true;
    };
    zgl::ini_SaveToFile = [](const char* file)
    {
        Record("ini_SaveToFile").Text = file;
        // A failed save returns before Files is touched, so the earlier contents stay.
        if (Current->FailWrites)
            return false;
        std::string body;
        for (const auto& [section, keys] : Current->Ini)
            for (const auto& [key, value] : keys)
                body += section + "|" + key + "|" + value + "\n";
        Current->Files[file] = body;
        return true;
    };
    zgl::ini_Free = [] { Current->Ini.clear(); };
    zgl::ini_IsKey = [](const char* section, const char* key)
    {
        auto found = Current->Ini.find(section);
        return found != Current->Ini.end() && found->second.count(key) > 0;
    };
    // A missing key reads as 0, which is what atoi makes of an empty string.
    zgl::ini_ReadKeyInt = [](const char* section, const char* key) -> int32_t
    { return std::atoi(Current->Ini[section][key].c_str()); };
    // Only the exact word "true", as ini_WriteKeyBool stores it, counts as true.
    zgl::ini_ReadKeyBool = [](const char* section, const char* key)
    { return Current->Ini[section][key] == "true"; };
    zgl::ini_ReadKeyStr = [](const char* section, const char* key)
    { return CopyOut(Current->Ini[section][key]); };
    zgl::ini_WriteKeyInt = [](const char* section, const char* key, int32_t value)
    { Current->Ini[section][key] = std::to_string(value); };
    zgl::ini_WriteKeyBool = [](const char* section, const char* key, bool value)
    { Current->Ini[section][key] = value ? "true" : "false"; };
    zgl::ini_WriteKeyStr = [](const char* section, const char* key, const char* value)
    { Current->Ini[section][key] = value; };
    zgl::file_Exists = [](const char* file) { return Current->Files.count(file) > 0; };
    zgl::file_Open = [](zglTFile* file, const char* name, uint32_t mode)
    {
        Record("file_Open").Text = name ? name : "";
        *file = 0;
        if (!name || mode != FILE_CREATE)
            return false; // reading goes through mem_LoadFromFile here
        *file = Current->NextFile++;
        // The contents gather here under the handle. Until file_Close succeeds, Files still has
        // the old contents, or no such file.
        Current->OpenFiles[*file] = {name, std::string()};
        return true;
    };
    zgl::file_Write = [](zglTFile file, const void* buffer, uint32_t bytes) -> uint32_t
    {
        auto open = Current->OpenFiles.find(file);
        if (open == Current->OpenFiles.end() || Current->FailWrites)
            return 0;
        open->second.second.append(static_cast<const char*>(buffer), bytes);
        return bytes;
    };
    zgl::file_Close = [](zglTFile* file)
    {
        Record("file_Close");
        auto open = Current->OpenFiles.find(*file);
        *file = 0;
        if (open == Current->OpenFiles.end())
            return false;
        // Closing can fail for all files through FailWrites, or for one handle listed in
        // FailedFiles, whose mark is used up by the erase. Either way the gathered text is
        // dropped, so a test can see whether the program checks the result of closing.
        const bool ok = !Current->FailWrites && Current->FailedFiles.erase(open->first) == 0;
        if (ok)
            Current->Files[open->second.first] = open->second.second;
        Current->OpenFiles.erase(open);
        return ok;
    };
    zgl::mem_LoadFromFile = [](zglTMemory* memory, const char* name)
    {
        *memory = {};
        auto found = name ? Current->Files.find(name) : Current->Files.end();
        if (found == Current->Files.end() || Current->IsBroken(name))
            return false;
        const std::string& body = found->second;
        // The spare byte gives even an empty file a block of its own: malloc(0) may return null,
        // and mem_Free counts down LiveMemory only for a block that isn't null. Size leaves the
        // byte out.
        memory->Memory = std::malloc(body.size() + 1);
        std::memcpy(memory->Memory, body.data(), body.size());
        memory->Size = static_cast<uint32_t>(body.size());
        ++Current->LiveMemory;
        return true;
    };
    zgl::mem_Free = [](zglTMemory* memory)
    {
        // Clearing the structure afterwards makes a second call count nothing, so LiveMemory is
        // back at 0 exactly when each loaded block has been freed.
        if (memory->Memory)
            --Current->LiveMemory;
        std::free(memory->Memory);
        *memory = {};
    };

    zgl::utf8_Length = [](const char* text) { return text ? Utf8Length(text) : 0; };
    zgl::utf8_GetShift = [](const char* text, int32_t pos, int32_t count)
    { return text ? Utf8Shift(text, pos, count) : 0; };
}
} // namespace

FakeEngine* Fake()
{
    return Current;
}

// The process id in the folder's name keeps test programs running side by side apart, which
// matters because the destructor deletes the whole folder.
FakeEngine::FakeEngine()
{
    // The game creates its folder for real; keep that out of the user's home.
    UserFolder =
        (std::filesystem::temp_directory_path() / ("kavelune-unit-" + std::to_string(getpid())))
            .string() +
        "/";
    Current = this;
    InstallDefaults();
    InstallBehaviour();
}

// Switches off the timers added so far without deleting them, because the program may still hold
// pointers to their Public part. Timers then lists only those added afterwards, and the destructor
// frees both lists.
void FakeEngine::RetireTimers()
{
    for (FakeTimer* timer : Timers)
    {
        timer->Public.Active = false;
        RetiredTimers.push_back(timer);
    }
    Timers.clear();
}

FakeEngine::~FakeEngine()
{
    for (FakeTimer* timer : Timers)
        delete timer;
    for (FakeTimer* timer : RetiredTimers)
        delete timer;
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // program from inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(UserFolder, ignored);
    zgl::UnloadEngineLibrary();
    Current = nullptr;
}

// Names are compared exactly, so BrokenFiles must hold the path just as the program passes it. A
// null name is never broken.
bool FakeEngine::IsBroken(const char* file) const
{
    return file && std::find(BrokenFiles.begin(), BrokenFiles.end(), file) != BrokenFiles.end();
}

// Returns copies in the order of the calls, so the result stays as it is when more calls are
// recorded.
std::vector<FakeCall> FakeEngine::CallsOf(const std::string& op) const
{
    std::vector<FakeCall> found;
    for (const FakeCall& call : Calls)
        if (call.Op == op)
            found.push_back(call);
    return found;
}
