#include "shell.h"

#include "assets.h"
#include "page_drill.h"
#include "res1.h"
#include "title.h"
#include "zgl_api.h"

TShell Shell;

namespace
{
struct TButtonSetSettings
{
    float FontScale;
    int32_t YCorrection;
    bool NoImage;
    int32_t Transp;
};

std::unique_ptr<TButtonManagerClass> MakeButtonSet(const TButtonSetSettings& settings)
{
    auto set = std::make_unique<TButtonManagerClass>();
    set->FxOn = true;
    set->FontScale = settings.FontScale;
    set->YCorrection = settings.YCorrection;
    set->OnClickSound = PlayClickSound;
    set->NoImage = settings.NoImage;
    set->Transp = settings.Transp;
    return set;
}
} // namespace

void SetUp()
{
    zgl::zgl_Disable(APP_USE_LOG);
    Shell.MainFont = nullptr;
    Shell.FailedAsset.clear();
    Shell.Game = std::make_unique<TBurmeseClass>();
    TBurmeseClass& game = *Shell.Game;
    game.LoadUserData();
    // The language config.ini chose, or the desktop's.
    game.ApplyLanguage();
    game.OnLanguageChanged = []
    {
        SetButtonCaptions();
        zgl::wnd_SetCaption(Shell.Game->GetText(txtGameTitle).c_str());
    };
    game.Progress.LoadFromFile();
    game.Resources->ReloadProc = CreateResources;
    game.OnStopGame = OnGameStopped;
    game.SetClickSound(PlayClickSound);

    Shell.MenuButtons = MakeButtonSet({1.8f, 12, true, 248});
    Shell.LearnButtons = MakeButtonSet({0.0f, 0, false, 144});
    Shell.LearnButtons->EachOwnTex = true;
    Shell.LearnButtons->FxEffect = 0x300000;
    Shell.GameOverButtons = MakeButtonSet({1.8f, 12, true, 192});
    game.GameOverButtons = Shell.GameOverButtons.get();
    Shell.LettersButton = MakeButtonSet({1.8f, 12, true, 192});
    // A long caption in one line, in the middle of its button.
    Shell.PractiseButton = MakeButtonSet({1.25f, 20, true, 192});
    game.LearnButtons = Shell.LearnButtons.get();
    game.LearnPage = &LearnPage;
    ResetTitleState();

    Shell.LearnPanel = std::make_unique<TMenuClass>();
    TMenuClass& panel = *Shell.LearnPanel;
    panel.ExtDraw = [](int32_t mode)
    {
        Shell.Game->DrawLearn(mode);
        DrawPractiseButton();
    };
    panel.ShowMode = smZoom;
    panel.SlideX = 400;
    panel.SlideY = 300;
    panel.ColorFrame = 0xFFFFFF;
    panel.Color = 0x202020;
    panel.Left = 10;
    panel.Top = 85;
    panel.Width = 780;
    panel.Height = 450;
    panel.Transparency = 216;

    zgl::timer_Add(OnUpdate, 16);
    zgl::timer_Add(OnSecond, 1000);
    Shell.AttractTimer = zgl::timer_Add(OnAttract, 15000);

    zgl::zgl_Reg(SYS_EXIT, OnExit);
    zgl::zgl_Reg(SYS_LOAD, OnLoad);
    zgl::zgl_Reg(SYS_DRAW, OnDraw);
    zgl::zgl_Reg(SYS_CLOSE_QUERY, reinterpret_cast<zglProc>(OnCloseQuery));
    zgl::wnd_SetCaption(game.GetText(txtGameTitle).c_str());
    zgl::wnd_ShowCursor(true);
    zgl::wnd_SetIcon((std::string(GfxFolder) + "icon.png").c_str());
}

void OnSecond()
{
    Shell.Game->SecondTick();
}

void OnAttract()
{
    Shell.Game->CyclePanel();
}

void OnGameStopped()
{
    // Also called while the game object is destroyed, when Shell.Game is null.
    if (Shell.Game)
    {
        Shell.Game->Progress.SaveIfChanged();
        // A drill enters no table: the title shows the information, not a
        // table the session had nothing to do with.
        if (Shell.Game->Drilling())
            Shell.Game->DisplayMode = dmInformation;
    }
    if (Shell.AttractTimer)
        Shell.AttractTimer->Active = true;
}

void PlayClickSound()
{
    Shell.Game->PlayClick();
}

bool OnCloseQuery()
{
    const bool wasRunning = Shell.Game->Running();
    if (wasRunning)
        Shell.Game->StopGame();
    return !wasRunning;
}

bool ShellAlive()
{
    return Shell.Game != nullptr;
}

void DiscardShell()
{
    // The engine frees its timers when its loop ends (or never ran); the
    // game's destruction stops the game, and the stop handler must not touch
    // the attract timer then.
    Shell.AttractTimer = nullptr;
    Shell.Game.reset();
    Shell.MenuButtons.reset();
    Shell.LearnButtons.reset();
    Shell.GameOverButtons.reset();
    Shell.LettersButton.reset();
    Shell.PractiseButton.reset();
    Shell.LearnPanel.reset();
}

void OnExit()
{
    if (!Shell.FailedAsset.empty())
    {
        // The game never started: the files stay as they were.
        DiscardShell();
        return;
    }
    // A termination signal may come while the name box is open: the result
    // typed so far is stored as a close would store it.
    Shell.Game->EndNameEntry();
    Shell.Game->SaveSettings();
    Shell.Game->SaveHiscores();
    Shell.Game->Progress.SaveIfChanged();
    DiscardShell();
}
