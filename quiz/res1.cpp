#include "res1.h"

#include "xg_i18n.h"

// Cells that hold a double quote (entry 18, bonus word 5) are escaped; every
// other string is the font code exactly as the font's table maps it.

// [SECTION] Letters

const TLetterRec Letters[LetterCount] = {
    {"KA", "u", "u}uD;", "[ka̰]"},            // 0
    {"KHA", "c", "cacG;", "[kʰa̰]"},          // 1
    {"GA", "*", "*i,f", "[ɡa̰]"},             // 2
    {"GHA", "C", "C}uD;", "[ɡa̰]"},           // 3
    {"NGA", "i", "i", "[ŋa̰]"},               // 4
    {"SA", "p", "pvHk;", "[sa̰]"},            // 5
    {"HSA", "q", "qvdrf", "[sʰa̰]"},          // 6
    {"ZA", "Z", "ZuJG", "[za̰]"},             // 7
    {"ZA", "ps", "psrsOf;qJG", "[za̰]"},      // 8
    {"NYA", "n", "n}uD;", "[ɲa̰]"},           // 9
    {"TA", "Ë", "Ëoefvsif;cdswf", "[ta̰]"},   // 10
    {"HTA", "X", "X0rf;bJ", "[tʰa̰]"},        // 11
    {"DA", "È", "È&ifaumuf", "[da̰]"},        // 12
    {"DHA", "Ê", "Êa&rSkwf", "[da̰]"},        // 13
    {"NA", "%", "%}uD;", "[na̰]"},            // 14
    {"TA", "w", "w0rf;yl", "[ta̰]"},          // 15
    {"HTA", "x", "xqifxl;", "[tʰa̰]"},        // 16
    {"DA", "'", "'axG;", "[da̰]"},            // 17
    {"DHA", "\"", "\"atmuf_cd kuf", "[da̰]"}, // 18
    {"NA", "e", "ei,f", "[na̰]"},             // 19
    {"PA", "y", "yapmuf", "[pa̰]"},           // 20
    {"PHA", "z", "zOD;xkyf", "[pʰa̰]"},       // 21
    {"BA", "A", "Axuf_cd kuf", "[ba̰]"},      // 22
    {"BHA", "b", "bukef;", "[ba̰]"},          // 23
    {"MA", "r", "r", "[ma̰]"},                // 24
    {"YA", ",", ",yufvuf", "[ja̰]"},          // 25
    {"RA", "&", "&aumuf", "[ja̰]"},           // 26
    {"LA", "v", "vi,f", "[la̰]"},             // 27
    {"WA", "0", "0", "[wa̰]"},                // 28
    {"THA", "o", "o", "[θa̰]"},               // 29
    {"HA", "[", "[", "[ha̰]"},                // 30
    {"LLA", "V", "V}uD;", "[la̰]"},           // 31
    {"A", "t", "t", "[ʔa̰]"},                 // 32
    {"U", "O", "O", "[ṵ]"},                  // 33
    {"AYE", "{", "{", "[è]"},                // 34
    {"E", "T", "T", "[ì]"},                  // 35
    {"E", "Á", "Á", "[ḭ]"},                  // 36
    {"E", ".", ".", "[í]"},                  // 37
};

std::vector<std::string> LetterEnglish;
std::vector<std::string> LetterBurmese;
std::vector<std::string> LetterName;
std::vector<std::string> LetterIPA;

void FillLetterLists()
{
    LetterEnglish.assign(LetterCount, {});
    LetterBurmese.assign(LetterCount, {});
    LetterName.assign(LetterCount, {});
    LetterIPA.assign(LetterCount, {});
    for (size_t i = 0; i < LetterCount; ++i)
    {
        LetterEnglish[i] = Letters[i].English;
        LetterBurmese[i] = Letters[i].Burmese;
        LetterName[i] = Letters[i].Name;
        LetterIPA[i] = Letters[i].IPA;
    }
}

const char* const LetterReadings[LetterCount] = {
    "ka-gyi",
    "kha-khwe",
    "ga-nge",
    "gha-gyi",
    "nga",
    "sa-lone",
    "hsa-lein",
    "za-gwe",
    "za-myin-zwe",
    "nya-gyi",
    "ta-talin-jeik",
    "hta-wun-be",
    "da-yin-gauk",
    "da-ye-hmote",
    "na-gyi",
    "ta-wun-bu",
    "hta-hsin-htu",
    "da-dwe",
    "da-auk-chaik",
    "na-nge",
    "pa-zauk",
    "pha-u-htoke",
    "ba-htet-chaik",
    "ba-gone",
    "ma",
    "ya-pet-let",
    "ya-gauk",
    "la-nge",
    "wa",
    "tha",
    "ha",
    "la-gyi",
    "a",
    "u",
    "e",
    "i (low tone)",
    "i (creaky tone)",
    "i (high tone)",
};

