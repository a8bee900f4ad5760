// The drill's sets: their items are the book's own tables (every Burmese
// string one of the shared table's font codes), each with a key, an answer,
// a reading and a recording of its own; PRACTICE and LISTEN over every set
// and level never offer two choices with the same answer or, heard, the
// same sound, and take their choices from the set alone; a learn page's
// drill asks that page's items; the feedback after an answer shows the
// item's reading and IPA and plays its recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "burmaclass.h"
#include "drill_sets.h"
#include "fake_engine.h"
#include "res1.h"
#include "xg_random.h"

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The font codes of the shared Unicode table (its fifth column).
std::set<std::string> TableCodes()
{
    std::set<std::string> codes;
    std::istringstream lines(
        ReadFile(std::string(KAVELUNE_DATA_DIR) +
                 "/../tests/integration/fixtures/burmese-strings-unicode.tsv"));
    std::string line;
    while (std::getline(lines, line))
    {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t'))
            fields.push_back(cell);
        if (fields.size() > 4)
            codes.insert(fields[4]);
    }
    return codes;
}

TEST(DrillSets, EachSetHoldsItsTableOfTheBookInOrder)
{
    const size_t sizes[DrillSetCount] = {38, 12, 15, 10, 9};
    int32_t id = 0;
    for (int32_t set = 0; set < DrillSetCount; ++set)
    {
        ASSERT_EQ(SetItems(set).size(), sizes[set]) << SetName(set);
        for (int32_t item : SetItems(set))
        {
            EXPECT_EQ(item, id++) << "the sets follow each other, the letters first";
            EXPECT_EQ(DrillItem(item).Set, set);
        }
    }
    EXPECT_EQ(id, ItemCount);
    for (int32_t letter = 0; letter < LetterCount; ++letter)
    {
        const TDrillItem& item = DrillItem(letter);
        EXPECT_EQ(item.Burmese, Letters[letter].Burmese);
        EXPECT_EQ(item.Answer, Letters[letter].English);
        EXPECT_EQ(item.Reading, LetterReadings[letter]);
        EXPECT_EQ(item.Sound, SoundClass(letter)) << "letter " << letter;
        EXPECT_EQ(item.Key, std::to_string(letter)) << "the letters' lines of progress.dat";
        EXPECT_EQ(item.Voice, LetterVoiceFile(letter));
    }
    struct Case
    {
        int32_t Id;
        const char *Key, *Burmese, *Name, *Answer, *Reading, *IPA;
    };
    const Case cases[] = {
        {38, "tone-1", "t", "", "A", "a (creaky tone)", "[ʔa̰]"},
        {42, "tone-5", "pm", "", "SAA", "saa (low tone)", "[sà]"},
        {49, "tone-12", "yg;", "", "PAAA", "paaa (high tone)", "[pá]"},
        {50, "vowel-1", "u", "", "KA", "ka (creaky tone)", "[ka̰]"},
        {56, "vowel-7", "uJŒ", "", "KEY.", "key. (creaky tone)", "[kɛ̰]"},
        {64, "vowel-15", "udk;", "", "KOOO", "kooo (high tone)", "[kó]"},
        {65, "numeral-0", "0", "okn", "0", "thone-nya", "[θòʊɴɲa̰]"},
        {72, "numeral-7", "7", "ckeSpf", "7", "khun-hnit", "[kʰʊ̀ɴ n̥ɪʔ]"},
        {75, "word-1", "v", "", "moon", "la", ""},
        {79, "word-5", "\"e", "", "wealth", "dana", ""},
        {83, "word-9", "a&", "", "water", "ye", ""},
    };
    for (const Case& c : cases)
    {
        const TDrillItem& item = DrillItem(c.Id);
        EXPECT_EQ(item.Key, c.Key) << c.Id;
        EXPECT_EQ(item.Burmese, c.Burmese) << c.Key;
        EXPECT_EQ(item.Name, c.Name) << c.Key;
        EXPECT_EQ(item.Answer, c.Answer) << c.Key;
        EXPECT_EQ(item.Reading, c.Reading) << c.Key;
        EXPECT_EQ(item.IPA, c.IPA) << c.Key;
        EXPECT_EQ(item.Voice, "voice/" + std::string(c.Key) + ".ogg") << c.Key;
        EXPECT_EQ(ItemFromKey(c.Key), c.Id);
    }
    EXPECT_EQ(DrillItem(-1).Set, -1);
    EXPECT_EQ(DrillItem(ItemCount).Set, -1);
    EXPECT_TRUE(SetItems(DrillSetCount).empty());
    EXPECT_EQ(ItemFromKey("38"), -1) << "no number past the letters";
    EXPECT_EQ(ItemFromKey("tone-0"), -1);
    EXPECT_EQ(ItemFromKey(""), -1);
}

