#include "page_drill.h"

#include "assets.h"
#include "drill_sets.h"
#include "shell.h"
#include "title.h"
#include "xg_i18n.h"

namespace
{
// TRANSLATORS: a button of the book (198 pixels wide) that starts a practice
// of the letters of the page shown.
const char* const Caption = N_("PRACTISE THIS PAGE");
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

void SetPractiseButtonCaption()
{
    if (Shell.PractiseButton && Shell.PractiseButton->Button(0))
        Shell.PractiseButton->SetCaption(0, Tr(Caption));
}

void SetUpPractiseButton()
{
    SetUpButtonLikeReplay(*Shell.PractiseButton, ButtonX, ButtonY, ButtonW, ButtonH, Tr(Caption));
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
