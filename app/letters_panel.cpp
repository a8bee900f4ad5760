#include <algorithm>
#include <string>
#include <vector>

#include "assets.h"
#include "drill_sets.h"
#include "glyph_fit.h"
#include "letters_panel.h"
#include "res1.h"
#include "shell.h"
#include "title.h"
#include "xg_i18n.h"
#include "xg_text.h"
#include "xg_wrap.h"
#include "xg_wrap_lines.h"
#include "zgl_api.h"

namespace
{
// TRANSLATORS: the heading of the page of the learner's progress, before
// the name of the set shown (LETTERS, TONES ...); it ends with a space.
const char* const Heading = N_("YOUR PROGRESS: ");
// TRANSLATORS: a hint on the title screen; YOUR PROGRESS is the caption of
// the button it points to.
const char* const Hint = N_("Click here for YOUR PROGRESS");
// TRANSLATORS: the caption of a button (about 180 pixels wide) that opens
// the page of the learner's progress, letter by letter.
const char* const ButtonCaption = N_("YOUR PROGRESS");
// TRANSLATORS: the legend of the progress page: each letter's box (1 to 5
// of the learning boxes) is coloured from red to green; grey ones were never
// asked.
const char* const Legend = N_("box 1 to 5: red to green   grey: not asked yet");

constexpr uint32_t BoxColors[LeitnerBoxes] = {0xC02828, 0xD06A18, 0xB89A10, 0x6A9A20, 0x1E9040};
constexpr uint32_t UnseenColor = 0x505050;
// Two columns of four groups; a group is a row of up to five cells.
constexpr float CellW = 44, CellH = 66, CellGap = 3;
constexpr float ColumnX[2] = {TitlePanelX + 12, TitlePanelX + 12 + 5 * (CellW + CellGap) + 14};
constexpr float GroupTop = TitlePanelY + 44, GroupPitch = CellH + 18;
constexpr float LetterScale = 0.3f, ShareRowHeight = 19;
// Under each letter's cell, in the gap to the next group: its transliteration.
constexpr float ReadingScale = 0.7f, ReadingGap = 2;
// The other sets: a grid of cells of up to CellMaxH, Columns a row.
constexpr int32_t SetColumns[DrillSetCount] = {5, 3, 5, 5, 3};
constexpr float GridLeft = TitlePanelX + 12, GridRight = TitlePanelX + TitlePanelW - 12;
constexpr float GridBottom = ProgressArrowY - 6, GridGap = 6, CellMaxH = 100;
constexpr float ItemScale = 0.45f, TextRowHeight = 17, SmallText = 0.8f;
constexpr uint32_t ArrowColor = 0x16548E, ArrowActive = 0x1670D0;
// Right of REPLAY and MENU on the game-over screen and the summary, the
// three centred under the panel.
constexpr float ButtonX = 510, ButtonY = 455, ButtonW = 180, ButtonH = 60;

bool MouseIn(float left, float top, float w, float h)
{
    const int32_t x = zgl::mouse_X(), y = zgl::mouse_Y();
    return x >= left && x < left + w && y >= top && y < top + h;
}

bool OnTitlePanel()
{
    return MouseIn(TitlePanelX, TitlePanelY, TitlePanelW, TitlePanelH);
}

// A text at scale, smaller where it is wider than width.
float FittedScale(zglPFont font, const std::string& text, float scale, float width)
{
    const float w = zgl::text_GetWidth(font, text.c_str(), scale);
    return w > width && w > 0 ? scale * width / w : scale;
}

void DrawLetterCell(int32_t letter, float x, float y)
{
    const TBurmeseClass& game = *Shell.Game;
    const TLetterRecord& record = game.Progress.Get(letter);
    const bool seen = record.Asked > 0;
    zgl::pr2d_Rect(x, y, CellW, CellH, LetterBoxColor(record.Box, seen), 230, PR2D_FILL);
    zgl::pr2d_Rect(x, y, CellW, CellH, 0xFFFFFF, 96, 0);
    const std::string& burmese = LetterBurmese[static_cast<size_t>(letter)];
    // Tall letters and those with tails are drawn smaller, clear of the share below.
    const TInkFrame room{x, y, x + CellW, y + CellH - ShareRowHeight};
    const float scale = FitScale(Shell.BurmeseFont, burmese, x + CellW / 2, y + 4, LetterScale, 0,
                                 TEXT_HALIGN_CENTER, room);
    zgl::text_DrawEx(Shell.BurmeseFont, x + CellW / 2, y + 4, scale, 0, burmese.c_str(), 255,
                     0xFFFFFF, TEXT_HALIGN_CENTER);
    DrawShadowText(Shell.MainFont, ShareRightText(record.Asked, record.Right), 0xFFFFFF,
                   x + CellW / 2, y + CellH - 18, 0.75f, 0, TEXT_HALIGN_CENTER);
    const TDrillItem& item = DrillItem(letter);
    const std::string reading = item.Set == dsWords ? Tr(item.Answer.c_str()) : item.Answer;
    DrawShadowText(Shell.MainFont, reading, 0xE0E0E0, x + CellW / 2, y + CellH + ReadingGap,
                   FittedScale(Shell.MainFont, reading, ReadingScale, CellW + CellGap), 0,
                   TEXT_HALIGN_CENTER);
}

void DrawLettersPage()
{
    for (int32_t group = 0; group + FirstLetterPage <= LastLetterPage; ++group)
    {
        const TLetterRange& range = PageLetterRange[group + FirstLetterPage];
        const float x = ColumnX[group / 4];
        const float y = GroupTop + static_cast<float>(group % 4) * GroupPitch;
        for (int32_t letter = range.First; letter <= range.Last; ++letter)
            if (letter >= 0 && static_cast<size_t>(letter) < LetterBurmese.size())
                DrawLetterCell(letter,
                               x + static_cast<float>(letter - range.First) * (CellW + CellGap), y);
    }
}

// A reading on one line, or on two where one would be drawn smaller than
// SmallestReading of SmallText ("keeey (high tone)" in a narrow cell): the
// syllable, then the tone's name in its brackets.
constexpr float SmallestReading = 0.9f;
std::vector<std::string> ReadingLines(const std::string& reading, float width)
{
    if (FittedScale(Shell.MainFont, reading, SmallText, width) >= SmallText * SmallestReading)
        return {reading};
    const size_t open = reading.find(" (");
    if (open != std::string::npos)
        return {reading.substr(0, open), reading.substr(open + 1)};
    std::vector<std::string> lines =
        WrapLines(reading, width,
                  [](const std::string& line)
                  { return zgl::text_GetWidth(Shell.MainFont, line.c_str(), SmallText); });
    std::string rest; // all past the first line, on the second
    for (size_t i = 1; i < lines.size(); ++i)
        rest += (rest.empty() ? "" : " ") + lines[i];
    return rest.empty() ? lines : std::vector<std::string>{lines[0], rest};
}

// An item of another set: the item, its share right and its reading.
void DrawItemCell(int32_t id, float x, float y, float w, float h)
{
    const TLetterRecord& record = Shell.Game->Progress.Get(id);
    const TDrillItem& item = DrillItem(id);
    zgl::pr2d_Rect(x, y, w, h, LetterBoxColor(record.Box, record.Asked > 0), 230, PR2D_FILL);
    zgl::pr2d_Rect(x, y, w, h, 0xFFFFFF, 96, 0);
    // The tone's name in the player's language, as the quiz shows it; a
    // reading one line would shrink past reading takes two, the item less room.
    const std::vector<std::string> lines = ReadingLines(ShownReading(item), w - 6);
    const float readingTop = y + h - float(lines.size() + 1) * TextRowHeight;
    const TInkFrame room{x, y, x + w, readingTop};
    const float scale = FitScale(Shell.BurmeseFont, item.Burmese, x + w / 2, y + 4, ItemScale, 0,
                                 TEXT_HALIGN_CENTER, room);
    zgl::text_DrawEx(Shell.BurmeseFont, x + w / 2, y + 4, scale, 0, item.Burmese.c_str(), 255,
                     0xFFFFFF, TEXT_HALIGN_CENTER);
    for (size_t i = 0; i < lines.size(); ++i)
        DrawShadowText(
            Shell.MainFont, lines[i], 0xFFFFFF, x + w / 2, readingTop + float(i) * TextRowHeight,
            FittedScale(Shell.MainFont, lines[i], SmallText, w - 6), 0, TEXT_HALIGN_CENTER);
    DrawShadowText(Shell.MainFont, ShareRightText(record.Asked, record.Right), 0xFFFFFF, x + w / 2,
                   y + h - TextRowHeight, 0.75f, 0, TEXT_HALIGN_CENTER);
}

void DrawSetPage(int32_t set)
{
    const std::vector<int32_t>& items = SetItems(set);
    const int32_t columns = SetColumns[set];
    const int32_t rows = (static_cast<int32_t>(items.size()) + columns - 1) / columns;
    if (rows < 1)
        return;
    const float w = (GridRight - GridLeft - GridGap * float(columns - 1)) / float(columns);
    const float h =
        std::min(CellMaxH, (GridBottom - GroupTop - GridGap * float(rows - 1)) / float(rows));
    for (size_t i = 0; i < items.size(); ++i)
    {
        const float column = float(int32_t(i) % columns), row = float(int32_t(i) / columns);
        DrawItemCell(items[i], GridLeft + column * (w + GridGap), GroupTop + row * (h + GridGap), w,
                     h);
    }
}

void DrawArrow(float x, const char* arrow)
{
    const uint32_t fill =
        MouseIn(x, ProgressArrowY, ProgressArrowW, ProgressArrowH) ? ArrowActive : ArrowColor;
    zgl::pr2d_Rect(x, ProgressArrowY, ProgressArrowW, ProgressArrowH, fill, 230, PR2D_FILL);
    zgl::pr2d_Rect(x, ProgressArrowY, ProgressArrowW, ProgressArrowH, 0xFFFFFF, 160, 0);
    DrawShadowText(Shell.MainFont, arrow, 0xFFFFFF, x + ProgressArrowW / 2, ProgressArrowY + 3,
                   1.5f, 0, TEXT_HALIGN_CENTER);
}

void TurnPage(int32_t by)
{
    ProgressPage = (ProgressPage + by + DrillSetCount) % DrillSetCount;
}
} // namespace

