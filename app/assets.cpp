#include "assets.h"

#include <string>
#include <vector>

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
const TButtonPlace GameOverButtonPlaces[] = {
    {200, 455, 180, 60, nullptr}, // REPLAY
    {420, 455, 180, 60, nullptr}, // MENU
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

zglPTexture LoadTexture(const char* name)
{
    const std::string file = std::string(GfxFolder) + name;
    return zgl::tex_LoadFromFile(file.c_str(), TextureColorKey, TextureFlags);
}

void LoadFonts()
{
    TBurmeseClass& game = *Shell.Game;
    Shell.MainFont = game.LoadFont(std::string(GfxFolder) + "font.zfi");
    Shell.TextFont = game.LoadFont(std::string(GfxFolder) + "Dejavu-20pt.zfi");
    Shell.BurmeseFont =
        zgl::font_LoadFromFile((std::string(GfxFolder) + "Burma-128pt.zfi").c_str());
}

void LoadTextures()
{
    Shell.ExitTexture = LoadTexture("appexit.png");
    Shell.TitleTexture = LoadTexture("school.jpg");
    Shell.LifeTexture = LoadTexture("life.png");
    Shell.LogoTexture = LoadTexture("logo1.png");
    Shell.ArrowLeftTexture = LoadTexture("arrowleft.png");
    Shell.ArrowRightTexture = LoadTexture("arrowright.png");
    Shell.EarTexture = LoadTexture("ear.png");
}

// The quiz draws with the shell's handles; it does not own them.
void LinkQuizAssets()
{
    TBurmeseClass& game = *Shell.Game;
    game.MainFont = Shell.MainFont;
    game.BurmeseFont = Shell.BurmeseFont;
    game.TextFont = Shell.TextFont;
    game.LifeTexture = Shell.LifeTexture;
}
} // namespace

const TButtonData ButtonTemplateA = []
{
    TButtonData data;
    data.W = 180;
    data.H = 60;
    data.ColorNormal = 0xFFFFFF;
    data.ColorActive = 0xFFFF00;
    data.ColorDisabled = 0x909090;
    data.ColorShadow = 0x000000;
    data.ColorBkNormal = 0x16548E;
    data.ColorBkActive = 0x1670D0;
    data.ColorBkDisabled = 0x606060;
    return data;
}();

const TButtonData ButtonTemplateB = []
{
    TButtonData data;
    data.Y = 456;
    data.ColorNormal = 0x000000;
    data.ColorActive = 0x000000;
    data.ColorDisabled = 0x000000;
    data.ColorShadow = 0x000000;
    data.ColorBkNormal = 0xA0A0A0;
    data.ColorBkActive = 0xFFFFFF;
    data.ColorBkDisabled = 0x000000;
    return data;
}();

void OnLoad()
{
    TBurmeseClass& game = *Shell.Game;
    game.InitDisplay(800, 600);
    LoadFonts();
    LoadTextures();
    LinkQuizAssets();
    LoadSoundSet();
    AddButtons(*Shell.MenuButtons, ButtonTemplateA, MenuButtonPlaces);
    AddButtons(*Shell.GameOverButtons, ButtonTemplateA, GameOverButtonPlaces);
    SetButtonCaptions();
    for (int32_t i = 1; i <= FloaterCount; ++i)
        RespawnFloater(i);
    CreateResources();
}

void LoadSoundSet()
{
    // Slot 2 is a second music slot this game leaves empty.
    Shell.Game->LoadSounds(
        SoundFolder, {"click.ogg", "main.ogg", "", "start.ogg", "good.ogg", "lost.ogg", "bad.ogg"});
}

void SetButtonCaptions()
{
    const TBurmeseClass& game = *Shell.Game;
    TButtonManagerClass& menu = *Shell.MenuButtons;
    menu.SetCaption(0, game.GetText(6));
    menu.SetCaption(1, game.GetText(7));
    menu.SetCaption(3, game.GetText(9));
    menu.SetCaption(2, game.GetText(8));
    Shell.GameOverButtons->SetCaption(0, game.GetText(25));
    Shell.GameOverButtons->SetCaption(1, game.GetText(26));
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

void SetBackground(int32_t n)
{
    static const char* const Backgrounds[] = {"bk1.jpg", "bk2.jpg", "bk3.jpg", "bk4.jpg"};
    if (n < 1 || n > 4)
        return;
    TBurmeseClass& game = *Shell.Game;
    zgl::tex_Del(&game.BackgroundTexture);
    game.BackgroundTexture = LoadTexture(Backgrounds[n - 1]);
}
