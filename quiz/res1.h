// Fixed Burmese-script content of the quiz: the 38-letter table, the learn
// pages' voice files, labels and examples, the page titles, the on/off words
// and the interface text table.
//
// Burmese text is kept in the code of the Burmese font "Burma-128pt.zfi"
// (Latin letters, digits, punctuation and a few accented letters each stand
// for one glyph) and is never converted. Text in square brackets is IPA in
// Unicode, drawn with "Dejavu-20pt.zfi". All strings are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// [SECTION] Letters
struct TLetterRec
{
    const char* English; // transliteration offered as a choice; not unique
    const char* Burmese; // the letter, font code; unique
    const char* Name;    // the letter's traditional name, font code
    const char* IPA;
};

constexpr int32_t LetterCount = 38;
extern const TLetterRec Letters[LetterCount];

// Copies of the letter table's columns, element i from Letters[i]; empty
// until FillLetterLists, 38 long afterwards.
extern std::vector<std::string> LetterEnglish;
extern std::vector<std::string> LetterBurmese;
extern std::vector<std::string> LetterName;
extern std::vector<std::string> LetterIPA;
// Fills the four lists; calling it again refills the same values.
void FillLetterLists();
// Each letter's name as it is said, in Latin letters ("ta-talin-jeik"): what
// tells apart the letters that share a sound.
extern const char* const LetterReadings[LetterCount];
// The first letter (0..37) pronounced as letter is, by the letter table's
// IPA: letters of one sound class cannot be told apart by ear. -1 for a bad index.
int32_t SoundClass(int32_t letter);

// [SECTION] Learn-page content (pages 0..16)
constexpr int32_t PageCount = 17;
extern const char* const VoiceFiles[PageCount]; // below "voice/"; empty: no recording
extern const char* const PageTitles[PageCount];
extern const char* const GroupWords[4]; // voiceless, voiced, aspirated, nasal
// The introduction of pages 0 and 1: one paragraph each, broken into lines
// where it is drawn: from (LearnIntroX, LearnIntroY), indented by two spaces,
// no wider than LearnIntroWidth at LearnIntroScale with the letter step
// LearnIntroStep (the English lines break where they always did, 8 a page),
// smaller where a translation would reach below LearnIntroBottom.
extern const char* const LearnIntro[2];
constexpr float LearnIntroX = 25, LearnIntroY = 139, LearnIntroWidth = 706, LearnIntroBottom = 455;

// The title's table of scores: the panel's left edge, where its columns
// start, the right edge of the rank column ("10.") after that, and the
// scale of its texts.
constexpr int32_t ScoresPanelX = 97, ScoresTextX = 107, ScoresRankColumn = 25;
constexpr float ScoresScale = 1.28f;
constexpr float LearnIntroScale = 1.49f, LearnIntroStep = 0.6f;
constexpr const char* LearnIntroIndent = "  ";

// The letters shown as cards on pages 2..9, indexes into Letters.
struct TLetterRange
{
    int32_t First;
    int32_t Last;
};
constexpr int32_t FirstLetterPage = 2;
constexpr int32_t LastLetterPage = 9;
extern const TLetterRange PageLetterRange[LastLetterPage + 1]; // pages 0 and 1 hold 0, 0

struct TBonusWord
{
    const char* Burmese;
    const char* English;
};
constexpr int32_t BonusWordCount = 9;
extern const TBonusWord BonusWords[BonusWordCount + 1]; // 1..9; 0 is empty

struct TToneExample
{
    const char* Burmese; // bare consonant, then the tone mark or vowel sign
    const char* English;
    const char* IPA;
};
constexpr int32_t ToneExampleCount = 12;
extern const TToneExample ToneExamples[ToneExampleCount + 1]; // 1..12; 0 is empty

// A syllable built on KA: "u" followed by Sign.
struct TVowelExample
{
    const char* English;
    const char* Sign; // font code; empty for the bare KA
    const char* IPA;
};
extern const TVowelExample VowelExamples[5];        // columns 0..4
extern const TVowelExample VowelToneExamples[4][5]; // rows 1..3, columns 0..4; row 0 empty

extern const char* const DigitChars; // "0123456789": numeral n is character n
extern const char* const NumeralNames[10];
extern const char* const NumeralIPA[10];
extern const char* const MyanmarWord;   // the word Myanmar, font code
extern const char* const ClosingPhrase; // font code

// [SECTION] Interface texts
constexpr int32_t TextCount = 28;
// The index of each text of the table (GetText, TextFromTable).
enum TTextId : int32_t
{
    txtInfoHeading = 1,     // "INFO:"
    txtHiscoresHeading = 2, // "HIGH SCORES"
    txtGameOver = 3,
    txtEnterName = 4, // the name entry's prompt
    txtGameTitle = 5, // the window caption
    txtPlay = 6,
    txtOptions = 7,
    txtLearn = 8,
    txtExit = 9,
    txtClose = 10,
    txtInformation = 11, // the title screen's information text
    txtNewHiscore = 12,
    txtScore = 13,
    txtSound = 14, // the options entry, before ON or OFF
    txtMusic = 15, // the options entry, before ON or OFF
    txtMistakes = 16,
    txtTimeLeft = 17,
    txtNoHiscores = 18,
    txtLives = 19,
    txtLevelInHeading = 20, // " (Level ", after txtHiscoresHeading
    txtLevel = 21,          // the quiz's status line
    txtLevelOption = 22,    // the options entry, before the level
    txtCorrectIs = 23,
    txtYouSelected = 24,
    txtReplay = 25,
    txtMenu = 26,
    txtSettingsNotSaved = 27, // under the options when config.ini is kept unread
    txtScoresNotSaved = 28,   // under the high scores when they are not saved
};
// Text Index (1..TextCount) in language Lang; empty for any other index or language.
// Lines inside a text are separated by CR LF.
std::string TextFromTable(int32_t index, int32_t lang);
// True for a language the text table has a column for.
bool IsTextLanguage(int32_t lang);
// "ON" or "OFF" in language Lang; empty for another language.
std::string OnOffText(bool on, int32_t lang);
// A volume's caption: "OFF", or its level in per cent ("25%").
std::string LevelText(bool on, int32_t percent, int32_t lang);
// PERCENT as the player's language writes a percentage ("25%", "25 %").
std::string PercentText(int32_t percent);
// The title screen's one-line footer.
extern const char* const FooterText;
