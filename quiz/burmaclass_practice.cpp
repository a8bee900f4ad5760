// PRACTICE and LISTEN: the session's rounds and its end, the items'
// recordings, the MODE and SET options and their keys in config.ini, the
// practice screen's top bar and the closing summary.
#include <algorithm>

#include "burmaclass.h"
#include "glyph_fit.h"
#include "res1.h"
#include "xg_i18n.h"
#include "xg_text.h"
#include "xg_wrap.h"
#include "zgl_api.h"

namespace
{
// The mode's own words; like the text table's captions, a language the
// table lacks shows none.
// TRANSLATORS: the three ways to play, in OPTIONS after "MODE: " (a button
// 200 pixels wide) and at the top of the screen while playing.
const TMessage ModeNames[QuizModeCount] = {NC_("mode", "GAME"), NC_("mode", "PRACTICE"),
                                           NC_("mode", "LISTEN")};
// TRANSLATORS: an entry of OPTIONS, before GAME, PRACTICE or LISTEN; it ends
// with a space.
const char* const ModeOption = N_("MODE: ");
// TRANSLATORS: an entry of OPTIONS, before LETTERS, TONES ...; it ends with
// a space.
const char* const SetOption = N_("SET: ");
// TRANSLATORS: the heading of the summary after a practice session.
const char* const SummaryHeading = N_("PRACTICE DONE");
// TRANSLATORS: the heading of the summary after a listening session.
const char* const ListenHeading = N_("LISTENING DONE");
// TRANSLATORS: the summary's labels, each above a row of letters.
const char* const MovedUpLabel = N_("Moved up a box:");
const char* const BoxOneLabel = N_("Still in box 1:");
// TRANSLATORS: in place of the letters of a summary's row that has none.
const char* const NoneLabel = N_("none");
// TRANSLATORS: after the set's name (e.g. "LETTERS: THIS PAGE") on the
// practice screen when the session drills one page of the book.
const char* const PageLabel = N_(": THIS PAGE");
constexpr float SetLabelY = 62;

constexpr uint32_t White = 0xFFFFFF;
constexpr float ListenVolume = 0.9f;
// Light enough for the dark summary panel.
constexpr uint32_t Green = 0x40F040, Red = 0xFFA0A0;
// The summary panel and its two lists of letters, each under its label.
constexpr float PanelX = 80, PanelY = 120, PanelW = 640, PanelH = 320;
constexpr float ListLeft = 100, ListRight = PanelX + PanelW - 20;
constexpr float UpLabelY = PanelY + 50, LowLabelY = PanelY + 180, LabelHeight = 30;
constexpr float UpListBottom = LowLabelY - 6, LowListBottom = PanelY + PanelH - 8;
// Letters are drawn at LetterScale where they fit and smaller where there
// are many; the gaps keep wide letters apart, shadows included.
constexpr float LetterScale = 0.36f, SmallestLetterScale = 0.1f;
constexpr float LetterGap = 10, RowGap = 6;

std::string Word(const char* english, int32_t lang)
{
    return lang == 0 ? Tr(english) : std::string();
}

std::string Word(const TMessage& english, int32_t lang)
{
    return lang == 0 ? TrC(english) : std::string();
}

// A letter of a list and where text_DrawEx draws it.
struct TPlacedLetter
{
    const std::string* Text;
    float X, Y;
};

// The letters in rows from (ListLeft, top) no wider than ListRight, at the
// largest scale (LetterScale at most) whose rows end above bottom; at the
// smallest scale the rows that do not fit are left out.
std::vector<TPlacedLetter> LayOutLetters(zglPFont font, const std::vector<int32_t>& letters,
                                         float top, float bottom, float& scale)
{
    std::vector<TPlacedLetter> placed;
    for (scale = LetterScale;; scale *= 0.9f)
    {
        const bool last = scale * 0.9f < SmallestLetterScale;
        // One row height for all: every letter drawn at one y keeps one line.
        float inkTop = 0, inkBottom = 0;
        std::vector<zglTRect> inks;
        for (int32_t letter : letters)
        {
            const zglTRect ink = InkAt(font, DrillItem(letter).Burmese, 0, 0, scale, 0, 0);
            inks.push_back(ink);
            inkTop = std::min(inkTop, ink.Y);
            inkBottom = std::max(inkBottom, ink.Y + ink.H);
        }
        const float rowHeight = inkBottom - inkTop + 1; // the shadow
        placed.clear();
        float x = ListLeft, rowTop = top;
        bool fits = true;
        for (size_t i = 0; i < letters.size(); ++i)
        {
            const float width = inks[i].W + 1;
            if (x > ListLeft && x + width > ListRight)
            {
                x = ListLeft;
                rowTop += rowHeight + RowGap;
            }
            if (rowTop + rowHeight > bottom)
            {
                fits = false;
                break;
            }
            placed.push_back({&DrillItem(letters[i]).Burmese, x - inks[i].X, rowTop - inkTop});
            x += width + LetterGap;
        }
        if (fits || last)
            return placed;
    }
}

// One list of the summary: its label, then its letters or "none".
void DrawLetterList(zglPFont mainFont, zglPFont burmeseFont, int32_t lang, const char* label,
                    uint32_t color, float labelY, const std::vector<int32_t>& letters, float bottom)
{
    const std::string labelText = Word(label, lang);
    DrawShadowText(mainFont, labelText, color, 90, labelY,
                   FitToWidth(mainFont, labelText, 1.2f, 0.7f, PanelW - 20), 0.7f, 0);
    std::vector<int32_t> known;
    for (int32_t letter : letters)
        if (DrillItem(letter).Set >= 0)
            known.push_back(letter);
    if (known.empty())
    {
        DrawShadowText(mainFont, Word(NoneLabel, lang), White, ListLeft, labelY + 34, 1.1f, 0.7f,
                       0);
        return;
    }
    float scale = LetterScale;
    for (const TPlacedLetter& letter :
         LayOutLetters(burmeseFont, known, labelY + LabelHeight, bottom, scale))
        DrawShadowText(burmeseFont, *letter.Text, White, letter.X, letter.Y, scale, 0, 0);
}
} // namespace

