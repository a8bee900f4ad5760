#include "drill_sets.h"

#include <cstdio>

#include "res1.h"
#include "xg_i18n.h"

namespace
{
// How the numerals and the words are said, in Latin letters, in the order
// of their tables.
const char* const NumeralReadings[10] = {"thone-nya", "tit",   "hnit",      "thone", "lay",
                                         "nga",       "chauk", "khun-hnit", "shit",  "ko"};
const char* const WordReadings[BonusWordCount + 1] = {"",     "la", "bawa", "nya", "bala",
                                                      "dana", "tu", "be",   "nga", "ye"};
// TRANSLATORS: the sets of things to practise, in OPTIONS after "SET: " (a
// button 200 pixels wide), on the practice screen and after "YOUR PROGRESS: ".
const TMessage SetNames[DrillSetCount] = {NC_("set", "LETTERS"), NC_("set", "TONES"),
                                          NC_("set", "VOWELS"), NC_("set", "NUMERALS"),
                                          NC_("set", "WORDS")};
const char* const SetKeys[DrillSetCount] = {"", "tone", "vowel", "numeral", "word"};

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The tone its IPA marks on the vowel: a tilde below is creaky, a grave
// accent low, an acute accent high, as combining marks or precomposed.
std::string ToneOf(const std::string& ipa)
{
    for (size_t i = 0; i < ipa.size();)
    {
        const unsigned char c = static_cast<unsigned char>(ipa[i]);
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t point = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < ipa.size(); ++k)
            point = point << 6 | (static_cast<unsigned char>(ipa[i + k]) & 0x3F);
        i += length;
        switch (point)
        {
        case 0x0330:
        case 0x1E2D:
        case 0x1E75:
        case 0x1E1B: // tilde below; ḭ ṵ ḛ
            return "creaky";
        case 0x0300:
        case 0xE0:
        case 0xE8:
        case 0xEC:
        case 0xF2:
        case 0xF9: // grave; à è ì ò ù
            return "low";
        case 0x0301:
        case 0xE1:
        case 0xE9:
        case 0xED:
        case 0xF3:
        case 0xFA: // acute; á é í ó ú
            return "high";
        default:
            break;
        }
    }
    return {};
}

// "saa (low tone)": the transliteration read as it is written, and its tone.
std::string SyllableReading(const std::string& english, const std::string& ipa)
{
    const std::string tone = ToneOf(ipa);
    return Lower(english) + (tone.empty() ? std::string() : " (" + tone + " tone)");
}

TDrillItem Item(int32_t set, std::string burmese, std::string name, std::string answer,
                std::string reading, std::string ipa)
{
    TDrillItem item;
    item.Set = set;
    item.Burmese = std::move(burmese);
    item.Name = std::move(name);
    item.Answer = std::move(answer);
    item.Reading = std::move(reading);
    item.IPA = std::move(ipa);
    return item;
}

struct TCatalogue
{
    std::vector<TDrillItem> Items;
    std::vector<int32_t> Sets[DrillSetCount];

    void Add(TDrillItem item, int32_t number)
    {
        const int32_t id = static_cast<int32_t>(Items.size());
        if (item.Set != dsLetters)
        {
            item.Key = std::string(SetKeys[item.Set]) + "-" + std::to_string(number);
            item.Voice = "voice/" + item.Key + ".ogg";
        }
        // Items of one set that sound the same: one IPA, or one reading where
        // the book gives no IPA.
        item.Sound = id;
        for (int32_t other : Sets[item.Set])
        {
            const TDrillItem& o = Items[size_t(other)];
            if (item.IPA.empty() ? o.Reading == item.Reading : o.IPA == item.IPA)
            {
                item.Sound = o.Sound;
                break;
            }
        }
        Sets[item.Set].push_back(id);
        Items.push_back(std::move(item));
    }

