// The game object's level, stop, settings and sound bookkeeping, against the fake engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <unistd.h>

#include "fake_engine.h"
#include "xg_basegame.h"
#include "xg_language.h"

namespace
{
// A minimal game: four levels, seven sound slots, a fixed sub-folder.
class TestGame : public TBaseGameClass
{
  public:
    TestGame()
    {
        maxLevel_ = 3;
        Sounds.assign(7, nullptr);
        UserSubFolder = "vendor/game/";
    }
    int AppliedLevels = 0;
    void ApplyLevel() override
    {
        ++AppliedLevels;
        timeLimit_ = 20 - 5 * level_;
    }
    void UpdateMusicOption() override {}
    void UpdateSoundOption() override {}
    void UpdateLevelOption() override {}
    void NewGame() override {}
    void NewRound() override {}
    void SetRunning(bool running) { running_ = running; }
    void SetScore(int32_t score) { score_ = score; }
};

struct BaseGameTest : ::testing::Test
{
    FakeEngine engine;
    TestGame game;
    const std::string ConfigFile = engine.UserFolder + "vendor/game/config.ini";
};

TEST_F(BaseGameTest, SetLevelWrapsIgnoresNegativesAndFollowsTheHighScoreTable)
{
    struct Case
    {
        int32_t value;
        int32_t expected;
    };
    const Case cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {5, 1}, {-1, 1}, {-100, 1}, {11, 3}};
    for (const Case& c : cases)
    {
        game.SetLevel(c.value);
        EXPECT_EQ(game.Level(), c.expected) << "SetLevel(" << c.value << ")";
        EXPECT_EQ(game.Hiscores->Level, c.expected) << "high-score table after " << c.value;
    }
    game.SetLevel(3);
    game.NextLevel();
    EXPECT_EQ(game.Level(), 0);
    EXPECT_EQ(game.TimeLimit(), 20) << "NextLevel at the top applies level 0";
}

