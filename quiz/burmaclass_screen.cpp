// The quiz screen: background, top bar, syllable box and choices while a
// round runs, the mistakes panel and game-over layer once the game is lost.
// Every fade and flash is read from ActionManager; nothing here changes the
// game's state except UpdateGame's ticking.
#include <cmath>

#include "answer_mark.h"
#include "burmaclass.h"
#include "glyph_fit.h"
#include "res1.h"
#include "xg_i18n.h"
#include "xg_text.h"
#include "xg_wrap.h"
#include "zgl_api.h"

namespace
{
constexpr uint8_t TextOpaque = 240; // syllable, name, frame and choice texts when shown
constexpr uint8_t FillOpaque = 192; // syllable box fill when shown
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t BoxNormal = 0x003070;
constexpr uint32_t FlashEnd = 0x3080C0;     // every flash fades towards this, not to BoxNormal
constexpr uint32_t CorrectGreen = 0x40F040; // light enough for the dark mistakes panel
constexpr uint32_t ChoiceText = 0xFF9010;
constexpr uint32_t RightFlash = 0xFFF000; // where the right answer was, fading to FlashEnd
// Orange is unreadable on the yellow flash; black keeps at least 4.97:1 over
// its whole fade to FlashEnd.
constexpr uint32_t RightFlashText = 0x000000;
// Black or white, whichever stands out more from a flash's fill: the red
// flash fades through colours too dark for black, and orange is unreadable
// on the green and the red.
uint32_t InkOn(uint32_t fill)
{
    auto channel = [fill](int shift)
    {
        const double c = static_cast<double>((fill >> shift) & 0xFF) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
    // (l + 0.05) / 0.05 against black, 1.05 / (l + 0.05) against white.
    return (l + 0.05) * (l + 0.05) >= 0.05 * 1.05 ? 0x000000 : 0xFFFFFF;
}
// LISTEN's ear in the middle of the syllable box.
constexpr float EarSize = 128, EarX = 605 - EarSize / 2, EarY = 225 - EarSize / 2;
// After an answer the letter's name in Latin letters, between the syllable
// box and the choices.
constexpr float NameX = SyllableLeft + SyllableSide / 2, NameY = SyllableTop + SyllableSide + 6;
constexpr float NameScale = 1.5f;
constexpr float IPAScale = 1.0f, IPAGap = 12;
constexpr uint32_t IPAColor = 0xD0F0D0; // as in the learn book
// The time-out card, beside the syllable box and as tall: "Time's up", the
// letter whose time ran out, its name and its answer.
constexpr float CardW = 200, CardGap = 10;
constexpr float CardX = SyllableLeft - CardGap - CardW, CardY = SyllableTop, CardH = SyllableSide;
constexpr float CardMiddle = CardX + CardW / 2;
constexpr float CardHeadingY = CardY + 8, CardLetterY = CardY + 40, CardNameY = CardY + 138;
constexpr float TimedOutBoxX = CardMiddle - ChoiceSize / 2, TimedOutBoxY = CardY + 166;
// TRANSLATORS: the heading of the card shown when a round's time ran out
// (200 pixels wide).
const char* const TimesUp = N_("Time's up");
constexpr uint32_t CardHeading = 0xFFF060;
constexpr float TopBarHeight = 54;         // the lives, level, score and time
constexpr float FirstLifeX = 102;          // the lives drawn 22 apart after LIVES
constexpr uint32_t SelectedRed = 0xFFA0A0; // light enough for the dark panel

void FilledAndFramed(float x, float y, float w, float h, uint32_t fill, uint8_t fillAlpha,
                     uint32_t frame, uint8_t frameAlpha)
{
    zgl::pr2d_Rect(x, y, w, h, fill, fillAlpha, PR2D_FILL);
    zgl::pr2d_Rect(x, y, w, h, frame, frameAlpha, 0);
}

// A dark plate behind a line of text that stands on the picture, whose
// light sky or water would leave it unreadable: left, top and the line's
// width and height, with a margin.
void DrawPlate(float left, float top, float width, float height)
{
    constexpr float Margin = 6;
    zgl::pr2d_Rect(left - Margin, top - Margin / 2, width + 2 * Margin, height + Margin, 0x202020,
                   200, PR2D_FILL);
}

uint8_t Alpha(int32_t value)
{
    return static_cast<uint8_t>(value);
}
// The round's answer is being shown: a right or wrong answer's flash, or a
// drill's time-out pause.
bool ShowingAnswer(const TBurmeseClass& game)
{
    const TActionControlManager& actions = *game.ActionManager;
    return actions.IsActive(actRight) || actions.IsActive(actWrong) ||
           (game.Drilling() && actions.IsActive(actTimeOut));
}

std::string Reading(int32_t item)
{
    return ShownReading(DrillItem(item));
}

// TEXT centred on the screen at TOP, on a plate, at SCALE or smaller so
// that it fits 760 px (a longer translation).
void DrawCentredOnPlate(zglPFont font, const std::string& text, uint32_t color, float top,
                        float scale, float step)
{
    const float fitted = FitToWidth(font, text, scale, step, 760);
    const float width = zgl::text_GetWidth(font, text.c_str(), fitted);
    DrawPlate(400 - width / 2, top, width,
              zgl::text_GetHeight(font, 0, text.c_str(), fitted, step));
    DrawShadowText(font, text, color, 400, top, fitted, step, TEXT_HALIGN_CENTER);
}

// The letter centred in its box and its name in the box's upper-left corner;
// LISTEN shows the ear until the round is answered.
void DrawSyllableBox(const TBurmeseClass& game)
{
    const TActionControlManager& actions = *game.ActionManager;
    uint8_t textAlpha = TextOpaque, fillAlpha = FillOpaque;
    if (actions.IsActive(actIntro) && actions.GetStep(actIntro) == 0)
    {
        textAlpha = Alpha(actions.Value(actIntro, 0, TextOpaque, true));
        fillAlpha = Alpha(actions.Value(actIntro, 0, FillOpaque, true));
    }
    constexpr float Left = 470, Top = 90, Side = 270;
    constexpr uint32_t Centred = TEXT_HALIGN_CENTER | TEXT_VALIGN_CENTER;
    FilledAndFramed(Left, Top, Side, Side, game.LevelColor, fillAlpha, White, textAlpha);
    if (game.Listening() && !ShowingAnswer(game))
    {
        // The letter is heard, not shown: the ear plays it again.
        zgl::ssprite2d_Draw(game.EarTexture, EarX, EarY, EarSize, EarSize, 0, textAlpha, FX_BLEND);
        return;
    }
    // The name in the box's corner first; the letter fits below its ink.
    const std::string& name = DrillItem(game.BurmeseIndex()).Name;
    const TInkFrame box{Left, Top, Left + Side, Top + Side};
    const float nameScale = FitScale(game.BurmeseFont, name, 485, 95, 0.32f, 0, 0, box);
    const zglTRect nameInk = InkAt(game.BurmeseFont, name, 485, 95, nameScale, 0, 0);
    TInkFrame letterBox = box;
    if (nameInk.H > 0)
        letterBox.Top = nameInk.Y + nameInk.H;
    const float letterScale =
        FitScale(game.BurmeseFont, game.Burmese(), 605, 225, 1.45f, 0, Centred, letterBox);
    zgl::text_DrawEx(game.BurmeseFont, 605, 225, letterScale, 0, game.Burmese().c_str(), textAlpha,
                     game.LevelInk, Centred);
    zgl::text_DrawEx(game.BurmeseFont, 485, 95, nameScale, 0, name.c_str(), textAlpha,
                     game.LevelInk, 0);
}

// After an answer, the item as it is said and its IPA, side by side under
// the box: letters of one sound and one transliteration (the two TA) are
// told apart by the names.
void DrawAnswerName(const TBurmeseClass& game)
{
    if (!ShowingAnswer(game))
        return;
    const TDrillItem& item = DrillItem(game.BurmeseIndex());
    const std::string reading = ShownReading(item);
    const float readingWidth = zgl::text_GetWidth(game.MainFont, reading.c_str(), NameScale);
    const float ipaWidth =
        item.IPA.empty() ? 0 : zgl::text_GetWidth(game.TextFont, item.IPA.c_str(), IPAScale);
    const float gap = item.IPA.empty() ? 0 : IPAGap;
    const float left = NameX - (readingWidth + gap + ipaWidth) / 2;
    DrawPlate(left, NameY, readingWidth + gap + ipaWidth,
              zgl::text_GetHeight(game.MainFont, 0, reading.c_str(), NameScale, 0));
    DrawShadowText(game.MainFont, reading, White, left, NameY, NameScale, 0, 0);
    if (!item.IPA.empty())
        DrawShadowText(game.TextFont, item.IPA, IPAColor, left + readingWidth + gap, NameY + 2,
                       IPAScale, 0, 0);
}

// A Latin answer at the choices' scale, smaller where it is wider than its
// box (the words' meanings, the long vowels).
float ChoiceScale(zglPFont font, const std::string& text)
{
    constexpr float Scale = 2.2f, Room = ChoiceSize - 10;
    const float width = zgl::text_GetWidth(font, text.c_str(), Scale);
    return width > Room ? Scale * Room / width : Scale;
}

// LISTEN offers Burmese letters, each fitted inside its choice box.
void DrawLetterChoice(const TBurmeseClass& game, int32_t slot, const zglTRect& rect, uint8_t alpha,
                      uint32_t color)
{
    const std::vector<int32_t>& letters = game.ChoiceLetters();
    if (slot < 0 || static_cast<size_t>(slot) >= letters.size())
        return;
    const std::string& letter = DrillItem(letters[size_t(slot)]).Burmese;
    if (letter.empty())
        return;
    constexpr uint32_t Centred = TEXT_HALIGN_CENTER | TEXT_VALIGN_CENTER;
    const float x = rect.X + rect.W / 2, y = rect.Y + rect.H / 2;
    const TInkFrame box{rect.X, rect.Y, rect.X + rect.W, rect.Y + rect.H};
    const float scale = FitScale(game.BurmeseFont, letter, x, y, 0.5f, 0, Centred, box);
    zgl::text_DrawEx(game.BurmeseFont, x, y, scale, 0, letter.c_str(), alpha, color, Centred);
}

// Choice i's text fades in during intro step i + 1; the answer flashes colour the boxes.
void DrawChoices(const TBurmeseClass& game)
{
    const TActionControlManager& actions = *game.ActionManager;
    const bool intro = actions.IsActive(actIntro);
    const int32_t introStep = actions.GetStep(actIntro);
    for (int32_t i = 0; i < game.ChoiceCount(); ++i)
    {
        uint8_t textAlpha = TextOpaque;
        if (intro && introStep < i + 1)
            textAlpha = 0;
        else if (intro && introStep == i + 1)
            textAlpha = Alpha(actions.Value(actIntro, 0, TextOpaque, true));

        // Later tests win where the slots coincide.
        uint32_t box = BoxNormal, text = ChoiceText;
        // The flash's colour says it to most; its mark says it to everyone.
        bool marked = false;
        TAnswerMark mark = TAnswerMark::Right;
        if (i == game.HitSlot && actions.IsActive(actRight))
        {
            box = actions.ColorValue(actRight, 0x00FF00, FlashEnd);
            text = InkOn(box);
            marked = true;
        }
        if (i == game.MissSlot && actions.IsActive(actWrong))
        {
            box = actions.ColorValue(actWrong, 0xFF0000, FlashEnd);
            text = InkOn(box);
            marked = true, mark = TAnswerMark::Wrong;
        }
        // PRACTICE keeps a timed-out round on the screen with its answer shown.
        const bool shownAfterTimeOut = game.Drilling() && actions.IsActive(actTimeOut);
        if (i == game.MissAnswerSlot && (actions.IsActive(actWrong) || shownAfterTimeOut))
        {
            box =
                actions.ColorValue(shownAfterTimeOut ? actTimeOut : actWrong, RightFlash, FlashEnd);
            text = RightFlashText;
            marked = true, mark = TAnswerMark::Right;
        }

        const zglTRect rect{static_cast<float>(game.ChoiceLeft(i)), ChoiceTop, ChoiceSize,
                            ChoiceSize};
        FilledAndFramed(rect.X, rect.Y, rect.W, rect.H, box, 224, 0x60E0FF, 248);
        if (game.Listening())
            DrawLetterChoice(game, i, rect, textAlpha, text == ChoiceText ? White : text);
        else
            zgl::text_DrawInRectEx(game.MainFont, rect,
                                   ChoiceScale(game.MainFont, game.GetChoice(i)), 0,
                                   game.GetChoice(i).c_str(), textAlpha, text,
                                   TEXT_HALIGN_CENTER | TEXT_VALIGN_CENTER);
        if (marked)
            DrawAnswerMark(mark, rect.X + rect.W / 2, rect.Y + rect.H, TextOpaque);
    }
}

// During the time-out pause, beside the next round's syllable box: the letter
// whose time ran out, its name, and its answer in a box flashing as the right
// one does after a wrong answer.
void DrawTimedOut(const TBurmeseClass& game)
{
    const TActionControlManager& actions = *game.ActionManager;
    if (!actions.IsActive(actTimeOut) || game.Drilling())
        return;
    const TMistake& missed = game.TimedOut();
    FilledAndFramed(CardX, CardY, CardW, CardH, 0x303030, 224, White, 240);
    if (game.Lang == 0)
    {
        // A longer heading in another language is drawn smaller, inside the card.
        const TInkFrame heading{CardX, CardY, CardX + CardW, CardLetterY};
        const float scale = FitScale(game.MainFont, Tr(TimesUp), CardMiddle, CardHeadingY, 1.4f,
                                     0.5f, TEXT_HALIGN_CENTER, heading);
        DrawShadowText(game.MainFont, Tr(TimesUp), CardHeading, CardMiddle, CardHeadingY, scale,
                       0.5f, TEXT_HALIGN_CENTER);
    }
    const TInkFrame room{CardX + 8, CardLetterY, CardX + CardW - 8, CardNameY - 4};
    const float scale = FitScale(game.BurmeseFont, missed.Burmese, CardMiddle, CardLetterY, 0.73f,
                                 0.6f, TEXT_HALIGN_CENTER, room);
    DrawShadowText(game.BurmeseFont, missed.Burmese, White, CardMiddle, CardLetterY, scale, 0.6f,
                   TEXT_HALIGN_CENTER);
    DrawShadowText(game.MainFont, Reading(missed.Letter), White, CardMiddle, CardNameY, 1.25f, 0,
                   TEXT_HALIGN_CENTER);
    const zglTRect rect{TimedOutBoxX, TimedOutBoxY, ChoiceSize, ChoiceSize};
    FilledAndFramed(rect.X, rect.Y, rect.W, rect.H,
                    actions.ColorValue(actTimeOut, RightFlash, FlashEnd), 224, 0x60E0FF, 248);
    zgl::text_DrawInRectEx(game.MainFont, rect, 2.2f, 0, missed.English.c_str(), TextOpaque,
                           RightFlashText, TEXT_HALIGN_CENTER | TEXT_VALIGN_CENTER);
}

// Slot 3 holds the first mistake, so the last one reads leftmost. A letter
// fits its column of the panel above the "Correct is:" row.
void DrawMistakesPanel(const TBurmeseClass& game)
{
    constexpr float LetterY = 246, CorrectY = 380;
    constexpr float LetterScale = 0.73f, LetterStep = 0.6f;
    constexpr float LabelWidth = 255 - 10 - 90; // to the first column, less its margin
    FilledAndFramed(80, 215, 640, 226, 0x303030, 200, White, 240);
    // A longer translation is drawn smaller: the heading inside the panel,
    // the labels left of the first column.
    const std::string mistakes = game.GetText(txtMistakes);
    DrawShadowText(game.MainFont, mistakes, White, 90, 225,
                   FitToWidth(game.MainFont, mistakes, 1.2f, 0.8f, 620), 0.8f, 0);
    const std::string correct = game.GetText(txtCorrectIs), selected = game.GetText(txtYouSelected);
    DrawShadowText(game.MainFont, correct, CorrectGreen, 90, CorrectY,
                   FitToWidth(game.MainFont, correct, 1.2f, 0.7f, LabelWidth), 0.7f, 0);
    DrawShadowText(game.MainFont, selected, SelectedRed, 90, 410,
                   FitToWidth(game.MainFont, selected, 1.2f, 0.7f, LabelWidth), 0.7f, 0);
    for (size_t i = 1; i <= 3; ++i)
    {
        const float x = static_cast<float>(160 * i + 95);
        const TMistake& mistake = game.Mistakes()[i];
        const TInkFrame column{x - 10, 215, x + 150, CorrectY};
        DrawShadowText(game.BurmeseFont, mistake.Burmese, White, x, LetterY,
                       FitScale(game.BurmeseFont, mistake.Burmese, x, LetterY, LetterScale,
                                LetterStep, 0, column),
                       LetterStep, 0);
        DrawShadowText(game.MainFont, mistake.English, CorrectGreen, x, CorrectY, 1.2f, 0.7f, 0);
        DrawShadowText(game.MainFont, mistake.Selected, SelectedRed, x, 410, 1.2f, 0.7f, 0);
    }
}
} // namespace

int32_t TBurmeseClass::ChoiceLeft(int32_t index) const
{
    return 644 - (ChoiceCount() - 1 - index) * 105;
}

std::string TBurmeseClass::GetChoice(int32_t index) const
{
    if (index < 0 || index >= ChoiceCount())
        return {};
    return choices_[static_cast<size_t>(index)];
}

std::string TBurmeseClass::GetStatusLine() const
{
    // Once the game or the session is over no round's time is left.
    const std::string timeLeft =
        lost_ ? std::string() : "   " + GetText(txtTimeLeft) + IntToText(time_);
    if (Drilling())
        // TRANSLATORS: the practice screen's status line: the round's number
        // of all rounds, then the right answers so far; the time left may follow.
        return Lang == 0 ? Format(Tr("ROUND: %1$d/%2$d   RIGHT: %3$d"), sessionRound_,
                                  PracticeRounds, score_) +
                               timeLeft
                         : IntToText(sessionRound_) + "/" + IntToText(PracticeRounds) + "   " +
                               IntToText(score_) + timeLeft;
    return GetText(txtLevel) + IntToText(level_ + 1) + "   " + GetText(txtScore) +
           IntToText(score_) + timeLeft;
}

void TBurmeseClass::UpdateGame()
{
    if (running_ && ready_ && !lost_)
        ++answerTicks_;
    if (running_)
    {
        ActionManager->TickAll();
        AnswerKeptChoice();
    }
    if (lost_)
        UpdateNameEntry();
}

void TBurmeseClass::DrawGame()
{
    zgl::ssprite2d_Draw(BackgroundTexture, 0, 0, 800, 600, 0, 255, FX_BLEND);

    zgl::pr2d_Rect(0, 0, 800, TopBarHeight, 0x202020, LevelAlpha, PR2D_FILL);
    if (Drilling())
        DrawPracticeBar();
    else
    {
        // A longer word than LIVES is drawn smaller, clear of the first life.
        const std::string lives = GetText(txtLives);
        DrawShadowText(MainFont, lives, White, 16, 14,
                       FitToWidth(MainFont, lives, 1.6f, 0.5f, FirstLifeX - 6 - 16), 0.5f, 0);
        for (int32_t k = 1; k <= lives_; ++k)
            zgl::ssprite2d_Draw(LifeTexture, FirstLifeX + static_cast<float>(22 * (k - 1)), 4, 20,
                                48, 0, 224, FX_BLEND);
    }
    // Up to the exit button.
    DrawShadowText(MainFont, GetStatusLine(), White, 210, 14,
                   FitToWidth(MainFont, GetStatusLine(), 1.6f, 0.5f, 745 - 210), 0.5f, 0);

    if (!lost_)
    {
        DrawSyllableBox(*this);
        DrawAnswerName(*this);
        DrawChoices(*this);
        DrawTimedOut(*this);
    }
    else if (Drilling())
    {
        DrawSummary();
        if (GameOverButtons)
            GameOverButtons->Draw();
    }
    else
    {
        DrawMistakesPanel(*this);
        DrawCentredOnPlate(MainFont, GetText(txtGameOver), 0xF02000, 70, 3, 0.75f);
        if (IsHiscore())
            DrawCentredOnPlate(MainFont, GetText(txtNewHiscore), 0xFFF000, 125, 1.35f, 0.9f);
        HiscoreEdit->Draw();
        if (GameOverButtons)
            GameOverButtons->Draw();
    }

    InGameButtons->Draw();
}