int32_t ProgressPage = dsLetters;

uint32_t LetterBoxColor(int32_t box, bool seen)
{
    if (!seen || box < 1 || box > LeitnerBoxes)
        return UnseenColor;
    return BoxColors[box - 1];
}

std::string ShareRightText(int32_t asked, int32_t right)
{
    if (asked <= 0)
        return "-";
    return PercentText(
        static_cast<int32_t>((static_cast<int64_t>(right) * 100 + asked / 2) / asked));
}

// [SECTION] After a game

void SetLettersButtonCaption()
{
    if (Shell.LettersButton && Shell.LettersButton->Button(0))
        Shell.LettersButton->SetCaption(0, Tr(ButtonCaption));
}

void SetUpLettersButton()
{
    SetUpButtonLikeReplay(*Shell.LettersButton, ButtonX, ButtonY, ButtonW, ButtonH,
                          Tr(ButtonCaption));
}

void UpdateLettersButton()
{
    TBurmeseClass& game = *Shell.Game;
    TButtonManagerClass& set = *Shell.LettersButton;
    set.Visible = game.Lost();
    set.Enabled = Shell.GameOverButtons->Enabled;
    if (!set.Clicked(0))
        return;
    ProgressPage = game.RoundSet(); // the set just drilled
    game.StopGame();
    game.DisplayMode = dmLetters;
}

