// A fake engine for the unit tests: fills the program's engine pointers with
// functions that record draw calls and sounds, keep an in-memory INI store
// and files, and play back input that the test sets.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "zgl_api.h"

// cam2d_Set is recorded with X, Y the camera's position, W, H its zoom and
// Scale its angle; Handle is the camera passed (null: back to the screen).
struct FakeCall
{
    std::string Op; // operation name, e.g. "pr2d_Rect"
    float X = 0, Y = 0, W = 0, H = 0;
    uint32_t Color = 0;
    uint32_t Alpha = 0;
    uint32_t Flags = 0;
    float Scale = 0;
    std::string Text;
    const void* Handle = nullptr; // texture, font or sound
};

struct FakeTimer
{
    zglTTimer Public{true};
    zglProc Handler = nullptr;
    uint32_t Interval = 0;
};

struct FakeEngine
{
    // Installs this fake into every engine pointer; the destructor clears them.
    FakeEngine();
    ~FakeEngine();
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    // [SECTION] What the program did
    std::vector<FakeCall> Calls; // every operation, in order
    std::vector<FakeTimer*> Timers;
    // The engine's loop is over and its timers are gone: they move here, off,
    // and stay allocated so that a write through a stale handle shows.
    void RetireTimers();
    std::vector<FakeTimer*> RetiredTimers;
    std::map<uint32_t, zglProc> Handlers; // zgl_Reg
    std::string Caption;
    bool ExitCalled = false;
    int32_t MouseClickQueries = 0; // mouse_Click calls, any button
    // Calls named op; with text, only those drawing that text.
    std::vector<FakeCall> CallsOf(const std::string& op) const;
    void ClearCalls() { Calls.clear(); }

    // [SECTION] What the program sees
    int32_t MouseX = 0, MouseY = 0;
    bool MouseDown = false, MouseClick = false;
    bool EscapePressed = false;
    std::set<uint8_t> KeysPressed; // K_* codes pressed since key_ClearState, Escape aside
    std::string TypedText;         // key_GetText; key_BeginReadText sets it to its start text
    bool ReadingText = false;      // between key_BeginReadText and key_EndReadText
    std::string UserFolder;        // a private temporary folder, ends with '/'
    std::string AppFolder = "/fake-app/";
    int32_t DesktopWidth = 1920, DesktopHeight = 1080;
    // The window mode scr_SetOptions asked for; a test sets it to play F11.
    bool FullScreen = true;
    float GlyphWidth = 10; // text_GetWidth: characters x GlyphWidth x scale
    float LineHeight = 20; // text_GetHeight: lines x LineHeight x scale
    // text_GetInkRect: the box text_GetWidth by text_GetHeight, moved by the alignment flags

    // [SECTION] Files: in memory, by full name
    std::map<std::string, std::string> Files;
    // file_Open with FILE_CREATE collects the writes here; file_Close moves
    // them into Files unless FailWrites, as the engine's replace-on-close does.
    std::map<zglTFile, std::pair<std::string, std::string>> OpenFiles; // name, bytes
    zglTFile NextFile = 1;
    // Open files whose writing failed part-way: file_Close drops them and
    // answers false, as the engine does after a short write.
    std::set<zglTFile> FailedFiles;
    // Blocks handed out by mem_LoadFromFile and not yet freed.
    int32_t LiveMemory = 0;
    // INI store: section -> key -> value; Ini is the loaded/working store.
    std::map<std::string, std::map<std::string, std::string>> Ini;
    bool FailWrites = false; // ini_SaveToFile and file writes fail
    // Files whose load gives an empty handle, as a missing or damaged file does;
    // ini_LoadFromFile and mem_LoadFromFile fail on them though they exist
    // (mode 0000, a FIFO).
    std::vector<std::string> BrokenFiles;
    bool IsBroken(const char* file) const;

    // Sound handles are pointers into this list (1-based position).
    std::vector<std::string> LoadedSounds;
    int32_t DeletedSounds = 0; // snd_Del calls on a set handle
    // Texture and font handles: TextureHandleBase or FontHandleBase plus the
    // 1-based position in these lists.
    std::vector<std::string> LoadedTextures;
    std::vector<std::string> LoadedFonts;
    static constexpr intptr_t TextureHandleBase = 0x10000;
    static constexpr intptr_t FontHandleBase = 0x20000;
};

// The fake in use, or null.
FakeEngine* Fake();
