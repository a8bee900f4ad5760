// YOUR LETTERS: the learner's record of the 38 letters on the title screen,
// in the learn book's groups, each letter coloured by its Leitner box with
// its share of right answers. A click on the title's panel opens it at once;
// after a game or a practice session a button leads to it.
#pragma once

#include <cstdint>
#include <string>

// The title's panel, where the information, the high scores and this panel show.
constexpr float TitlePanelX = 97, TitlePanelY = 105, TitlePanelW = 496, TitlePanelH = 410;

// The fill of a letter's cell: box 1 red to box 5 green; grey for a letter never asked.
uint32_t LetterBoxColor(int32_t box, bool seen);
// "75%", or "-" for a letter never asked.
std::string ShareRightText(int32_t asked, int32_t right);

// OnLoad: the YOUR LETTERS button of the game-over screen, in REPLAY's look.
void SetUpLettersButton();
// The quiz screen's update: the button comes and goes with REPLAY and MENU;
// a click ends the game and opens the panel.
void UpdateLettersButton();
void DrawLettersButton();
// The title screen's update: a click on the panel switches between the
// information or high scores and YOUR LETTERS.
void UpdateLettersPanel();
void DrawLettersPanel();
// Under the information and the high scores: where YOUR LETTERS is found.
void DrawLettersHint();