void DrawLettersButton()
{
    if (Shell.Game->Running())
        Shell.LettersButton->Draw();
}

// [SECTION] On the title screen

void TurnProgressPage(int32_t by)
{
    Shell.Game->PlayClick();
    TurnPage(by);
}

void OpenProgress()
{
    Shell.Game->PlayClick();
    Shell.Game->DisplayMode = dmLetters;
    ProgressPage = dsLetters;
}

void UpdateLettersPanel()
{
    TBurmeseClass& game = *Shell.Game;
    const bool panel = game.DisplayMode == dmInformation || game.DisplayMode == dmHiscores ||
                       game.DisplayMode == dmLetters;
    if (!Shell.MenuButtons->Enabled || !panel)
        return;
    if (game.DisplayMode == dmLetters)
    {
        const int32_t by = zgl::key_Press(K_LEFT) ? -1 : zgl::key_Press(K_RIGHT) ? 1 : 0;
        if (by != 0)
        {
            TurnProgressPage(by);
            return;
        }
    }
    if (!zgl::mouse_Click(M_BLEFT) || !OnTitlePanel())
        return;
    game.PlayClick();
    if (game.DisplayMode == dmLetters &&
        MouseIn(ProgressPreviousX, ProgressArrowY, ProgressArrowW, ProgressArrowH))
        TurnPage(-1);
    else if (game.DisplayMode == dmLetters &&
             MouseIn(ProgressNextX, ProgressArrowY, ProgressArrowW, ProgressArrowH))
        TurnPage(1);
    else if (game.DisplayMode == dmLetters)
        game.DisplayMode = dmInformation;
    else
    {
        game.DisplayMode = dmLetters;
        ProgressPage = dsLetters;
    }
}

