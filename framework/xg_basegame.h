// The generic game object a game of this family derives from: game state,
// level, score, lives and time, the objects it owns, the settings file and
// the per-user folder, the display set-up, the sound slots and the links to
// its widgets. The shell talks to the game through this interface.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xg_actmgr.h"
#include "xg_button.h"
#include "xg_cfg.h"
#include "xg_hiscore.h"
#include "xg_virtkbd.h"
#include "zgl_types.h"

// What the title screen's panel shows (TBaseGameClass::DisplayMode).
enum TDisplayMode : int32_t
{
    dmInformation = 0, // the information text
    dmHiscores = 1,    // the high-score table
    dmLearn = 2,       // the learn section, left alone by the attract timer
    dmLetters = 3,     // the learner's record of every letter, left alone too
};

// Sound slots the base class plays itself; a game adds its own after them.
enum : int32_t
{
    sndClick = 0,  // PlayClick
    sndMusic = 1,  // PlayMusic; StopMusic also stops slot 2
    sndMusic2 = 2, // a second music slot a game may leave empty
};

// Holds the procedure that rebuilds the shell's resources.
class TResourcesManager
{
  public:
    std::function<void()> ReloadProc; // unset at creation; nothing calls it yet
};

// The keys a save of config.ini writes, gathered in the game's thread for
// the saver to write: each value as the INI store's own writes give it.
class TSettingsWriter
{
  public:
    struct TKey
    {
        std::string Section, Key, Value;
    };
    std::vector<TKey> Keys; // in the order written

    void WriteInt(const std::string& section, const std::string& key, int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void WriteStr(const std::string& section, const std::string& key, const std::string& value);
};

// Text with a one-pixel black shadow, one pixel right and one down.
void DrawShadowText(zglPFont font, const std::string& text, uint32_t color, float x, float y,
                    float scale, float step, uint32_t flags);

class TBaseGameClass
{
  public:
    TBaseGameClass();
    virtual ~TBaseGameClass();
    TBaseGameClass(const TBaseGameClass&) = delete;
    TBaseGameClass& operator=(const TBaseGameClass&) = delete;

    // [SECTION] State, read-only
    bool Running() const { return running_; }
    bool Ready() const { return ready_; }
    bool Won() const { return won_; }
    bool Lost() const { return lost_; }
    int32_t Time() const { return time_; } // seconds left in the round
    int32_t Score() const { return score_; }
    int32_t Lives() const { return lives_; }
    int32_t Level() const { return level_; } // 0..MaxLevel
    int32_t MaxLevel() const { return maxLevel_; }
    int32_t TimeLimit() const { return timeLimit_; }                  // seconds per round
    const std::string& UserDataPath() const { return userDataPath_; } // ends with '/'
    const std::string& AppDataPath() const { return appDataPath_; }   // ends with '/'
    // False: nothing drifts, slides or zooms, and a screen that waits draws
    // the same frame again (config.ini's "motion", written only when off).
    bool Motion() const { return motion_; }
    void SetMotion(bool on); // every panel follows (SetPanelMotion)

    // [SECTION] Settings and plain properties
    bool Paused = false;
    bool MusicOn = true;
    bool FxOn = true;
    // Loudness while on, per cent of the full level: 25, 50, 75 or 100.
    // MUSIC and SOUND step OFF, 25, 50, 75, 100, OFF ... (NextMusicOption).
    int32_t MusicLevel = FullLevel;
    int32_t FxLevel = FullLevel;
    static constexpr int32_t FullLevel = 100, LevelStep = 25;
    bool NoIni = false;     // true: config.ini is neither read nor written
    bool FullScreen = true; // the window mode; config.ini's "windowed" is its opposite
    int32_t Lang = 0;       // column of the text table
    // The language chosen in OPTIONS ("de", "en" ...); empty for AUTO, the
    // one the desktop asks for. Kept as "language" in config.ini.
    std::string LanguageChoice;
    int32_t DisplayMode = dmInformation; // the title panel, a TDisplayMode
    std::string Player;                  // last name entered
    std::string UserSubFolder;           // below UserDataPath, ends with '/'
    int32_t RankColumn = 25, ValueColumn = 150, NameColumn = 160, DateColumn = 370;
    int32_t JoyValue = 0;
    std::function<void()> OnStopGame; // called at the end of StopGame
    std::vector<zglPSound> Sounds;    // sound slots; engine handles, not owned
    zglPSound Voice = nullptr;        // the sound last started by PlayVoice

    // [SECTION] Owned objects
    std::unique_ptr<TActionControlManager> ActionManager;
    std::unique_ptr<THighScoreClass> Hiscores;
    std::unique_ptr<THiscoreEdit> HiscoreEdit;
    std::unique_ptr<TResourcesManager> Resources;
    std::unique_ptr<TVirtualKeyboard> Keyboard;
    std::unique_ptr<TConfigMenu> ConfigMenu;
    std::unique_ptr<TButtonManagerClass> InGameButtons;

