// The Burmese letter quiz, the concrete game object: one letter a round,
// its transliteration to be clicked among ChooseLimit choices within
// TimeLimit seconds, three lives, one point a right answer. Timed feedback
// runs on the inherited ActionManager; the screen is drawn by DrawGame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "drill_sets.h"
#include "letter_record.h"
#include "practice_schedule.h"
#include "xg_basegame.h"

// One mistake of the current game, for the game-over panel.
struct TMistake
{
    std::string Burmese;  // the letter asked, font code
    std::string English;  // the right transliteration
    std::string Selected; // the one clicked, or "--" when the time ran out
    int32_t Letter = -1;  // the item asked (drill_sets.h; a letter in GAME); -1 for an empty slot
};

// The quiz's timed actions, numbered as in ActionManager.
enum TQuizAction : int32_t
{
    actIntro = 0,    // round intro: box fades in (38 ticks), then one step of 8 per choice
    actRight = 1,    // right-answer flash, 80 ticks
    actWrong = 2,    // wrong-answer flash, 130 ticks
    actGameOver = 3, // game-over sequence, 255 ticks
    actUnused = 4,   // 255 ticks, never started
    actTimeOut = 5,  // time-out pause, 120 ticks
};

// The quiz's sound slots, after the base class's click and music slots
// (sndClick .. sndMusic2); the shell's LoadSoundSet fills them in this order.
enum : int32_t
{
    SoundStart = 3, // a round's letter appears
    SoundRight = 4,
    SoundLost = 5, // the game is over
    SoundWrong = 6,
    SoundSlots = 7, // the length of Sounds
};

// What PLAY starts, chosen in OPTIONS and kept in config.ini as "mode".
enum TQuizMode : int32_t
{
    qmGame = 0,     // three lives, the clock, the high-score tables
    qmPractice = 1, // 30 rounds drawn from the letters' record, no lives, no tables
    qmListen = 2,   // PRACTICE heard: the letter's recording, Burmese letters to choose from
};
constexpr int32_t QuizModeCount = 3;

// The options menu's MOTION entry: the generic entry that stands between
// LEVEL and MODE.
constexpr TCfgOption cfgMotion = cfgResolution;

// The recording of one letter (0..37) that LISTEN plays, below the data folder.
std::string LetterVoiceFile(int32_t letter);
// The recording of any item of any set (drill_sets.h); empty for a bad id.
std::string ItemVoiceFile(int32_t item);
constexpr int32_t PracticeRounds = 30; // rounds of a PRACTICE session

// The syllable box on the quiz screen, logical pixels; LISTEN's ear is in it.
constexpr float SyllableLeft = 470, SyllableTop = 90, SyllableSide = 270;
// Choice box geometry on the quiz screen, logical pixels.
constexpr float ChoiceTop = 404;
constexpr float ChoiceSize = 96;

class TBurmeseClass : public TBaseGameClass
{
  public:
    TBurmeseClass();

    // [SECTION] The current round, read-only
    const std::string& Burmese() const { return burmese_; } // item asked, font code
    const std::string& English() const { return english_; } // its answer
    // The item asked (drill_sets.h): in GAME and LETTERS the letter, 0..37.
    int32_t BurmeseIndex() const { return burmeseIndex_; }
    int32_t ChooseLimit() const { return chooseLimit_; } // choices at this level, 4..7
    int32_t CorrectChoice() const { return correctChoice_; }
    const std::vector<std::string>& Choices() const { return choices_; }
    const std::array<TMistake, 4>& Mistakes() const { return mistakes_; }  // slots 1..3
    const std::array<std::string, 5>& History() const { return history_; } // newest at 0
    uint32_t LevelColor = 0;      // fill of the syllable box at this level
    uint8_t LevelAlpha = 0;       // opacity of the top bar at this level
    uint32_t LevelInk = 0xFFFFFF; // the letter and its name on the syllable box
    // Slots of the last right answer, the last wrong answer and of the right
    // choice at that wrong answer; 0 at start, never reset.
    int32_t HitSlot = 0, MissSlot = 0, MissAnswerSlot = 0;
    // The letter whose time ran out last and its answer: the quiz screen shows
    // them during the time-out pause, beside the next round.
    const TMistake& TimedOut() const { return timedOut_; }

    // Every item's record, updated by every round; progress.dat.
    TLetterRecords Progress;