TEST(DrillSets, NoBurmeseIsInventedAndEveryKeyIsItsOwn)
{
    const std::set<std::string> codes = TableCodes();
    ASSERT_GT(codes.size(), 100u) << "the shared table is read";
    std::set<std::string> keys;
    for (int32_t id = 0; id < ItemCount; ++id)
    {
        const TDrillItem& item = DrillItem(id);
        EXPECT_TRUE(keys.insert(item.Key).second) << item.Key;
        EXPECT_EQ(ItemFromKey(item.Key), id);
        EXPECT_FALSE(item.Reading.empty()) << item.Key;
        EXPECT_FALSE(item.Answer.empty()) << item.Key;
        // The vowels' syllables are KA with one of the table's vowel signs.
        const std::string burmese =
            item.Set == dsVowels && item.Burmese.size() > 1 ? item.Burmese.substr(1) : item.Burmese;
        EXPECT_TRUE(codes.count(burmese)) << item.Key << ": " << item.Burmese;
        if (!item.Name.empty())
        {
            EXPECT_TRUE(codes.count(item.Name)) << item.Key << ": " << item.Name;
        }
        EXPECT_EQ(item.IPA.empty(), item.Set == dsWords) << item.Key;
    }
}

// Within a set no two items but letters share an answer or a sound, and
// every item has a recording of its own among its set's.
TEST(DrillSets, EveryItemHasItsOwnAnswerSoundAndRecording)
{
    for (int32_t set = 0; set < DrillSetCount; ++set)
    {
        std::set<std::string> answers, recordings;
        std::set<int32_t> sounds;
        for (int32_t id : SetItems(set))
        {
            const TDrillItem& item = DrillItem(id);
            const std::string bytes = ReadFile(std::string(KAVELUNE_DATA_DIR) + "/" + item.Voice);
            EXPECT_GT(bytes.size(), 2000u) << item.Voice << " is there";
            EXPECT_EQ(bytes.compare(0, 4, "OggS"), 0) << item.Voice;
            EXPECT_TRUE(recordings.insert(bytes).second) << item.Voice << " is another's";
            if (set == dsLetters)
                continue;
            EXPECT_TRUE(answers.insert(item.Answer).second) << item.Key << " " << item.Answer;
            EXPECT_TRUE(sounds.insert(item.Sound).second) << item.Key;
            EXPECT_EQ(item.Sound, id);
        }
    }
}

TEST(DrillSets, EachPageWithItemsGivesThemInItsOrder)
{
    struct Case
    {
        int32_t Page, Set, First;
        size_t Count;
    };
    const Case cases[] = {
        {2, dsLetters, 0, 5},    {8, dsLetters, 30, 3},   {9, dsLetters, 33, 5},
        {10, dsTones, 38, 12},   {11, dsVowels, 50, 5},   {12, dsVowels, 50, 15},
        {13, dsNumerals, 65, 5}, {14, dsNumerals, 70, 5}, {15, dsWords, 75, 9},
    };
    for (const Case& c : cases)
    {
        const std::vector<int32_t> items = PageItems(c.Page);
        ASSERT_EQ(items.size(), c.Count) << "page " << c.Page;
        for (size_t i = 0; i < items.size(); ++i)
        {
            EXPECT_EQ(items[i], c.First + int32_t(i)) << "page " << c.Page;
            EXPECT_EQ(DrillItem(items[i]).Set, c.Set);
        }
    }
    for (int32_t page : {-1, 0, 1, 16, 17})
        EXPECT_TRUE(PageItems(page).empty()) << "page " << page;
    // The vowel page's five syllables are those of the vowel-and-tone page's first row.
    for (int32_t column = 0; column < 5; ++column)
        EXPECT_EQ(DrillItem(PageItems(11)[size_t(column)]).Burmese,
                  std::string("u") + VowelExamples[column].Sign);
}