TEST_F(BaseGameTest, StopGameReturnsToTheHighScorePanelAndRestartsTheMusic)
{
    for (size_t i = 0; i < game.Sounds.size(); ++i)
        game.Sounds[i] = reinterpret_cast<zglPSound>(i + 1);
    int stopped = 0;
    game.OnStopGame = [&] { ++stopped; };
    game.SetRunning(true);
    game.DisplayMode = 0;

    game.StopGame();

    EXPECT_FALSE(game.Running());
    EXPECT_EQ(game.DisplayMode, 1);
    EXPECT_EQ(stopped, 1);
    std::vector<const void*> stoppedSounds;
    for (const FakeCall& call : engine.CallsOf("snd_Stop"))
        stoppedSounds.push_back(call.Handle);
    // Effects 3..6, then the two music slots before the music restarts.
    const std::vector<const void*> expected = {game.Sounds[3], game.Sounds[4], game.Sounds[5],
                                               game.Sounds[6], game.Sounds[1], game.Sounds[2]};
    EXPECT_EQ(stoppedSounds, expected);
    const auto plays = engine.CallsOf("snd_Play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Handle, game.Sounds[1]);
    EXPECT_TRUE(plays[0].Flags) << "music loops";
    EXPECT_FLOAT_EQ(plays[0].Scale, 0.75f);

    engine.ClearCalls();
    game.MusicOn = false;
    game.StopGame();
    EXPECT_TRUE(engine.CallsOf("snd_Play").empty()) << "music off: the game stays silent";
}

TEST_F(BaseGameTest, EffectsFollowTheSoundSwitchButClicksDoNot)
{
    for (size_t i = 0; i < game.Sounds.size(); ++i)
        game.Sounds[i] = reinterpret_cast<zglPSound>(i + 1);
    game.FxOn = false;
    game.PlaySound(4);
    game.PlayClick();
    game.FxOn = true;
    game.PlaySound(-1);
    game.PlaySound(7);
    game.PlaySound(6);
    const auto plays = engine.CallsOf("snd_Play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].Handle, game.Sounds[0]) << "the click plays with effects off";
    EXPECT_EQ(plays[1].Handle, game.Sounds[6]);
}

TEST_F(BaseGameTest, DestroyingARunningGameStopsItFirst)
{
    int stopped = 0;
    auto doomed = std::make_unique<TestGame>();
    doomed->Sounds[3] = reinterpret_cast<zglPSound>(4);
    doomed->OnStopGame = [&] { ++stopped; };
    doomed->SetRunning(true);
    doomed.reset();
    EXPECT_EQ(stopped, 1);
    const auto stops = engine.CallsOf("snd_Stop");
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.front().Handle, reinterpret_cast<zglPSound>(4)) << "effects stop first";
}

TEST_F(BaseGameTest, FirstRunWritesTheDefaults)
{
    game.LoadUserData();
    EXPECT_EQ(game.Level(), 0);
    EXPECT_TRUE(game.MusicOn);
    EXPECT_TRUE(game.FxOn);
    game.SaveSettings();
    ASSERT_EQ(engine.Files.count(ConfigFile), 1u);
    EXPECT_EQ(engine.Files[ConfigFile],
              "game|fx|true\ngame|lang|0\ngame|level|0\ngame|music|true\ngame|player|\n"
              "game|windowed|false\n");
}

TEST_F(BaseGameTest, SettingsAreReadOnceAndFoldTheLevel)
{
    struct Case
    {
        const char* file;
        int32_t level;
        bool music;
        bool fx;
        std::string player;
    };
    const Case cases[] = {
        {"game|level|5\ngame|music|false\ngame|fx|false\ngame|player| Ann \n", 1, false, false,
         " Ann "},
        {"game|level|-3\ngame|music|true\n", 0, true, true, ""}, // a negative level keeps level 0
        // Keys missing from a damaged file keep their defaults: music and sound stay on.
        {"junk\n", 0, true, true, ""},
        {"game|level|2\ngame|player|Ko\n", 2, true, true, "Ko"},
    };
    for (const Case& c : cases)
    {
        TestGame fresh;
        engine.Files[ConfigFile] = c.file;
        fresh.LoadSettings();
        EXPECT_EQ(fresh.Level(), c.level) << c.file;
        EXPECT_EQ(fresh.MusicOn, c.music) << c.file;
        EXPECT_EQ(fresh.Player, c.player) << c.file;
        EXPECT_EQ(fresh.FxOn, c.fx) << c.file;
        EXPECT_TRUE(engine.Ini.empty()) << "the store is released after reading";
    }
}

// One wrong byte in config.ini must not blank every text for good.
TEST_F(BaseGameTest, ALanguageTheTableLacksIsReadAndWrittenBackAsZero)
{
    for (const char* lang : {"1", "-1", "2147483647", "x", "0"})
    {
        TestGame fresh;
        engine.Files[ConfigFile] = std::string("game|lang|") + lang + "\n";
        fresh.LoadSettings();
        EXPECT_EQ(fresh.Lang, 0) << "lang=" << lang;
        fresh.SaveSettings();
        EXPECT_NE(engine.Files[ConfigFile].find("game|lang|0\n"), std::string::npos)
            << "lang=" << lang << " written back as " << engine.Files[ConfigFile];
    }
}

// MUSIC and SOUND step OFF, 25, 50, 75, 100 and round again; the music
// starts again at each level it steps to, an effect plays at its level, and
// config.ini keeps music and fx as on/off with the level in keys of its own,
// written only when not full.
TEST_F(BaseGameTest, MusicAndSoundStepThroughFourLevelsAndOff)
{
    const zglPSound music = reinterpret_cast<zglPSound>(11),
                    effect = reinterpret_cast<zglPSound>(12);
    game.Sounds[sndMusic] = music;
    game.Sounds[4] = effect;
    struct Step
    {
        bool on;
        int32_t level;
        float musicVolume;     // of the music started, 0 when it stops
        float fxVolume;        // of the effect played, 0 when none plays
        const char* levelLine; // in config.ini, or "" when no level key is written
    };
    const Step steps[] = {
        {false, 100, 0, 0, ""},
        {true, 25, 0.1875f, 0.25f, "level|25\n"},
        {true, 50, 0.375f, 0.5f, "level|50\n"},
        {true, 75, 0.5625f, 0.75f, "level|75\n"},
        {true, 100, 0.75f, -1, ""},
        {false, 100, 0, 0, ""},
        {true, 25, 0.1875f, 0.25f, "level|25\n"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.on ? "on at " + std::to_string(step.level) : "off"));
        engine.ClearCalls();
        engine.Files.erase(ConfigFile);
        game.NextMusicOption();
        game.NextSoundOption();
        EXPECT_EQ(game.MusicOn, step.on);
        EXPECT_EQ(game.FxOn, step.on);
        EXPECT_EQ(game.MusicLevel, step.level);
        EXPECT_EQ(game.FxLevel, step.level);
        const std::vector<FakeCall> played = engine.CallsOf("snd_Play");
        if (step.on)
        {
            ASSERT_EQ(played.size(), 1u) << "the music starts again";
            EXPECT_EQ(played[0].Handle, music);
            EXPECT_FLOAT_EQ(played[0].Scale, step.musicVolume);
        }
        else
            EXPECT_TRUE(played.empty()) << "no music";
        engine.ClearCalls();
        game.PlaySound(4);
        const std::vector<FakeCall> effects = engine.CallsOf("snd_Play");
        if (step.on)
        {
            ASSERT_EQ(effects.size(), 1u);
            EXPECT_FLOAT_EQ(effects[0].Scale, step.fxVolume);
        }
        else
            EXPECT_TRUE(effects.empty()) << "no effect while SOUND is off";

        const std::string file = engine.Files[ConfigFile];
        const std::string onOff = step.on ? "true" : "false";
        EXPECT_NE(file.find("game|music|" + onOff + "\n"), std::string::npos) << file;
        EXPECT_NE(file.find("game|fx|" + onOff + "\n"), std::string::npos) << file;
        if (*step.levelLine)
        {
            EXPECT_NE(file.find(std::string("game|music") + step.levelLine), std::string::npos)
                << file;
            EXPECT_NE(file.find(std::string("game|fx") + step.levelLine), std::string::npos)
                << file;
        }
        else
        {
            EXPECT_EQ(file.find("musiclevel"), std::string::npos) << file;
            EXPECT_EQ(file.find("fxlevel"), std::string::npos) << file;
        }
    }
}

