#include "page_drill.h"

#include "assets.h"
#include "drill_sets.h"
#include "shell.h"
#include "title.h"

namespace
{
const char* const Caption = "PRACTISE THIS PAGE";
// Between the ear (368..432) and the next-page arrow (650..), as tall as the ear.
constexpr float ButtonX = 442, ButtonY = 464, ButtonW = 198, ButtonH = 60;

void StartPageDrill()
{
    TBurmeseClass& game = *Shell.Game;
    game.PageDrill = PageItems(LearnPage);
    Shell.LearnPanel->Hide();
    game.StopVoice();
    game.DisplayMode = dmInformation;
    SetBackground(game.Level() + 1);
    if (Shell.AttractTimer)
        Shell.AttractTimer->Active = false;
    game.StartGame();
}
} // namespace

void SetUpPractiseButton()
{
    SetUpButtonLikeReplay(*Shell.PractiseButton, ButtonX, ButtonY, ButtonW, ButtonH, Caption);
}

void UpdatePractiseButton()
{
    TBurmeseClass& game = *Shell.Game;
    TButtonManagerClass& set = *Shell.PractiseButton;
    set.Visible = game.DisplayMode == dmLearn && game.Lang == 0 && !PageItems(LearnPage).empty();
    set.Enabled = set.Visible && Shell.LearnButtons->Enabled;
    if (set.Clicked(0))
        StartPageDrill();
}

void DrawPractiseButton()
{
    Shell.PractiseButton->Draw();
}