struct SetRoundsTest : ::testing::Test
{
    FakeEngine engine;
    TBurmeseClass game;
    TButtonManagerClass gameOver;
    SetRoundsTest()
    {
        game.GameOverButtons = &gameOver;
        game.MainFont = reinterpret_cast<zglPFont>(0x1001);
        game.BurmeseFont = reinterpret_cast<zglPFont>(0x1002);
        game.TextFont = reinterpret_cast<zglPFont>(0x1003);
    }
    bool UntilReady()
    {
        for (int32_t t = 0; t < 400 && !game.Ready() && !game.Lost(); ++t)
            game.UpdateGame();
        if (!game.Ready() && game.SessionOver())
        {
            game.StartGame(); // thirty rounds a session
            for (int32_t t = 0; t < 400 && !game.Ready(); ++t)
                game.UpdateGame();
        }
        return game.Ready();
    }
    // One round's choices: from `items`, one answer each, one right answer;
    // heard, one sound each.
    void ExpectFairRound(const std::vector<int32_t>& items, const std::string& where)
    {
        const std::vector<int32_t>& offered = game.ChoiceLetters();
        ASSERT_EQ(int32_t(offered.size()), game.ChoiceCount()) << where;
        std::set<std::string> answers;
        std::set<int32_t> sounds;
        for (int32_t id : offered)
        {
            EXPECT_TRUE(std::count(items.begin(), items.end(), id)) << where << ": item " << id;
            answers.insert(DrillItem(id).Answer);
            sounds.insert(DrillItem(id).Sound);
        }
        EXPECT_EQ(answers.size(), offered.size()) << where << ": two choices read the same";
        if (game.Listening())
        {
            EXPECT_EQ(sounds.size(), offered.size()) << where << ": two choices sound the same";
        }
        const std::vector<std::string>& choices = game.Choices();
        EXPECT_EQ(std::count(choices.begin(), choices.end(), game.English()), 1) << where;
        EXPECT_EQ(offered[size_t(game.CorrectChoice())], game.BurmeseIndex()) << where;
    }
};

TEST_F(SetRoundsTest, EverySetAndLevelOffersFairChoicesOfItsOwnSet)
{
    Randomize(5);
    for (int32_t set = 0; set < DrillSetCount; ++set)
        for (int32_t mode : {qmPractice, qmListen})
            for (int32_t level = 0; level <= 3; ++level)
            {
                game.DrillSet = set;
                game.QuizMode = mode;
                game.SetLevel(level);
                game.StartGame();
                std::set<int32_t> asked;
                for (int32_t round = 0; round < 60; ++round)
                {
                    const std::string where =
                        std::string(SetName(set)) + ", mode " + std::to_string(mode) + ", level " +
                        std::to_string(level + 1) + ", round " + std::to_string(round);
                    ASSERT_TRUE(UntilReady()) << where;
                    ExpectFairRound(SetItems(set), where);
                    asked.insert(game.BurmeseIndex());
                    game.Answer(round % 4 ? game.CorrectChoice()
                                          : (game.CorrectChoice() + 1) % game.ChoiceCount());
                }
                game.StopGame();
                EXPECT_GE(asked.size(), std::min<size_t>(SetItems(set).size(), 8))
                    << SetName(set) << ": many items asked";
            }
}

TEST_F(SetRoundsTest, GameAsksTheLettersWhateverTheSet)
{
    game.DrillSet = dsWords;
    game.QuizMode = qmGame;
    game.StartGame();
    for (int32_t round = 0; round < 20 && UntilReady(); ++round)
    {
        ExpectFairRound(SetItems(dsLetters), "GAME");
        game.Answer(game.CorrectChoice());
    }
}