std::string LetterVoiceFile(int32_t letter)
{
    return letter >= 0 && letter < LetterCount ? DrillItem(letter).Voice : std::string();
}

std::string ItemVoiceFile(int32_t item)
{
    return DrillItem(item).Voice;
}

void TBurmeseClass::ListenAgain()
{
    // The recording is the lesson itself, heard whatever the sound switch says.
    const std::string voice = ItemVoiceFile(burmeseIndex_);
    if (!voice.empty())
        PlayVoice(voice, ListenVolume);
}

// [SECTION] The session

void TBurmeseClass::NextOrEnd()
{
    if (sessionRound_ >= PracticeRounds)
        EndSession();
    else
        NewRound();
}

// A round left by Escape before its result counts neither in the tally nor
// in the summary's letters.
void TBurmeseClass::DrillResult(bool right)
{
    schedule_.Result(burmeseIndex_, right);
    if (burmeseIndex_ >= 0 && burmeseIndex_ < RecordItems)
        sessionAsked_[size_t(burmeseIndex_)] = true;
    ++sessionAnswered_;
}

void TBurmeseClass::EndSession()
{
    if (!running_ || !Drilling() || lost_)
        return;
    ActionManager->StopAll();
    ready_ = false;
    lost_ = true; // the session is over: the quiz screen shows the summary
    Progress.SaveIfChanged();
    if (GameOverButtons)
    {
        GameOverButtons->Enabled = true;
        GameOverButtons->Visible = true;
    }
}

std::vector<int32_t> TBurmeseClass::MovedUp() const
{
    std::vector<int32_t> letters;
    for (int32_t i = 0; i < RecordItems; ++i)
        if (sessionAsked_[size_t(i)] && Progress.Get(i).Box > sessionStart_.Get(i).Box)
            letters.push_back(i);
    return letters;
}

std::vector<int32_t> TBurmeseClass::StillInBoxOne() const
{
    std::vector<int32_t> letters;
    for (int32_t i = 0; i < RecordItems; ++i)
        if (sessionAsked_[size_t(i)] && Progress.Get(i).Box == 1)
            letters.push_back(i);
    return letters;
}

// [SECTION] The MODE option

void TBurmeseClass::NextModeOption()
{
    QuizMode = (QuizMode + 1) % QuizModeCount;
    UpdateModeOption();
    SaveSettings();
}

void TBurmeseClass::UpdateModeOption()
{
    const int32_t mode = std::clamp(QuizMode, 0, QuizModeCount - 1);
    ConfigMenu->SetCaption(cfgParam1, Word(ModeOption, Lang) + Word(ModeNames[mode], Lang));
}