    // [SECTION] Modes and the practice session
    int32_t QuizMode = qmGame;    // a TQuizMode; takes effect at the next PLAY
    int32_t DrillSet = dsLetters; // a TDrillSet that PRACTICE and LISTEN ask; GAME: letters
    // PRACTISE THIS PAGE: the learn page's items, asked in PRACTICE whatever
    // MODE and SET say, until PLAY empties it. Items of one set.
    std::vector<int32_t> PageDrill;
    // The mode the next or the running round follows: PRACTICE for a page's drill.
    int32_t Mode() const { return PageDrill.empty() ? QuizMode : int32_t(qmPractice); }
    // The set the rounds come from: the page's, SET's, or the letters in GAME.
    int32_t RoundSet() const;
    // PRACTICE and LISTEN: no lives, no high scores; a time-out is a miss that
    // keeps the round shown.
    bool Drilling() const { return Mode() != qmGame; }
    bool Listening() const { return Mode() == qmListen; }
    // The item offered in each choice slot (the answer compares the answers'
    // texts, as ever); LISTEN shows them.
    const std::vector<int32_t>& ChoiceLetters() const { return choiceLetters_; }
    void ListenAgain(); // the ear: the round's recording once more
    int32_t SessionRound() const { return sessionRound_; }       // rounds asked, 1..PracticeRounds
    int32_t SessionAnswered() const { return sessionAnswered_; } // rounds answered or timed out
    bool SessionOver() const { return Drilling() && lost_; }     // the summary is shown
    // Ends a session early (Escape): the summary with REPLAY and MENU.
    void EndSession();
    // Letters of this session whose box rose, and those it leaves in box 1.
    std::vector<int32_t> MovedUp() const;
    std::vector<int32_t> StillInBoxOne() const;
    void NextModeOption(); // the options menu's MODE entry
    void UpdateModeOption();
    void NextSetOption(); // the options menu's SET entry
    void UpdateSetOption();
    void UpdateMotionOption() override;
    void NextLanguageOption(); // the options menu's LANGUAGE entry
    void UpdateLanguageOption();
    // Speaks LanguageChoice (AUTO: the desktop's language) from now on:
    // the open menu's captions, the name prompt and, through
    // OnLanguageChanged, the shell's buttons.
    void ApplyLanguage();
    std::function<void()> OnLanguageChanged;
    void ReadCustomSettings() override;
    void WriteCustomSettings(TSettingsWriter& settings) override;

    // [SECTION] Links the shell sets: its handles and its game-over buttons, not owned
    zglPFont MainFont = nullptr;
    zglPFont BurmeseFont = nullptr;
    zglPTexture LifeTexture = nullptr;
    zglPTexture EarTexture = nullptr;               // LISTEN's replay picture, the learn book's
    zglPTexture BackgroundTexture = nullptr;        // the current level's picture
    TButtonManagerClass* GameOverButtons = nullptr; // REPLAY, MENU
    zglPFont TextFont = nullptr;                    // the IPA strings of the learn pages
    TButtonManagerClass* LearnButtons = nullptr;    // previous, next, close, listen
    const uint8_t* LearnPage = nullptr;             // the learn page shown, 0..16

    // [SECTION] Game operations
    void ApplyLevel() override;
    void UpdateMusicOption() override;
    void UpdateSoundOption() override;
    void UpdateLevelOption() override;
    void NewGame() override;
    void NewRound() override;
    std::string GetText(int32_t index) const override;
    bool HasLanguage(int32_t lang) const override;
    // The options panel's note: whether its changes reach config.ini.
    void UpdateOptionsNote();
    void StartGame();          // PLAY and REPLAY
    void Answer(int32_t slot); // a click on choice box slot
    // The key of choice slot: answers at once while the choices are open;
    // pressed while they fade in, it is kept and answers as soon as that
    // choice is there. Otherwise, and for a bad slot, nothing.
    void ChoiceKey(int32_t slot);
    void SecondTick(); // every 1000 ms: the round's countdown
    void ActionStarted(int32_t index);
    void ActionFinished(int32_t index);
    void CyclePanel();        // every 15 s: information and high scores alternate
    void BeforeShowOptions(); // the options menu's captions

    // [SECTION] Learn pages
    // The learn panel's drawing hook: the page LearnPage, then LearnButtons.
    void DrawLearn(int32_t mode);
    // One page, 0..16; a negative page draws nothing.
    void DrawLearnPage(int32_t page);

    // [SECTION] Quiz screen
    void DrawGame();
    void UpdateGame(); // every 16-ms update while Running
    int32_t ChoiceCount() const { return static_cast<int32_t>(choices_.size()); }
    int32_t ChoiceLeft(int32_t index) const;    // 644 - (ChoiceCount - 1 - index) * 105
    std::string GetChoice(int32_t index) const; // empty for a bad index
    std::string GetStatusLine() const; // PRACTICE: the round of the session and the right answers

  private:
    // The items a round may ask and those its choices come from.
    void RoundItems(std::vector<int32_t>& asked, std::vector<int32_t>& offered) const;
    // Enough items for a round at this level: one that may be asked (in GAME
    // not in History) and ChooseLimit different answers (and sounds, heard).
    bool RoundPossible(const std::vector<int32_t>& asked,
                       const std::vector<int32_t>& offered) const;

    std::string burmese_;
    std::string english_;
    std::vector<std::string> choices_;
    std::vector<int32_t> choiceLetters_;
    int32_t burmeseIndex_ = 0;
    std::array<TMistake, 4> mistakes_;
    std::array<std::string, 5> history_;
    TMistake timedOut_;
    int32_t answerTicks_ = 0; // 16-ms updates since the choices opened this round
    int32_t keptChoice_ = -1; // a choice key pressed during this round's intro, or -1
    void AnswerKeptChoice();  // once its choice is there
    // The session: its rounds (shown, and answered or timed out), the record
    // at its start, the letters it asked and had a result for.
    int32_t sessionRound_ = 0;
    int32_t sessionAnswered_ = 0;
    TLetterRecords sessionStart_;
    std::array<bool, RecordItems> sessionAsked_{};
    TPracticeSchedule schedule_;
    // After a round's feedback: the next round, or the summary after the last.
    void NextOrEnd();
    void DrillResult(bool right); // the round's result in the schedule and the session
    int32_t PickLetter(const std::vector<int32_t>& asked); // the round's item by the mode's rule
    // The practice screen's parts: top bar, and summary (burmaclass_practice.cpp).
    void DrawPracticeBar();
    void DrawSummary();
    std::string DrilledText() const; // "NUMERALS", "NUMERALS: THIS PAGE"
    int32_t correctChoice_ = 0;
    int32_t chooseLimit_ = 4;
};