TEST_F(SetRoundsTest, APagesDrillAsksItsItemsAmongChoicesOfItsSet)
{
    Randomize(8);
    for (int32_t page = 2; page <= 15; ++page)
        for (int32_t level : {0, 3})
        {
            game.QuizMode = qmListen; // the page's drill is PRACTICE whatever MODE says
            game.DrillSet = dsWords;
            game.PageDrill = PageItems(page);
            // A fresh record: the saves merge what the file holds.
            engine.Files.erase(game.Progress.FileName);
            game.Progress.LoadFromFile();
            game.SetLevel(level);
            game.StartGame();
            EXPECT_EQ(game.Mode(), qmPractice);
            const std::vector<int32_t> page_items = PageItems(page);
            const int32_t set = DrillItem(page_items[0]).Set;
            EXPECT_EQ(game.RoundSet(), set);
            std::set<int32_t> asked;
            for (int32_t round = 0; round < 100; ++round)
            {
                const std::string where =
                    "page " + std::to_string(page + 1) + ", round " + std::to_string(round);
                ASSERT_TRUE(UntilReady()) << where;
                EXPECT_TRUE(std::count(page_items.begin(), page_items.end(), game.BurmeseIndex()))
                    << where << ": asked " << game.BurmeseIndex();
                ExpectFairRound(SetItems(set), where);
                asked.insert(game.BurmeseIndex());
                game.Answer(round % 9 != 8 ? game.CorrectChoice()
                                           : (game.CorrectChoice() + 1) % game.ChoiceCount());
            }
            EXPECT_EQ(asked.size(), page_items.size())
                << "page " << page + 1 << ", level " << level + 1 << ": all asked";
            game.StopGame();
        }
    game.PageDrill.clear();
    EXPECT_EQ(game.Mode(), qmListen) << "MODE again once the page's drill is left";
}

// After every answer the item's reading and IPA show under the box and its
// recording plays; LISTEN shows the item heard.
TEST_F(SetRoundsTest, FeedbackShowsTheReadingAndIPAAndPlaysTheRecording)
{
    Randomize(3);
    for (int32_t set = 0; set < DrillSetCount; ++set)
        for (int32_t mode : {qmPractice, qmListen})
        {
            game.DrillSet = set;
            game.QuizMode = mode;
            game.StartGame();
            for (int32_t round = 0; round < 4; ++round)
            {
                ASSERT_TRUE(UntilReady());
                const TDrillItem& item = DrillItem(game.BurmeseIndex());
                const std::string where = item.Key + ", mode " + std::to_string(mode);
                engine.ClearCalls();
                game.Answer(round % 2 ? game.CorrectChoice()
                                      : (game.CorrectChoice() + 1) % game.ChoiceCount());
                std::vector<std::string> played;
                for (const FakeCall& call : engine.CallsOf("snd_Play"))
                {
                    const size_t at = reinterpret_cast<uintptr_t>(call.Handle) - 1;
                    if (call.Handle && at < engine.LoadedSounds.size())
                        played.push_back(engine.LoadedSounds[at]);
                }
                EXPECT_TRUE(std::count(played.begin(), played.end(), item.Voice)) << where;
                engine.ClearCalls();
                game.DrawGame();
                bool reading = false, ipa = item.IPA.empty(), shown = false;
                for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
                {
                    reading |= call.Text == item.Reading && call.Handle == game.MainFont &&
                               call.Y > SyllableTop + SyllableSide && call.Y < ChoiceTop;
                    ipa |= call.Text == item.IPA && call.Handle == game.TextFont;
                    shown |= call.Text == item.Burmese && call.Handle == game.BurmeseFont &&
                             call.Y < ChoiceTop;
                }
                EXPECT_TRUE(reading) << where;
                EXPECT_TRUE(ipa) << where;
                EXPECT_TRUE(shown) << where;
            }
            game.StopGame();
        }
}

// A Latin answer wider than its box is drawn smaller; one that fits keeps
// the choices' scale.
TEST_F(SetRoundsTest, LongAnswersAreDrawnSmallerToFitTheirBox)
{
    game.QuizMode = qmPractice;
    game.DrillSet = dsWords;
    game.SetLevel(3);
    game.StartGame();
    ASSERT_TRUE(UntilReady());
    engine.ClearCalls();
    game.DrawGame();
    const std::vector<FakeCall> drawn = engine.CallsOf("text_DrawInRectEx");
    ASSERT_EQ(drawn.size(), size_t(game.ChoiceCount()));
    for (const FakeCall& call : drawn)
    {
        const float width = zgl::text_GetWidth(game.MainFont, call.Text.c_str(), call.Scale);
        EXPECT_LE(width, ChoiceSize - 10 + 0.01f) << call.Text;
        const float full = zgl::text_GetWidth(game.MainFont, call.Text.c_str(), 2.2f);
        if (full <= ChoiceSize - 10)
        {
            EXPECT_FLOAT_EQ(call.Scale, 2.2f) << call.Text;
        }
    }
}

