#include "title.h"

#include <cmath>

#include "assets.h"
#include "click_guard.h"
#include "key_focus.h"
#include "letters_panel.h"
#include "page_drill.h"
#include "play_keys.h"
#include "res1.h"
#include "shell.h"
#include "xg_i18n.h"
#include "xg_random.h"
#include "xg_text.h"
#include "xg_wrap.h"
#include "zgl_api.h"

std::array<TFloatingSyllable, FloaterCount> Floaters;
int32_t Pulse = 0;
uint8_t LearnPage = 0;

namespace
{
// Pages 2..8 come with a recording.
bool PageHasVoice(uint8_t page)
{
    return page >= 2 && page <= 8;
}

void StopAttract()
{
    if (Shell.AttractTimer)
        Shell.AttractTimer->Active = false;
}

void UpdateWidgetStates()
{
    const TBurmeseClass& game = *Shell.Game;
    const bool panelShown = Shell.LearnPanel->IsShown();
    TButtonManagerClass& menu = *Shell.MenuButtons;
    // With the options open the menu stays in sight but takes no input; with the learn panel open
    // it is hidden as well. UpdateTitleScreen also reads Enabled, so that Enter cannot start a
    // game from behind either panel.
    menu.Enabled = !game.Running() && !game.OptionsVisible() && !panelShown;
    menu.Visible = !game.Running() && !panelShown;
    TButtonManagerClass& learn = *Shell.LearnButtons;
    learn.Visible = !game.Running() && game.DisplayMode == dmLearn;
    learn.Enabled = learn.Visible;
    if (learn.Visible)
        learn.SetButtonVisible(btnListen, PageHasVoice(LearnPage));
}

void UpdateQuizScreen()
{
    TBurmeseClass& game = *Shell.Game;
    TButtonManagerClass& gameOver = *Shell.GameOverButtons;
    // Enter and Space belong to the name box while it is open, also in the
    // update whose Enter closes it.
    const bool typing = game.HiscoreEdit->Visible() || game.Keyboard->Visible();
    game.UpdateGame();
    gameOver.Enabled = game.Lost() && !game.Keyboard->Visible();
    if (gameOver.Clicked(btnReplay) ||
        (gameOver.Enabled && !typing && ConfirmPressed() && !KeyFocusTookConfirm()))
    {
        StopAttract();
        game.StartGame();
    }
    if (gameOver.Clicked(btnMenu))
        game.StopGame();
    // Escape ends a practice session with its summary; from there, or in a
    // game, it leaves for the title screen.
    if (zgl::key_Press(K_ESCAPE) && game.Drilling() && !game.SessionOver())
        game.EndSession();
    else if (zgl::key_Press(K_ESCAPE) || game.ExitButtonClicked())
        game.StopGame();
    if (game.Ready())
    {
        // Hit-tested here rather than as buttons: the boxes are drawn by the quiz.
        for (int32_t i = 0; i < game.ChoiceCount(); ++i)
            if (Shell.MenuButtons->AreaClicked(game.FxOn, static_cast<float>(game.ChoiceLeft(i)),
                                               ChoiceTop, ChoiceSize, ChoiceSize))
                game.Answer(i);
    }
    // Before the choices are open too: the quiz keeps a key of the intro.
    if (!typing)
        game.ChoiceKey(PressedChoiceSlot(game.ChoiceCount()));
    // LISTEN: a click on the ear, or Enter or Space, plays the letter again.
    if (game.Listening() && !game.Lost() &&
        (Shell.MenuButtons->AreaClicked(game.FxOn, SyllableLeft, SyllableTop, SyllableSide,
                                        SyllableSide) ||
         ConfirmPressed()))
        game.ListenAgain();
    UpdateLettersButton();
}

void CloseLearnSection()
{
    Shell.LearnPanel->Hide();
    Shell.Game->DisplayMode = dmInformation;
    Shell.Game->StopVoice();
}

void UpdateLearnSection()
{
    TBurmeseClass& game = *Shell.Game;
    TButtonManagerClass& learn = *Shell.LearnButtons;
    if (learn.Clicked(btnClose))
        CloseLearnSection();
    if (learn.Clicked(btnListen) && LearnPage <= LastLearnPage)
        game.PlayVoice(std::string(VoiceFolder) + VoiceFiles[LearnPage], 0.8f);
    if (game.DisplayMode == dmLearn)
    {
        learn.SetButtonVisible(btnPrevious, LearnPage > 0);
        learn.SetButtonVisible(btnNext, LearnPage < LastLearnPage);
        const uint8_t page = LearnPage;
        if (learn.Clicked(btnPrevious) && LearnPage > 0)
            --LearnPage;
        if (learn.Clicked(btnNext) && LearnPage < LastLearnPage)
            ++LearnPage;
        // A page's recording belongs to that page only.
        if (LearnPage != page)
            game.StopVoice();
    }
}

// Escape closes what is open, one thing at a time; only the bare title
// screen quits.
void EscapeOnTitle()
{
    TBurmeseClass& game = *Shell.Game;
    if (Shell.LearnPanel->IsShown())
    {
        if (game.DisplayMode == dmLearn)
            CloseLearnSection();
    }
    else if (game.OptionsVisible())
        game.ConfigMenu->Hide();
    else if (game.DisplayMode == dmLetters)
        game.DisplayMode = dmInformation;
    else
        zgl::zgl_Exit();
}

// Without motion the syllables stay beyond the right edge, where they
// start; those on the screen when motion stops go back there.
void MoveFloaters()
{
    if (!Shell.Game->Motion())
    {
        for (int32_t i = 1; i <= FloaterCount; ++i)
            if (Floaters[static_cast<size_t>(i - 1)].X <= 800)
                RespawnFloater(i);
        return;
    }
    for (int32_t i = 1; i <= FloaterCount; ++i)
    {
        TFloatingSyllable& floater = Floaters[static_cast<size_t>(i - 1)];
        --floater.X;
        if (floater.X < -120)
            RespawnFloater(i);
    }
}

void UpdateTitleScreen()
{
    TBurmeseClass& game = *Shell.Game;
    TButtonManagerClass& menu = *Shell.MenuButtons;
    game.UpdateOptions();
    Shell.LearnPanel->Update();
    if (zgl::key_Press(K_ESCAPE))
        EscapeOnTitle();
    else if (menu.Clicked(btnExit))
        zgl::zgl_Exit();
    if (menu.Clicked(btnOptions))
        game.ShowOptions();
    if (menu.Clicked(btnLearn))
    {
        LearnPage = 0;
        game.DisplayMode = dmLearn;
        Shell.LearnPanel->Show();
    }
    UpdateLearnSection();
    UpdatePractiseButton();
    UpdateLettersPanel();
    if (menu.Clicked(btnPlay) || (menu.Enabled && ConfirmPressed() && !KeyFocusTookConfirm()))
    {
        game.PageDrill.clear(); // PLAY drills what OPTIONS says
        SetBackground(game.Level() + 1);
        game.DisplayMode = dmInformation;
        StopAttract();
        game.StartGame();
    }
    MoveFloaters();
}

// The glow spans 160..255 of red and green: at half of full, as the pulse
// once began, the yellow is too dark for the panel.
uint32_t HeadingColor()
{
    const uint32_t pulse = 160 + (static_cast<uint32_t>(Pulse) - 128) * 95 / 127;
    return pulse * 0x10000 + pulse * 0x100;
}

// The information text's lines: as wide as its English lines always were,
// and no lower than the panel (107, 147 in the panel 97..593 x 105..515).
constexpr float InfoWidth = 452, InfoHeight = 360;

void DrawInformationPanel()
{
    const TBurmeseClass& game = *Shell.Game;
    zgl::pr2d_Rect(97, 105, 496, 410, 0x202020, 216, PR2D_FILL);
    zgl::pr2d_Rect(97, 105, 496, 410, 0xFFFFFF, 216, 0);
    zgl::text_DrawEx(Shell.MainFont, 107, 112, 1.5f, 1, game.GetText(txtInfoHeading).c_str(), 255,
                     HeadingColor(), 0);
    // Broken into lines here: a translation's lines break elsewhere.
    const TWrapped info =
        WrapToBox(Shell.MainFont, game.GetText(txtInformation), InfoWidth, InfoHeight, 1.28f, 0);
    DrawShadowText(Shell.MainFont, info.Text, 0xFFFFFF, 107, 147, info.Scale, 0, 0);
}

// The note of scores not saved: under the tenth row (at 417, 26 high) and
// above the hint to YOUR PROGRESS at 489, clear of both.
constexpr float NoteY = 456;

void DrawHiscorePanel()
{
    TBurmeseClass& game = *Shell.Game;
    // The information panel's dark ground: over the bare picture the white
    // names and scores were hard to read.
    zgl::pr2d_Rect(97, 105, 496, 410, 0x202020, 216, PR2D_FILL);
    zgl::pr2d_Rect(97, 105, 496, 410, 0xFFFFFF, 216, 0);
    const std::string heading = game.GetText(txtHiscoresHeading) + game.GetText(txtLevelInHeading) +
                                IntToText(game.Level() + 1) + "):";
    zgl::text_DrawEx(Shell.MainFont, 107, 112, FitToWidth(Shell.MainFont, heading, 1.5f, 1, 476), 1,
                     heading.c_str(), 255, HeadingColor(), 0);
    game.DrawHiscores(Shell.MainFont, ScoresTextX, 120, 27, 0, ScoresScale, txtNoHiscores,
                      0xFFFFFF);
    if (game.Hiscores->NotSaved())
        DrawShadowText(Shell.MainFont, game.GetText(txtScoresNotSaved), 0xFFFF60, 107, NoteY,
                       FitToWidth(Shell.MainFont, game.GetText(txtScoresNotSaved), 1.0f, 0, 476), 0,
                       0);
}

void DrawTitleScreen()
{
    TBurmeseClass& game = *Shell.Game;
    zgl::ssprite2d_Draw(Shell.TitleTexture, 0, 0, 800, 600, 0, 255, FX_BLEND);
    for (const TFloatingSyllable& floater : Floaters)
    {
        const float x = static_cast<float>(floater.X);
        const float y = static_cast<float>(floater.Y) +
                        static_cast<float>(floater.Amplitude) *
                            std::sin(x / 30 + static_cast<float>(floater.Phase));
        zgl::text_DrawEx(Shell.BurmeseFont, x, y, 0.8f, 0, floater.Text.c_str(), 144, 0xFFFFFF, 0);
    }
    zgl::ssprite2d_Draw(Shell.LogoTexture, 0, 0, 800, 64, 0, 255, FX_BLEND);
    DrawShadowText(Shell.MainFont, Tr(FooterText), 0xFFFFFF, 400, 62,
                   FitToWidth(Shell.MainFont, Tr(FooterText), 0.84f, 1.3f, 760), 1.3f,
                   TEXT_HALIGN_CENTER);
    // The heading's glow pulses; without motion it stays at its brightest.
    Pulse = game.Motion() ? ((Pulse + 1) & 127) | 128 : 255;
    if (game.DisplayMode == dmInformation)
        DrawInformationPanel();
    else if (game.DisplayMode == dmHiscores)
        DrawHiscorePanel();
    else if (game.DisplayMode == dmLetters)
        DrawLettersPanel();
    Shell.LearnPanel->Draw();
    game.DrawOptions();
}
} // namespace

