// YOUR PROGRESS: the learner's record on the title screen, one page a set
// (drill_sets.h). The letters stand in the learn book's groups, the other
// sets in rows as their pages show them; each item is coloured by its
// Leitner box, with its share of right answers and its reading. A click on
// the title's panel opens it at once, the arrows at its foot (or the Left
// and Right keys) turn its pages; after a game or a practice session a
// button leads to it, on the page of the set just drilled.
#pragma once

#include <cstdint>
#include <string>

// The title's panel, where the information, the high scores and this panel show.
constexpr float TitlePanelX = 97, TitlePanelY = 105, TitlePanelW = 496, TitlePanelH = 410;

// The fill of a letter's cell: box 1 red to box 5 green; grey for a letter never asked.
uint32_t LetterBoxColor(int32_t box, bool seen);
// "75%", or "-" for a letter never asked.
std::string ShareRightText(int32_t asked, int32_t right);

// The page shown, a TDrillSet.
extern int32_t ProgressPage;
// The page-turning arrows at the panel's foot, logical pixels.
constexpr float ProgressArrowW = 50, ProgressArrowH = 30;
constexpr float ProgressArrowY = TitlePanelY + TitlePanelH - 36;
constexpr float ProgressPreviousX = TitlePanelX + 8;
constexpr float ProgressNextX = TitlePanelX + TitlePanelW - 8 - ProgressArrowW;

// OnLoad: the YOUR PROGRESS button of the game-over screen, in REPLAY's look.
void SetUpLettersButton();
// The button's caption in the language spoken now.
void SetLettersButtonCaption();
// The quiz screen's update: the button comes and goes with REPLAY and MENU;
// a click ends the game and opens the panel.
void UpdateLettersButton();
void DrawLettersButton();
// The title screen's update: a click on the panel switches between the
// information or high scores and YOUR PROGRESS; on YOUR PROGRESS a click on
// an arrow, Left or Right turns the page.
void UpdateLettersPanel();
// What its arrows and the title's panel do, for the keyboard's focus: a
// page turned by -1 or 1, the panel opened on the letters (with the click).
void TurnProgressPage(int32_t by);
void OpenProgress();
void DrawLettersPanel();
// Under the information and the high scores: where YOUR PROGRESS is found.
void DrawLettersHint();
