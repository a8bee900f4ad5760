// Loading the shell's assets and laying out its buttons: the fonts, the
// textures, the sound slots, the three button sets and the quiz background.
// OnLoad (declared in shell.h) runs all of it once, when the window is ready.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xg_button.h"

// Folders below the current folder: main makes the data folder current.
inline constexpr const char* GfxFolder = "gfx/";
inline constexpr const char* SoundFolder = "sound/";
inline constexpr const char* VoiceFolder = "voice/";

// Colour key and flags of every texture the shell loads: no colour key,
// the engine's default 2D flags.
inline constexpr uint32_t TextureColorKey = static_cast<uint32_t>(TEX_NO_COLORKEY);
inline constexpr uint32_t TextureFlags = TEX_DEFAULT_2D;

// The two records every shell button is copied from: A for the title and
// game-over buttons (filled rectangles with captions), B for the learn
// buttons (pictures tinted grey, full brightness under the pointer).
extern const TButtonData ButtonTemplateA;
extern const TButtonData ButtonTemplateB;

// Every file of the data folder the game loads, at start or later
// (backgrounds, voices), as "gfx/font.zfi"; checked before the window opens.
std::vector<std::string> DataFiles();

// Starts decoding the pictures and sounds OnLoad loads, in the background
// (the engine's worker), before the window opens.
void PreloadAssets();
// Fills Game->Sounds from "sound/"; slot 2 stays empty.
void LoadSoundSet();
// Captions of the title and game-over buttons, from the text table.
void SetButtonCaptions();
// Fonts of the button sets, the learn buttons, the widgets' fonts, a first
// NewGame (no game starts), the title music and the in-game exit picture.
// Also Game->Resources->ReloadProc.
void CreateResources();
// Fills SET with one hidden button that looks like REPLAY (its record once
// the game-over buttons are laid out), at (X, Y) of size W x H.
void SetUpButtonLikeReplay(TButtonManagerClass& set, float x, float y, float w, float h,
                           const char* caption);
// Replaces Game->BackgroundTexture with "gfx/bkN.jpg"; N outside 1..4 does nothing.
void SetBackground(int32_t n);