int32_t SoundClass(int32_t letter)
{
    if (letter < 0 || letter >= LetterCount)
        return -1;
    const std::string ipa = Letters[letter].IPA;
    int32_t first = 0;
    while (ipa != Letters[first].IPA)
        ++first;
    return first;
}

// [SECTION] Learn-page content

const char* const VoiceFiles[PageCount] = {
    "",          "",          "01-ka.ogg", "02-sa.ogg", "03-ta.ogg", "04-ta2.ogg",
    "05-pa.ogg", "06-ya.ogg", "07-ha.ogg", "",          "",          "",
    "",          "",          "",          "",          "",
};

// TRANSLATORS: the learn book's page titles, after "Page 3 of 17 - ".
const char* const PageTitles[PageCount] = {
    N_("Introduction (from Wikipedia)"),
    N_("Introduction (from Wikipedia)"),
    N_("Guttural consonants"),
    N_("Palatal consonants"),
    N_("Alveolar consonants"),
    N_("Dental consonants"),
    N_("Labial consonants"),
    // TRANSLATORS: the letters that belong to no group of five: letters 1
    // to 5 of those 8 (the next page holds 6 to 8).
    N_("Without group 1-5 of 8"),
    N_("Without group 6-8 of 8"),
    N_("Some vowels"),
    N_("Different tones - example"),
    N_("Adding (some) different vowels - example"),
    N_("Adding (some) different vowels and tones - example"),
    N_("Numerals (0-4)"),
    N_("Numerals (5-9)"),
    N_("Bonus - words"),
    N_("The end"),
};

// TRANSLATORS: the labels above the letter cards of a group: the kind of
// consonant a column holds (a voiceless, aspirated, voiced or nasal
// consonant), in small type above a card 148 pixels wide.
const char* const GroupWords[4] = {N_("voiceless"), N_("voiced"), N_("aspirated"), N_("nasal")};

const char* const LearnIntro[2] = {
    // TRANSLATORS: one paragraph of the book; the game breaks it into lines
    // to fit its page, so write it without line breaks.
    N_("Burmese arranges its stop consonants in groups of five by the place in the mouth where "
       "they are made. In each group the first letter is the plain (tenuis) consonant, the "
       "second its aspirated form, the third and the fourth are the voiced forms and the fifth "
       "is the nasal. This pattern holds for the first 25 letters: guttural, palatal, alveolar, "
       "dental and labial consonants. The remaining 8 letters form no group: Burmese calls them "
       "the letters without group."),
    // TRANSLATORS: one paragraph of the book; the game breaks it into lines
    // to fit its page, so write it without line breaks. KA is a letter's
    // name and stays as it is.
    N_("The onset of a syllable is the consonant or the cluster of consonants before its vowel. "
       "The script has 33 letters for the initial consonant and four diacritics that add further "
       "consonants to the onset. Vowels are written as diacritics above, below, before or after "
       "the consonant. A consonant without any vowel sign carries the inherent vowel A, so the "
       "letter KA alone is read as the syllable KA. Tone marks show how the pitch and the voice "
       "of the vowel change."),
};

const TLetterRange PageLetterRange[LastLetterPage + 1] = {
    {0, 0}, {0, 0}, {0, 4}, {5, 9}, {10, 14}, {15, 19}, {20, 24}, {25, 29}, {30, 32}, {33, 37},
};

// TRANSLATORS: the meanings of the words on the book's page of words, after
// "= " beside the Burmese word.
const TBonusWord BonusWords[BonusWordCount + 1] = {
    {"", ""},               // 0: unused
    {"v", N_("moon")},      // 1
    {"b0", N_("life")},     // 2
    {"n", N_("night")},     // 3
    {"Av", N_("strength")}, // 4
    {"\"e", N_("wealth")},  // 5
    {"wl", N_("hammer")},   // 6
    {"bJ", N_("duck")},     // 7
    {"ig;", N_("fish")},    // 8
    {"a&", N_("water")},    // 9
};