    TCatalogue()
    {
        for (int32_t i = 0; i < LetterCount; ++i)
        {
            const TLetterRec& letter = Letters[i];
            char voice[32];
            std::snprintf(voice, sizeof voice, "voice/letter-%02d.ogg", static_cast<int>(i));
            TDrillItem item = Item(dsLetters, letter.Burmese, letter.Name, letter.English,
                                   LetterReadings[i], letter.IPA);
            item.Key = std::to_string(i);
            item.Voice = voice;
            Add(std::move(item), i);
        }
        for (int32_t i = 1; i <= ToneExampleCount; ++i)
        {
            const TToneExample& tone = ToneExamples[i];
            Add(Item(dsTones, tone.Burmese, {}, tone.English,
                     SyllableReading(tone.English, tone.IPA), tone.IPA),
                i);
        }
        for (int32_t row = 1; row <= 3; ++row)
            for (int32_t column = 0; column < 5; ++column)
            {
                const TVowelExample& vowel = VowelToneExamples[row][column];
                Add(Item(dsVowels, std::string(Letters[0].Burmese) + vowel.Sign, {}, vowel.English,
                         SyllableReading(vowel.English, vowel.IPA), vowel.IPA),
                    (row - 1) * 5 + column + 1);
            }
        for (int32_t n = 0; n < 10; ++n)
        {
            const std::string digit(1, DigitChars[n]);
            Add(Item(dsNumerals, digit, NumeralNames[n], digit, NumeralReadings[n], NumeralIPA[n]),
                n);
        }
        for (int32_t w = 1; w <= BonusWordCount; ++w)
            Add(Item(dsWords, BonusWords[w].Burmese, {}, BonusWords[w].English, WordReadings[w],
                     {}),
                w);
    }
};

const TCatalogue& Catalogue()
{
    static const TCatalogue catalogue;
    return catalogue;
}
} // namespace

const TDrillItem& DrillItem(int32_t id)
{
    static const TDrillItem none;
    const std::vector<TDrillItem>& items = Catalogue().Items;
    return id >= 0 && static_cast<size_t>(id) < items.size() ? items[size_t(id)] : none;
}

const std::vector<int32_t>& SetItems(int32_t set)
{
    static const std::vector<int32_t> none;
    return set >= 0 && set < DrillSetCount ? Catalogue().Sets[set] : none;
}

std::string ShownReading(const TDrillItem& item)
{
    // "kaa (low tone)", the tone's name in English in the tables: the
    // syllable stays, the tone is said in the player's language.
    const std::string& reading = item.Reading;
    const size_t open = reading.rfind(" (");
    if (open == std::string::npos || reading.size() < open + 8 ||
        reading.compare(reading.size() - 6, 6, " tone)") != 0)
        return reading;
    const std::string tone = reading.substr(open + 2, reading.size() - 6 - open - 2);
    const std::string syllable = reading.substr(0, open);
    if (tone == "creaky")
        // TRANSLATORS: how a syllable is read, e.g. "ka (creaky tone)"; the
        // syllable is in Latin letters and stays as it is.
        return Format(Tr("%s (creaky tone)"), syllable.c_str());
    if (tone == "low")
        // TRANSLATORS: how a syllable is read, e.g. "kaa (low tone)".
        return Format(Tr("%s (low tone)"), syllable.c_str());
    if (tone == "high")
        // TRANSLATORS: how a syllable is read, e.g. "kaaa (high tone)".
        return Format(Tr("%s (high tone)"), syllable.c_str());
    return reading;
}

const char* SetName(int32_t set)
{
    return set >= 0 && set < DrillSetCount ? TrC(SetNames[set]) : "";
}

int32_t ItemFromKey(const std::string& key)
{
    const std::vector<TDrillItem>& items = Catalogue().Items;
    for (size_t id = 0; id < items.size(); ++id)
        if (items[id].Key == key)
            return static_cast<int32_t>(id);
    return -1;
}

std::vector<int32_t> PageItems(int32_t page)
{
    std::vector<int32_t> items;
    auto range = [&](int32_t set, size_t first, size_t count)
    {
        const std::vector<int32_t>& all = SetItems(set);
        for (size_t i = first; i < first + count && i < all.size(); ++i)
            items.push_back(all[i]);
    };
    if (page >= FirstLetterPage && page <= LastLetterPage)
    {
        const TLetterRange& letters = PageLetterRange[page];
        range(dsLetters, size_t(letters.First), size_t(letters.Last - letters.First + 1));
    }
    else if (page == 10)
        range(dsTones, 0, ToneExampleCount);
    else if (page == 11)
        range(dsVowels, 0, 5); // the vowel page's five are the first row of the next page
    else if (page == 12)
        range(dsVowels, 0, 15);
    else if (page == 13 || page == 14)
        range(dsNumerals, page == 13 ? 0 : 5, 5);
    else if (page == 15)
        range(dsWords, 0, BonusWordCount);
    return items;
}