void TBurmeseClass::NextSetOption()
{
    DrillSet = (std::clamp(DrillSet, 0, DrillSetCount - 1) + 1) % DrillSetCount;
    UpdateSetOption();
    SaveSettings();
}

void TBurmeseClass::UpdateSetOption()
{
    const int32_t set = std::clamp(DrillSet, 0, DrillSetCount - 1);
    ConfigMenu->SetCaption(cfgParam2, Word(SetOption, Lang) + (Lang == 0 ? SetName(set) : ""));
}

void TBurmeseClass::ReadCustomSettings()
{
    // A file from before the modes, or a mode this version lacks, gives GAME;
    // one from before the sets, or a set it lacks, LETTERS.
    QuizMode = qmGame;
    if (zgl::ini_IsKey("game", "mode"))
    {
        const int32_t mode = zgl::ini_ReadKeyInt("game", "mode");
        if (mode >= 0 && mode < QuizModeCount)
            QuizMode = mode;
    }
    DrillSet = dsLetters;
    if (zgl::ini_IsKey("game", "set"))
    {
        const int32_t set = zgl::ini_ReadKeyInt("game", "set");
        if (set >= 0 && set < DrillSetCount)
            DrillSet = set;
    }
}

void TBurmeseClass::WriteCustomSettings(TSettingsWriter& settings)
{
    // GAME is what a file without the key gives, so it needs none: a GAME
    // player's config.ini keeps the keys it always had.
    if (QuizMode != qmGame)
        settings.WriteInt("game", "mode", QuizMode);
    if (DrillSet != dsLetters)
        settings.WriteInt("game", "set", DrillSet);
}

// [SECTION] The practice screen

void TBurmeseClass::DrawPracticeBar()
{
    const int32_t mode = std::clamp(Mode(), 0, QuizModeCount - 1);
    // The mode's name up to the status line at 210; a longer one is drawn smaller.
    const std::string name = Word(ModeNames[mode], Lang);
    DrawShadowText(MainFont, name, 0xFFF000, 16, 14, FitToWidth(MainFont, name, 1.6f, 0.5f, 184),
                   0.5f, 0);
    // Under the bar, what is drilled, left of the syllable box; the
    // summary's tally says it there.
    if (!lost_)
        DrawShadowText(MainFont, DrilledText(), 0xFFF000, 16, SetLabelY,
                       FitToWidth(MainFont, DrilledText(), 1.2f, 0.5f, SyllableLeft - 10 - 16),
                       0.5f, 0);
}

std::string TBurmeseClass::DrilledText() const
{
    return (Lang == 0 ? std::string(SetName(RoundSet())) : std::string()) +
           (PageDrill.empty() ? std::string() : Word(PageLabel, Lang));
}

void TBurmeseClass::DrawSummary()
{
    zgl::pr2d_Rect(PanelX, PanelY, PanelW, PanelH, 0x303030, 200, PR2D_FILL);
    zgl::pr2d_Rect(PanelX, PanelY, PanelW, PanelH, White, 240, 0);
    const std::string heading = Word(Listening() ? ListenHeading : SummaryHeading, Lang);
    DrawShadowText(MainFont, heading, 0x40E040, 400, 50,
                   FitToWidth(MainFont, heading, 3, 0.75f, 760), 0.75f, TEXT_HALIGN_CENTER);
    const std::string tally =
        // TRANSLATORS: the summary's tally: the right answers of all answered.
        Lang == 0 ? Format(Tr("%1$d right of %2$d"), score_, sessionAnswered_)
                  : IntToText(score_) + IntToText(sessionAnswered_);
    // The tally on the left, what was drilled on the right, each in its half.
    constexpr float Half = PanelW / 2 - 20;
    DrawShadowText(MainFont, tally, White, 90, PanelY + 10,
                   FitToWidth(MainFont, tally, 1.2f, 0.8f, Half), 0.8f, 0);
    DrawShadowText(MainFont, DrilledText(), 0xFFF000, PanelX + PanelW - 10, PanelY + 10,
                   FitToWidth(MainFont, DrilledText(), 1.2f, 0.8f, Half), 0.8f, TEXT_HALIGN_RIGHT);
    DrawLetterList(MainFont, BurmeseFont, Lang, MovedUpLabel, Green, UpLabelY, MovedUp(),
                   UpListBottom);
    DrawLetterList(MainFont, BurmeseFont, Lang, BoxOneLabel, Red, LowLabelY, StillInBoxOne(),
                   LowListBottom);
}