const TToneExample ToneExamples[ToneExampleCount + 1] = {
    {"", "", ""},             // 0: unused
    {"t", "A", "[ʔa̰]"},       // 1
    {"tm", "AA", "[ʔà]"},     // 2
    {"tm;", "AAA", "[ʔá]"},   // 3
    {"p", "SA", "[sa̰]"},      // 4
    {"pm", "SAA", "[sà]"},    // 5
    {"pm;", "SAAA", "[sá]"},  // 6
    {"i", "NGA", "[ŋa̰]"},     // 7
    {"ig", "NGAA", "[ŋà]"},   // 8
    {"ig;", "NGAAA", "[ŋá]"}, // 9
    {"y", "PA", "[pa̰]"},      // 10
    {"yg", "PAA", "[pà]"},    // 11
    {"yg;", "PAAA", "[pá]"},  // 12
};

const TVowelExample VowelExamples[5] = {
    {"KA", "", "[ka̰]"},  {"KEY", "J", "[kɛ́]"}, {"KU", "k", "[kṵ]"},
    {"KE", "d", "[kḭ]"}, {"KO", "dk", "[kò]"},
};

const TVowelExample VowelToneExamples[4][5] = {
    {},
    {
        {"KA", "", "[ka̰]"},
        {"KEEEY", "J", "[kɛ́]"},
        {"KU", "k", "[kṵ]"},
        {"KE", "d", "[kḭ]"},
        {"KO", "dk", "[kò]"},
    },
    {
        {"KAA", "m", "[kà]"},
        {"KEY.", "JŒ", "[kɛ̰]"},
        {"KUU", "l", "[kù]"},
        {"KEE", "D", "[kì]"},
        {"KO.", "dkŒ", "[ko̰]"},
    },
    {
        {"KAAA", "m;", "[ká]"},
        {"KEEY", ",f", "[kɛ̀]"},
        {"KUUU", "l;", "[kú]"},
        {"KEEE", "D;", "[kí]"},
        {"KOOO", "dk;", "[kó]"},
    },
};

const char* const DigitChars = "0123456789";
const char* const NumeralNames[10] = {"okn", "wpf",    "eSpf",   "oHk;", "av;",
                                      "ig;", "ajcmuf", "ckeSpf", "&Spf", "udk;"};
const char* const NumeralIPA[10] = {"[θòʊɴɲa̰]", "[tɪʔ]",    "[n̥ɪʔ]",      "[θóʊɴ]", "[lé]",
                                    "[ŋá]",     "[tɕʰaʊʔ]", "[kʰʊ̀ɴ n̥ɪʔ]", "[ʃɪʔ]",  "[kó]"};
const char* const MyanmarWord = "jrefrm";
const char* const ClosingPhrase = "aus;Zl; wifygw,f";

// [SECTION] Interface texts

