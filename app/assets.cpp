#include "assets.h"

#include <array>
#include <string>
#include <vector>

#include "letters_panel.h"
#include "page_drill.h"
#include "res1.h"
#include "shell.h"
#include "title.h"
#include "zgl_api.h"

namespace
{
// Where a button of the layout goes. Texture points at the shell's handle,
// read when the button is added (after the textures are loaded).
struct TButtonPlace
{
    float X, Y, W, H;
    zglPTexture TShell::*Texture;
};

const TButtonPlace MenuButtonPlaces[] = {
    {610, 120, 180, 60, nullptr}, // PLAY
    {610, 226, 180, 60, nullptr}, // OPTIONS
    {610, 332, 180, 60, nullptr}, // LEARN
    {610, 438, 180, 60, nullptr}, // EXIT
};
// REPLAY, MENU and YOUR PROGRESS (letters_panel.cpp) in one row centred under the panel.
const TButtonPlace GameOverButtonPlaces[] = {
    {110, 455, 180, 60, nullptr}, // REPLAY
    {310, 455, 180, 60, nullptr}, // MENU
};
const TButtonPlace LearnButtonPlaces[] = {
    {25, 456, 128, 76, &TShell::ArrowLeftTexture},          // previous page
    {650, 456, 128, 76, &TShell::ArrowRightTexture},        // next page
    {805 - 48 - 16 - 5, 92, 48, 48, &TShell::ExitTexture},  // close, near the corner
    {(800 - 64) / 2, 456 + 5, 64, 64, &TShell::EarTexture}, // listen, centred
};

template <size_t N>
void AddButtons(TButtonManagerClass& set, const TButtonData& from, const TButtonPlace (&places)[N])
{
    for (const TButtonPlace& place : places)
    {
        TButtonData button = from;
        button.X = place.X;
        button.Y = place.Y;
        button.W = place.W;
        button.H = place.H;
        if (place.Texture)
            button.Texture = Shell.*place.Texture;
        set.Add(button);
    }
}

// The files OnLoad loads into the shell's handles, in load order.
struct TFontFile
{
    zglPFont TShell::*Font;
    const char* File;
};
const TFontFile FontFiles[] = {
    {&TShell::MainFont, "font.zfi"},
    {&TShell::TextFont, "Dejavu-20pt.zfi"},
    {&TShell::BurmeseFont, "Burma-128pt.zfi"},
};
struct TTextureFile
{
    zglPTexture TShell::*Texture;
    const char* File;
};
const TTextureFile TextureFiles[] = {
    {&TShell::ExitTexture, "appexit.png"},
    {&TShell::TitleTexture, "school.jpg"},
    {&TShell::LifeTexture, "life.png"},
    {&TShell::LogoTexture, "logo1.png"},
    {&TShell::ArrowLeftTexture, "arrowleft.png"},
    {&TShell::ArrowRightTexture, "arrowright.png"},
    {&TShell::EarTexture, "ear.png"},
};
// By sound slot; sndMusic2, a second music slot, stays empty in this game.
const std::array<const char*, SoundSlots> SoundFiles = []
{
    std::array<const char*, SoundSlots> files;
    files.fill("");
    files[sndClick] = "click.ogg";
    files[sndMusic] = "main.ogg";
    files[SoundStart] = "start.ogg";
    files[SoundRight] = "good.ogg";
    files[SoundLost] = "lost.ogg";
    files[SoundWrong] = "bad.ogg";
    return files;
}();
// The quiz backgrounds of levels 1..4, loaded at PLAY.
const char* const Backgrounds[] = {"bk1.jpg", "bk2.jpg", "bk3.jpg", "bk4.jpg"};

// Remembers the first file that gave an empty handle.
void NoteLoaded(const void* handle, const std::string& file)
{
    if (!handle && Shell.FailedAsset.empty())
        Shell.FailedAsset = file;
}

zglPTexture LoadTexture(const char* name)
{
    const std::string file = std::string(GfxFolder) + name;
    return zgl::tex_LoadFromFile(file.c_str(), TextureColorKey, TextureFlags);
}

void LoadFonts()
{
    for (const TFontFile& font : FontFiles)
    {
        const std::string file = std::string(GfxFolder) + font.File;
        Shell.*font.Font = Shell.Game->LoadFont(file);
        NoteLoaded(Shell.*font.Font, file);
    }
}

void LoadTextures()
{
    for (const TTextureFile& texture : TextureFiles)
    {
        Shell.*texture.Texture = LoadTexture(texture.File);
        NoteLoaded(Shell.*texture.Texture, std::string(GfxFolder) + texture.File);
    }
}

// The quiz draws with the shell's handles; it does not own them.
void LinkQuizAssets()
{
    TBurmeseClass& game = *Shell.Game;
    game.MainFont = Shell.MainFont;
    game.BurmeseFont = Shell.BurmeseFont;
    game.TextFont = Shell.TextFont;
    game.LifeTexture = Shell.LifeTexture;
    game.EarTexture = Shell.EarTexture;
}
} // namespace

const TButtonData ButtonTemplateA = []
{
    TButtonData data;
    data.W = 180;
    data.H = 60;
    SetButtonColors(data, {.Normal = 0xFFFFFF,
                           .Active = 0xFFFF00,
                           .Disabled = 0xD0D0D0, // 4:1 on its grey
                           .Shadow = 0x000000,
                           .BkNormal = 0x16548E,
                           .BkActive = 0x1670D0,
                           .BkDisabled = 0x606060});
    return data;
}();