TEST_F(BaseGameTest, VolumeLevelsAreReadBackAndOnlyStepsCount)
{
    struct Case
    {
        const char* file;
        bool music;
        int32_t musicLevel, fxLevel;
    };
    const Case cases[] = {
        {"game|music|true\ngame|musiclevel|50\ngame|fxlevel|75\n", true, 50, 75},
        {"game|music|false\ngame|musiclevel|25\n", false, 25, 100},
        {"game|music|true\n", true, 100, 100}, // a file of before the levels
        {"game|musiclevel|30\ngame|fxlevel|0\n", true, 100, 100},
        {"game|musiclevel|-25\ngame|fxlevel|125\n", true, 100, 100},
        {"game|musiclevel|loud\n", true, 100, 100},
    };
    for (const Case& c : cases)
    {
        TestGame fresh;
        engine.Files[ConfigFile] = c.file;
        fresh.LoadSettings();
        EXPECT_EQ(fresh.MusicOn, c.music) << c.file;
        EXPECT_EQ(fresh.MusicLevel, c.musicLevel) << c.file;
        EXPECT_EQ(fresh.FxLevel, c.fxLevel) << c.file;
    }
}

// MOTION is read from "motion", a key written only when off: a file without
// it keeps the motion on.
TEST_F(BaseGameTest, MotionIsKeptOnlyWhenOff)
{
    struct Case
    {
        const char* file;
        bool motion;
    };
    const Case cases[] = {
        {"game|motion|false\n", false},
        {"game|motion|true\n", true},
        {"game|music|true\n", true},
    };
    for (const Case& c : cases)
    {
        {
            TestGame fresh;
            engine.Files[ConfigFile] = c.file;
            fresh.LoadSettings();
            EXPECT_EQ(fresh.Motion(), c.motion) << c.file;
            EXPECT_EQ(PanelMotion(), c.motion) << c.file << ": the panels follow";
            engine.Files.erase(ConfigFile);
            fresh.SaveSettings();
            const bool written = engine.Files[ConfigFile].find("motion") != std::string::npos;
            EXPECT_EQ(written, !c.motion) << engine.Files[ConfigFile];
        }
        EXPECT_TRUE(PanelMotion()) << "back to the default with the game gone";
    }
    game.ToggleMotionOption();
    EXPECT_FALSE(game.Motion());
    EXPECT_NE(engine.Files[ConfigFile].find("game|motion|false\n"), std::string::npos)
        << "saved at once: " << engine.Files[ConfigFile];
    game.ToggleMotionOption();
    EXPECT_TRUE(game.Motion());
}