    // [SECTION] Operations a game fills in
    virtual void ApplyLevel() = 0;
    virtual void UpdateMusicOption() = 0;
    virtual void UpdateSoundOption() = 0;
    virtual void UpdateLevelOption() = 0;
    virtual void UpdateMotionOption() {}
    virtual void ReadCustomSettings() {}
    virtual void WriteCustomSettings(TSettingsWriter& /*settings*/) {}
    virtual void NewGame() = 0;
    virtual void NewRound() = 0;
    // Text Index of the text table; empty when there is none.
    virtual std::string GetText(int32_t index) const;
    // True for a value of Lang the text table has; only 0 unless a game says.
    virtual bool HasLanguage(int32_t lang) const { return lang == 0; }
    virtual void DrawDebugInfo(zglPFont font, int32_t y);
    virtual void DrawHiscores(zglPFont font, int32_t x, int32_t y, int32_t rowHeight,
                              int32_t columnShift, float scale, int32_t emptyTextIndex,
                              uint32_t color);

    // [SECTION] Level, stop, high scores
    // Negative values are ignored; others wrap into 0..MaxLevel.
    void SetLevel(int32_t value);
    void NextLevel() { SetLevel(level_ + 1); }
    // Ends a game and returns to the title screen with the high-score panel.
    void StopGame();
    // A name entry still open is ended: the result goes into the table under
    // the name typed so far, and the keyboard goes.
    void EndNameEntry();
    // Every save goes to the saver (xg_file.h): in order, and off the game's
    // thread when the program asks for that, so that a slow disk never stops
    // the drawing. The destructor waits for the pending ones.
    void SaveHiscores();
    // Both files, as the exit does: after a result or a changed option, so a
    // crash or a power cut loses nothing the player has seen happen.
    void SaveUserData();
    THighScore GetHiscoreEntry(int32_t index) const;
    void AddHiscore(const std::string& name);
    bool IsHiscore() const;
    void HiscoreEntered();
    void UpdateNameEntry();

    // [SECTION] Settings file, user folder, display
    std::string GetUserFolder() const { return userDataPath_ + UserSubFolder; }
    // A config.ini that is there but cannot be read is kept as it is: the
    // defaults are used and nothing is written over it.
    void LoadSettings();
    void SaveSettings();
    // The settings are not reaching config.ini: it is kept unread, or the
    // last save failed.
    bool SettingsNotSaved() const { return settingsKeptUnread_ || *settingsSaveFailed_; }
    void LoadUserData();
    void InitDisplay(uint16_t width, uint16_t height);
    // Full screen, or a window of WindowedSize for this logical screen; the
    // window opens that way when this comes before zgl_Init. F11 and
    // Alt+Enter switch later (the engine does).
    void ApplyWindowMode(uint16_t logicalWidth, uint16_t logicalHeight);
    // Takes over a switch made with F11 or Alt+Enter and saves it; call once an update.
    void FollowWindowMode();

    // [SECTION] Sound
    void LoadSounds(const std::string& folder, const std::vector<std::string>& files);
    void PlaySound(int32_t index); // an effect slot, only when FxOn
    void PlayClick();
    void PlayMusic(); // restarts the title music from its beginning
    void StopMusic();
    // Volume 0..1 of the music or an effect at its level.
    float MusicVolume() const;
    float FxVolume() const;
    void StopEffects();
    void PlayVoice(const std::string& fileName, float volume);
    void StopVoice();

    // [SECTION] Widget plumbing
    zglPFont LoadFont(const std::string& fileName);
    void SetFonts(zglPFont editFont, zglPFont editButtonFont, zglPFont keyboardFont,
                  zglPFont optionsFont);
    void SetClickSound(const std::function<void()>& proc);
    void DrawOptions();
    void UpdateOptions();
    void ShowOptions();
    bool OptionsVisible() const;
    // The next step of MUSIC or SOUND: off, then 25 % up to 100 %, then off.
    void NextMusicOption();
    void NextSoundOption();
    void NextLevelOption();
    void ToggleMotionOption();
    void SetExitButton(const TButtonData& data);
    void SetExitButtonTexture(zglPTexture texture);
    bool ExitButtonClicked() const;

  protected:
    bool motion_ = true;
    bool running_ = false;
    bool ready_ = false;
    bool won_ = false;
    bool lost_ = false;
    int32_t time_ = 0;
    int32_t score_ = 0;
    int32_t lives_ = 0;
    int32_t level_ = 0;
    int32_t maxLevel_ = 0;
    int32_t timeLimit_ = 0;
    std::string userDataPath_;
    std::string appDataPath_;
    bool settingsKeptUnread_ = false;
    // Set by the saver, read by the game's thread.
    std::shared_ptr<std::atomic<bool>> settingsSaveFailed_ =
        std::make_shared<std::atomic<bool>>(false);
};