const TButtonData ButtonTemplateB = []
{
    TButtonData data;
    data.Y = 456;
    // Pictures without captions: only the tints count.
    SetButtonColors(data, {.BkNormal = 0xA0A0A0, .BkActive = 0xFFFFFF, .BkDisabled = 0x000000});
    return data;
}();

void OnLoad()
{
    TBurmeseClass& game = *Shell.Game;
    game.InitDisplay(LogicalWidth, LogicalHeight);
    LoadFonts();
    LoadTextures();
    LinkQuizAssets();
    LoadSoundSet();
    if (!Shell.FailedAsset.empty())
    {
        // Incomplete data: end before the first frame; main says which file.
        zgl::zgl_Exit();
        return;
    }
    AddButtons(*Shell.MenuButtons, ButtonTemplateA, MenuButtonPlaces);
    AddButtons(*Shell.GameOverButtons, ButtonTemplateA, GameOverButtonPlaces);
    SetButtonCaptions();
    SetUpLettersButton();
    SetUpPractiseButton();
    for (int32_t i = 1; i <= FloaterCount; ++i)
        RespawnFloater(i);
    CreateResources();
}

void PreloadAssets()
{
    // The fonts first: the first frame needs them before any picture.
    for (const TFontFile& font : FontFiles)
        zgl::font_Preload((std::string(GfxFolder) + font.File).c_str());
    for (const TTextureFile& texture : TextureFiles)
        zgl::tex_Preload((std::string(GfxFolder) + texture.File).c_str(), TextureColorKey);
    for (const char* sound : SoundFiles)
        if (*sound)
            zgl::snd_Preload((std::string(SoundFolder) + sound).c_str());
}

void LoadSoundSet()
{
    TBurmeseClass& game = *Shell.Game;
    const std::vector<std::string> files(std::begin(SoundFiles), std::end(SoundFiles));
    game.LoadSounds(SoundFolder, files);
    for (size_t slot = 0; slot < files.size() && slot < game.Sounds.size(); ++slot)
        if (!files[slot].empty())
            NoteLoaded(game.Sounds[slot], SoundFolder + files[slot]);
}

std::vector<std::string> DataFiles()
{
    std::vector<std::string> files;
    for (const TFontFile& font : FontFiles)
        files.push_back(std::string(GfxFolder) + font.File);
    for (const TTextureFile& texture : TextureFiles)
        files.push_back(std::string(GfxFolder) + texture.File);
    for (const char* background : Backgrounds)
        files.push_back(std::string(GfxFolder) + background);
    for (const char* sound : SoundFiles)
        if (*sound)
            files.push_back(std::string(SoundFolder) + sound);
    for (const char* voice : VoiceFiles)
        if (*voice)
            files.push_back(std::string(VoiceFolder) + voice);
    // Every item of every set, the letters first: LISTEN and the feedback.
    for (int32_t item = 0; item < ItemCount; ++item)
        files.push_back(ItemVoiceFile(item));
    return files;
}

void SetButtonCaptions()
{
    const TBurmeseClass& game = *Shell.Game;
    TButtonManagerClass& menu = *Shell.MenuButtons;
    menu.SetCaption(btnPlay, game.GetText(txtPlay));
    menu.SetCaption(btnOptions, game.GetText(txtOptions));
    menu.SetCaption(btnExit, game.GetText(txtExit));
    menu.SetCaption(btnLearn, game.GetText(txtLearn));
    Shell.GameOverButtons->SetCaption(btnReplay, game.GetText(txtReplay));
    Shell.GameOverButtons->SetCaption(btnMenu, game.GetText(txtMenu));
    SetLettersButtonCaption();
    SetPractiseButtonCaption();
}

void CreateResources()
{
    TBurmeseClass& game = *Shell.Game;
    Shell.MenuButtons->Font = Shell.MainFont;
    Shell.MenuButtons->Visible = true;
    Shell.LearnButtons->Font = Shell.MainFont;
    Shell.LearnButtons->Visible = false;
    Shell.GameOverButtons->Font = Shell.MainFont;
    // A second run (a resource reload) rebuilds the learn buttons instead of adding more.
    Shell.LearnButtons->Clear();
    AddButtons(*Shell.LearnButtons, ButtonTemplateB, LearnButtonPlaces);
    game.SetFonts(Shell.MainFont, Shell.MainFont, Shell.MainFont, Shell.MainFont);
    game.NewGame();
    if (game.MusicOn)
        game.PlayMusic();
    game.SetExitButtonTexture(Shell.ExitTexture);
}

void SetUpButtonLikeReplay(TButtonManagerClass& set, float x, float y, float w, float h,
                           const char* caption)
{
    set.Clear();
    const TButtonData* replay = Shell.GameOverButtons->Button(btnReplay);
    TButtonData button = replay ? *replay : TButtonData();
    button.X = x, button.Y = y, button.W = w, button.H = h;
    button.Caption = caption;
    set.Add(button);
    set.Font = Shell.MainFont;
    set.Visible = set.Enabled = false;
}

void SetBackground(int32_t n)
{
    if (n < 1 || n > 4)
        return;
    TBurmeseClass& game = *Shell.Game;
    zgl::tex_Del(&game.BackgroundTexture);
    game.BackgroundTexture = LoadTexture(Backgrounds[n - 1]);
}