// LANGUAGE in OPTIONS: AUTO is no key at all; another choice is a key of its
// own (written after the older ones: test_languages.sh reads the real file),
// and only a language the game can speak.
TEST_F(BaseGameTest, TheLanguageChoiceIsKeptAfterTheOtherKeys)
{
    char name[] = "/tmp/kavelune-settings.XXXXXX";
    const std::string locale = mkdtemp(name);
    for (const char* lang : {"de", "fr"})
    {
        const std::string folder = locale + "/" + lang + "/LC_MESSAGES";
        ASSERT_EQ(
            std::system(("mkdir -p " + folder + " && touch " + folder + "/kavelune.mo").c_str()),
            0);
    }
    StartTranslations(locale);
    struct Case
    {
        const char* file;
        const char* choice; // "" AUTO
    };
    const Case cases[] = {
        {"game|language|de\n", "de"},
        {"game|language|en\n", "en"},
        {"game|level|2\ngame|language|fr\n", "fr"},
        {"game|language|\n", ""},
        {"game|language|es\n", ""}, // no catalogue of it: AUTO
        {"game|language|de;rm -rf\n", ""},
        {"game|level|2\n", ""}, // a file of before
    };
    for (const Case& c : cases)
    {
        TestGame fresh;
        engine.Files[ConfigFile] = c.file;
        fresh.LoadSettings();
        EXPECT_EQ(fresh.LanguageChoice, c.choice) << c.file;
        fresh.SaveSettings();
        const std::string& saved = engine.Files[ConfigFile];
        const size_t key = saved.find("game|language|");
        if (*c.choice)
            EXPECT_NE(saved.find(std::string("game|language|") + c.choice + "\n"),
                      std::string::npos)
                << saved;
        else
            EXPECT_EQ(key, std::string::npos) << "AUTO writes no key: " << saved;
    }
    StartTranslations("/nonexistent");
    std::system(("rm -rf " + locale).c_str());
}

// A crash, a power cut or a SIGKILL after these must not lose them.
TEST_F(BaseGameTest, OptionsAndAnEnteredResultReachTheFilesAtOnce)
{
    const std::string scores = engine.UserFolder + "vendor/game/hiscores.dat";
    game.Hiscores->FileName = scores;
    game.Hiscores->SetMaxLevel(game.MaxLevel());
    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* expected; // a line of config.ini
    };
    const Case cases[] = {
        {"music off", [&] { game.NextMusicOption(); }, "game|music|false\n"},
        {"sound off", [&] { game.NextSoundOption(); }, "game|fx|false\n"},
        {"next level", [&] { game.NextLevelOption(); }, "game|level|1\n"},
    };
    for (const Case& c : cases)
    {
        engine.Files.erase(ConfigFile);
        c.act();
        EXPECT_NE(engine.Files[ConfigFile].find(c.expected), std::string::npos)
            << c.what << ": " << engine.Files[ConfigFile];
    }
    EXPECT_EQ(engine.Files.count(scores), 0u) << "an option leaves the tables alone";

    game.SetRunning(true);
    game.SetScore(7);
    game.HiscoreEdit->Player = "Mya";
    game.HiscoreEntered();
    EXPECT_NE(engine.Files[ConfigFile].find("game|player|Mya\n"), std::string::npos);
    EXPECT_NE(engine.Files[scores].find("\n1|7|Mya|"), std::string::npos) << engine.Files[scores];
}

// A config.ini that is there but cannot be read is the player's: the game
// plays on its defaults, writes nothing over it, and says so.
TEST_F(BaseGameTest, ASettingsFileThatCouldNotBeReadIsNeverWrittenOver)
{
    const std::string theirs = "game|level|2\ngame|music|false\n";
    engine.Files[ConfigFile] = theirs;
    engine.BrokenFiles.push_back(ConfigFile);
    game.LoadUserData();
    EXPECT_EQ(game.Level(), 0);
    EXPECT_TRUE(game.MusicOn);
    EXPECT_TRUE(game.SettingsNotSaved());
    game.NextSoundOption();
    game.NextLevelOption();
    game.SaveSettings();
    EXPECT_TRUE(engine.CallsOf("ini_SaveToFile").empty());
    EXPECT_EQ(engine.Files[ConfigFile], theirs);

    // A missing file is no reason to keep anything; a failed save shows
    // until a save succeeds.
    TestGame fresh;
    engine.Files.clear();
    engine.BrokenFiles.clear();
    fresh.LoadUserData();
    EXPECT_FALSE(fresh.SettingsNotSaved());
    engine.FailWrites = true;
    fresh.SaveSettings();
    EXPECT_TRUE(fresh.SettingsNotSaved());
    engine.FailWrites = false;
    fresh.SaveSettings();
    EXPECT_FALSE(fresh.SettingsNotSaved());
    EXPECT_EQ(engine.Files.count(ConfigFile), 1u);
}

TEST_F(BaseGameTest, NoIniNeitherReadsNorWritesTheSettings)
{
    engine.Files[ConfigFile] = "game|level|2\n";
    game.NoIni = true;
    game.LoadSettings();
    game.SaveSettings();
    EXPECT_EQ(game.Level(), 0);
    EXPECT_EQ(engine.Files[ConfigFile], "game|level|2\n");
    EXPECT_TRUE(engine.CallsOf("ini_SaveToFile").empty());
}

} // namespace