void RespawnFloater(int32_t index)
{
    if (index < 1 || index > FloaterCount)
        return;
    TFloatingSyllable& floater = Floaters[static_cast<size_t>(index - 1)];
    // Floater 1 starts at 901 to 1040 and floater 10 at 1801 to 1940, so the syllables enter
    // spread out instead of in a bunch.
    floater.X = 801 + Random(140) + 100 * index;
    floater.Y = 42 + Random(200);
    floater.Phase = Random(360);
    floater.Amplitude = 10 + Random(90);
    const int32_t letter = Random(static_cast<int32_t>(LetterBurmese.size()));
    floater.Text =
        LetterBurmese.empty() ? std::string() : LetterBurmese[static_cast<size_t>(letter)];
}

void ResetTitleState()
{
    ResetClickGuard();
    ResetKeyFocus();
    Floaters = {};
    Pulse = 0;
    LearnPage = 0;
}

void OnUpdate()
{
    Shell.Game->FollowWindowMode();
    BeginClickGuard();
    UpdateWidgetStates();
    UpdateKeyFocus();
    Shell.Game->Keyboard->Update();
    if (Shell.Game->Running())
        UpdateQuizScreen();
    else
        UpdateTitleScreen();
    EndClickGuard();
    EndKeyFocus();
    zgl::key_ClearState();
    zgl::mouse_ClearState();
}

void OnDraw()
{
    TBurmeseClass& game = *Shell.Game;
    zgl::batch2d_Begin();
    if (!game.Running())
        DrawTitleScreen();
    else
        game.DrawGame();
    Shell.MenuButtons->Draw();
    DrawLettersHint();
    DrawLettersButton();
    game.Keyboard->Draw();
    DrawKeyFocus();
    zgl::batch2d_End();
}
