// Showcase: every Burmese string of the game (in the Burmese font's code)
// and every pronunciation (IPA), so that all of them can be looked at.
#pragma once

struct ShowcaseLetter
{
    const char* English;
    const char* Code;  // the letter in the Burmese font's code
    const char* Name;  // its traditional name, same code
};

inline constexpr ShowcaseLetter kLetters[] = {
    {"KA", "u", "u}uD;"},
    {"KHA", "c", "cauG;"},
    {"GA", "*", "*i,f"},
    {"GHA", "C", "C}uD;"},
    {"NGA", "i", "i"},
    {"SA", "p", "pvHk;"},
    {"TSA", "q", "qvdrf"},
    {"ZA", "Z", "ZuJG"},
    {"ZA", "ps", "psrsOf;qJG"},
    {"NYA", "n", "n}uD;"},
    {"TA", "\303\213", "\303\213oefvsif;cdswf"},
    {"THA", "X", "X0rf;bJ"},
    {"DA", "\303\210", "\303\210&ifaumuf"},
    {"DHA", "\303\212", "\303\212a&rSkwf"},
    {"NA", "%", "%}uD;"},
    {"TA", "w", "w0rf;yl"},
    {"THA", "x", "xqifxl;"},
    {"DA", "'", "'axG;"},
    {"DHA", "\"", "\"atmuf_cd kuf"},
    {"NA", "e", "ei,f"},
    {"PA", "y", "yapmuf"},
    {"PHA", "z", "zOD;xkyf"},
    {"BA", "A", "Avuf_cd kuf"},
    {"BHA", "b", "bukef;"},
    {"MA", "r", "r"},
    {"YA", ",", ",yufvuf"},
    {"RA", "&", "&aumuf"},
    {"LA", "v", "vi,f"},
    {"WA", "0", "0"},
    {"THA", "o", "o"},
    {"HA", "[", "["},
    {"LLA", "V", "V}uD;"},
    {"A", "t", "t"},
    {"U", "O", "O"},
    {"AYE", "{", "{"},
    {"E", "T", "T"},
    {"E", "\303\201", "\303\201"},
    {"E", ".", "."},
};

// Tone, vowel and numeral examples, words, the closing page.
inline constexpr const char* kBurmeseExamples[] = {
    // ToneExamples
    "t",
    "tm",
    "tm;",
    "p",
    "pm",
    "pm;",
    "i",
    "ig",
    "ig;",
    "y",
    "yg",
    "yg;",
    // VowelSyllables
    "uJ",
    "uk",
    "ud",
    "udk",
    "um",
    "uJ\305\222",
    "ul",
    "uD",
    "udk\305\222",
    "um;",
    "u,f",
    "ul;",
    "uD;",
    "udk;",
    // DigitChars
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    // NumeralNames
    "okn",
    "wpf",
    "eSpf",
    "oHk;",
    "av;",
    "ig;",
    "ajcmuf",
    "ckeSpf",
    "&Spf",
    "udk;",
    // BonusWords
    "v",
    "b0",
    "n",
    "Av",
    "\"e",
    "wl",
    "bJ",
    "ig;",
    "a&",
    // MyanmarWord
    "jrefrm",
    // ClosingPhrase
    "aus;Zl; wifygw,f",
};

inline constexpr const char* kPronunciations[] = {
    "[ka\314\260]", "[k\312\260a\314\260]", "[\311\241a\314\260]", "[\305\213a\314\260]", "[sa\314\260]", "[s\312\260a\314\260]",
    "[za\314\260]", "[\311\262a\314\260]", "[ta\314\260]", "[t\312\260a\314\260]", "[da\314\260]", "[na\314\260]",
    "[pa\314\260]", "[p\312\260a\314\260]", "[ba\314\260]", "[ma\314\260]", "[ja\314\260]", "[la\314\260]",
    "[wa\314\260]", "[\316\270a\314\260]", "[ha\314\260]", "[\312\224a\314\260]", "[\341\271\265]", "[\303\250]",
    "[\303\254]", "[\341\270\255]", "[\303\255]", "[\312\224\303\240]", "[\312\224\303\241]", "[s\303\240]",
    "[s\303\241]", "[\305\213\303\240]", "[\305\213\303\241]", "[p\303\240]", "[p\303\241]", "[k\311\233\314\201]",
    "[k\341\271\265]", "[k\341\270\255]", "[k\303\262]", "[k\303\240]", "[k\311\233\314\260]", "[k\303\271]",
    "[k\303\254]", "[ko\314\260]", "[k\303\241]", "[k\311\233\314\200]", "[k\303\272]", "[k\303\255]",
    "[k\303\263]", "[\316\270\303\262\312\212\311\264\311\262a\314\260]", "[t\311\252\312\224]", "[n\314\245\311\252\312\224]", "[\316\270\303\263\312\212\311\264]", "[l\303\251]",
    "[t\311\225\312\260a\312\212\312\224]", "[k\312\260\312\212\314\200\311\264 n\314\245\311\252\312\224]", "[\312\203\311\252\312\224]",
};