namespace
{
// Text 11, the information panel of the title screen: its paragraphs, each
// broken into lines where it is drawn.
const char* const InfoParagraphs[] = {
    // TRANSLATORS: the title screen's information panel, first paragraph;
    // the game breaks it into lines, so write it without line breaks.
    // LEARN is the caption of the button that opens the book.
    N_("Practice some very basics of Burmese alphabet. Match Burmese syllables with their "
       "English counterparts. You have limited time for each round, so think fast. On each "
       "level there is less time and more options to choose from. Click LEARN to learn about "
       "Burmese alphabet."),
    // TRANSLATORS: the information panel, second paragraph.
    N_("The background shows our own drawing of the inside of a Burmese village school. Schools "
       "like it are moving into new brick buildings, thanks to fundraising by solidarity "
       "groups."),
    // TRANSLATORS: the information panel, last line.
    N_("Thanks to teachers, testers and translators!"),
};

// Index 1..TextCount, by language; one language, whose words gettext
// translates.
constexpr int32_t LanguageCount = 1;
const char* const Texts[TextCount + 1][LanguageCount] = {
    {""},
    // TRANSLATORS: the heading of the title screen's information panel.
    {N_("INFO:")},
    // TRANSLATORS: the heading of the title screen's table of scores, before
    // " (Level 2):".
    {N_("HIGH SCORES")},
    {N_("GAME OVER")},
    // TRANSLATORS: the prompt before the box where the player types a name;
    // it ends with a space.
    {N_("Enter your name: ")},
    // TRANSLATORS: the game's name, in the window's title: keep it as it is.
    {N_("Kavelune")},
    // TRANSLATORS: the caption of a button of the title screen (about 180
    // pixels wide): play a game.
    {N_("PLAY")},
    // TRANSLATORS: a button of the title screen (about 180 pixels wide).
    {N_("OPTIONS")},
    // TRANSLATORS: a button of the title screen (about 180 pixels wide): it
    // opens the book about the script.
    {N_("LEARN")},
    // TRANSLATORS: a button of the title screen (about 180 pixels wide):
    // leave the game.
    {N_("EXIT")},
    // TRANSLATORS: the last entry of OPTIONS (a button 200 pixels wide):
    // close the menu.
    {N_("CLOSE")},
    {nullptr}, // the information text, from InfoParagraphs
    {N_("New high score!")},
    // TRANSLATORS: the game's status line, right before the score's number.
    {N_("SCORE:")},
    // TRANSLATORS: an entry of OPTIONS, before ON, OFF or a volume (e.g.
    // "SOUND: 80%"); it ends with a space; the button is 200 pixels wide.
    {N_("SOUND: ")},
    // TRANSLATORS: an entry of OPTIONS, before ON, OFF or a volume; it ends
    // with a space; the button is 200 pixels wide.
    {N_("MUSIC: ")},
    // TRANSLATORS: the heading of the game-over panel, above the letters the
    // player missed.
    {N_("Where you made mistakes (or ran out of time):")},
    // TRANSLATORS: the game's status line, before the round's seconds; it
    // ends with a space.
    {N_("TIME LEFT: ")},
    {N_("No high scores yet...")},
    // TRANSLATORS: beside the hearts that show the lives left.
    {N_("LIVES:")},
    // TRANSLATORS: after "HIGH SCORES", before the level's number and "):".
    // It begins and ends with a space.
    {N_(" (Level ")},
    // TRANSLATORS: the game's status line, before the level's number; it
    // ends with a space.
    {N_("LEVEL: ")},
    // TRANSLATORS: an entry of OPTIONS, before the level's number 1 to 4; it
    // ends with a space.
    {N_("LEVEL: ")},
    // TRANSLATORS: the game-over panel: the row of the right answers.
    {N_("Correct is:")},
    // TRANSLATORS: the game-over panel: the row of the player's answers.
    {N_("You selected:")},
    // TRANSLATORS: a button after a game: play again.
    {N_("REPLAY")},
    // TRANSLATORS: a button after a game: back to the title screen.
    {N_("MENU")},
    // TRANSLATORS: a short note in OPTIONS when the settings file cannot be
    // written.
    {N_("Options are not saved")},
    // TRANSLATORS: a note below the table of scores when they cannot be
    // written; hiscores.dat is the file's name and stays as it is.
    {N_("Scores are not saved: see hiscores.dat")},
};

const TMessage OnOffTexts[2] = {
    // TRANSLATORS: a switch of OPTIONS that is off, after "SOUND: ", "MUSIC: "
    // or "MOTION: ".
    NC_("switch", "OFF"),
    // TRANSLATORS: a switch of OPTIONS that is on.
    NC_("switch", "ON"),
};

std::string InfoText()
{
    std::string text;
    for (const char* paragraph : InfoParagraphs)
        text += (text.empty() ? "" : "\r\n\r\n") + std::string(Tr(paragraph));
    return text;
}
} // namespace

std::string TextFromTable(int32_t index, int32_t lang)
{
    if (index < 1 || index > TextCount || lang < 0 || lang >= LanguageCount)
        return {};
    if (index == txtInformation)
        return InfoText();
    return Tr(Texts[index][lang]);
}

bool IsTextLanguage(int32_t lang)
{
    return lang >= 0 && lang < LanguageCount;
}

std::string OnOffText(bool on, int32_t lang)
{
    if (lang < 0 || lang >= LanguageCount)
        return {};
    return TrC(OnOffTexts[on ? 1 : 0]);
}

std::string LevelText(bool on, int32_t percent, int32_t lang)
{
    // A language without words shows none, as OnOffText.
    if (!on || !IsTextLanguage(lang))
        return OnOffText(false, lang);
    return PercentText(percent);
}

std::string PercentText(int32_t percent)
{
    // TRANSLATORS: a percentage: a volume in OPTIONS (after "SOUND: " or
    // "MUSIC: "), the share of right answers on YOUR PROGRESS.
    return Format(Tr("%d%%"), percent);
}

// TRANSLATORS: the line under the game's name on the title screen.
const char* const FooterText = N_("A small game for learning the Burmese consonants");