// The set drilled shows under the top bar during the session; on the
// summary, whose heading stands there, it moves into the panel.
TEST_F(SetRoundsTest, TheSetDrilledShowsUnderTheBarThenInTheSummary)
{
    game.QuizMode = qmPractice;
    game.PageDrill = PageItems(13);
    game.StartGame();
    ASSERT_TRUE(UntilReady());
    auto drawn = [this]
    {
        engine.ClearCalls();
        game.DrawGame();
        for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
            if (call.Text == "NUMERALS: THIS PAGE" && call.Color != 0)
                return call;
        return FakeCall();
    };
    FakeCall label = drawn();
    EXPECT_EQ(label.X, 16) << "under the top bar, at its left";
    EXPECT_GT(label.Y, 54);
    EXPECT_LT(label.Y, SyllableTop);
    game.EndSession();
    label = drawn();
    EXPECT_GT(label.Y, 100) << "in the summary's panel, clear of its heading";
    EXPECT_EQ(label.Flags, uint32_t(TEXT_HALIGN_RIGHT));
}

// A file of today (the 38 letter lines) loads unchanged and writes its lines
// back as they were; the other sets' lines follow and read back.
TEST(SetRecords, TodaysFileLoadsUnchangedAndEverySetHasItsLines)
{
    TLetterRecords letters;
    letters.Record(0, true, 1200);
    letters.Record(37, false, 0);
    std::string today;
    for (int32_t letter = 0; letter < RecordLetters; ++letter)
    {
        const TLetterRecord& r = letters.Get(letter);
        today += std::to_string(letter) + "|" + std::to_string(r.Asked) + "|" +
                 std::to_string(r.Right) + "|" + r.Recent + "|" + std::to_string(r.MeanMs) + "|" +
                 std::to_string(r.Box) + "\n";
    }
    TLetterRecords records;
    records.Parse(today);
    EXPECT_EQ(records.Get(0).Box, 2);
    EXPECT_EQ(records.Get(37).Recent, "W");
    const std::string text = records.Format();
    EXPECT_EQ(text.substr(0, today.size()), today) << "the letters' lines as they were";
    std::istringstream rest(text.substr(today.size()));
    std::string line;
    int32_t id = RecordLetters;
    while (std::getline(rest, line))
        EXPECT_EQ(line, DrillItem(id++).Key + "|0|0||0|1");
    EXPECT_EQ(id, RecordItems) << "a line for every item of every set";

    records.Record(ItemFromKey("tone-3"), true, 800);
    records.Record(ItemFromKey("word-9"), false, 0);
    TLetterRecords back;
    back.Parse(records.Format());
    EXPECT_EQ(back.Format(), records.Format());
    EXPECT_EQ(back.Get(ItemFromKey("tone-3")).Box, 2);
    EXPECT_EQ(back.Get(ItemFromKey("word-9")).Recent, "W");
    EXPECT_NE(records.Format().find("\ntone-3|1|1|R|800|2\n"), std::string::npos);
}

TEST_F(SetRoundsTest, ARoundOfASetIsRecordedOnItsItemsLine)
{
    game.QuizMode = qmPractice;
    game.DrillSet = dsNumerals;
    game.StartGame();
    ASSERT_TRUE(UntilReady());
    const int32_t item = game.BurmeseIndex();
    ASSERT_EQ(DrillItem(item).Set, dsNumerals);
    game.Answer(game.CorrectChoice());
    EXPECT_EQ(game.Progress.Get(item).Right, 1);
    EXPECT_NE(game.Progress.Format().find("\n" + DrillItem(item).Key + "|1|1|R|"),
              std::string::npos);
}
} // namespace