void DrawLettersHint()
{
    const TBurmeseClass& game = *Shell.Game;
    if (game.Running() || game.OptionsVisible() || Shell.LearnPanel->IsShown() ||
        (game.DisplayMode != dmInformation && game.DisplayMode != dmHiscores) || game.Lang != 0)
        return;
    DrawShadowText(Shell.MainFont, Tr(Hint), 0xFFF060, TitlePanelX + TitlePanelW / 2,
                   TitlePanelY + TitlePanelH - 26,
                   FitToWidth(Shell.MainFont, Tr(Hint), 1.0f, 0.5f, TitlePanelW - 20), 0.5f,
                   TEXT_HALIGN_CENTER);
}

void DrawLettersPanel()
{
    const TBurmeseClass& game = *Shell.Game;
    zgl::pr2d_Rect(TitlePanelX, TitlePanelY, TitlePanelW, TitlePanelH, 0x202020, 216, PR2D_FILL);
    zgl::pr2d_Rect(TitlePanelX, TitlePanelY, TitlePanelW, TitlePanelH, 0xFFFFFF, 216, 0);
    const int32_t page = std::clamp(ProgressPage, 0, DrillSetCount - 1);
    if (game.Lang == 0)
    {
        const std::string heading = std::string(Tr(Heading)) + SetName(page);
        DrawShadowText(Shell.MainFont, heading, 0xFFF060, TitlePanelX + 10, TitlePanelY + 7,
                       FitToWidth(Shell.MainFont, heading, 1.5f, 1, TitlePanelW - 20), 1, 0);
        DrawShadowText(Shell.MainFont, Tr(Legend), 0xC0C0C0, TitlePanelX + TitlePanelW / 2,
                       TitlePanelY + TitlePanelH - 20,
                       FitToWidth(Shell.MainFont, Tr(Legend), 0.8f, 0.3f, TitlePanelW - 20), 0.3f,
                       TEXT_HALIGN_CENTER);
    }
    if (page == dsLetters)
        DrawLettersPage();
    else
        DrawSetPage(page);
    DrawArrow(ProgressPreviousX, "<");
    DrawArrow(ProgressNextX, ">");
}
