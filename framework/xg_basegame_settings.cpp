// The game object's settings file, its user folder and the display set-up:
// config.ini read at start and written through the save queue, the folder
// made and checked, the window mode followed.
#include <cstdio>

#include "platform.h"
#include "xg_basegame.h"
#include "xg_file.h"
#include "xg_i18n.h"
#include "xg_language.h"
#include "xg_random.h"
#include "xg_text.h"
#include "xg_window.h"
#include "zgl_api.h"

// [SECTION] Settings file, user folder, display

void TSettingsWriter::WriteInt(const std::string& section, const std::string& key, int32_t value)
{
    Keys.push_back({section, key, std::to_string(value)});
}

void TSettingsWriter::WriteBool(const std::string& section, const std::string& key, bool value)
{
    Keys.push_back({section, key, value ? "true" : "false"});
}

void TSettingsWriter::WriteStr(const std::string& section, const std::string& key,
                               const std::string& value)
{
    Keys.push_back({section, key, value});
}

namespace
{
// A volume level from config.ini; a missing key, or a value that is not one
// of the steps, is full.
int32_t ReadLevel(const char* key)
{
    if (!zgl::ini_IsKey("game", key))
        return TBaseGameClass::FullLevel;
    const int32_t level = zgl::ini_ReadKeyInt("game", key);
    const bool step = level >= TBaseGameClass::LevelStep && level <= TBaseGameClass::FullLevel &&
                      level % TBaseGameClass::LevelStep == 0;
    return step ? level : TBaseGameClass::FullLevel;
}
} // namespace

namespace
{
// A language the game can speak, or empty (AUTO) for anything else: a
// catalogue since removed, a damaged value.
std::string KnownLanguageChoice(const std::string& code)
{
    for (const std::string& known : ChoosableLanguages())
        if (code == known)
            return code;
    return {};
}
} // namespace

void TBaseGameClass::LoadSettings()
{
    if (NoIni)
        return;
    WaitForSaves(); // the INI store is the saver's while it saves
    const std::string file = GetUserFolder() + "config.ini";
    const bool read = zgl::ini_LoadFromFile(file.c_str());
    settingsKeptUnread_ = !read && zgl::file_Exists(file.c_str());
    if (read)
    {
        // A key missing from a damaged or hand-edited file keeps its default:
        // the reader's false would otherwise silence music and sound.
        auto has = [](const char* key) { return zgl::ini_IsKey("game", key); };
        // A language the text table lacks would blank every text, and stick.
        if (has("lang"))
            Lang = zgl::ini_ReadKeyInt("game", "lang");
        if (!HasLanguage(Lang))
            Lang = 0;
        // A negative level must not stick: SetLevel ignores it and the level
        // keeps its value.
        const int32_t level = has("level") ? zgl::ini_ReadKeyInt("game", "level") : level_;
        if (has("music"))
            MusicOn = zgl::ini_ReadKeyBool("game", "music");
        if (has("fx"))
            FxOn = zgl::ini_ReadKeyBool("game", "fx");
        if (has("player"))
            Player = CleanName(TakeEngineText(zgl::ini_ReadKeyStr("game", "player")),
                               Hiscores->MaxPlayerLen());
        // Written after the keys older versions know (which ignore it); a file
        // without it gives full screen.
        if (has("windowed"))
            FullScreen = !zgl::ini_ReadKeyBool("game", "windowed");
        ReadCustomSettings();
        MusicLevel = ReadLevel("musiclevel");
        FxLevel = ReadLevel("fxlevel");
        SetMotion(!has("motion") || zgl::ini_ReadKeyBool("game", "motion"));
        LanguageChoice =
            has("language")
                ? KnownLanguageChoice(TakeEngineText(zgl::ini_ReadKeyStr("game", "language")))
                : std::string();
        SetLevel(level);
    }
    zgl::ini_Free();
}

void TBaseGameClass::SaveSettings()
{
    if (NoIni || settingsKeptUnread_)
        return;
    TSettingsWriter settings;
    settings.WriteInt("game", "lang", Lang);
    settings.WriteInt("game", "level", level_);
    settings.WriteBool("game", "music", MusicOn);
    settings.WriteBool("game", "fx", FxOn);
    settings.WriteStr("game", "player", Player);
    settings.WriteBool("game", "windowed", !FullScreen);
    WriteCustomSettings(settings);
    // After every older key, and only when not full: a file that never
    // turned a level down keeps the keys it always had.
    if (MusicLevel != FullLevel)
        settings.WriteInt("game", "musiclevel", MusicLevel);
    if (FxLevel != FullLevel)
        settings.WriteInt("game", "fxlevel", FxLevel);
    if (!motion_)
        settings.WriteBool("game", "motion", false);
    // The newest key, and only for a choice other than AUTO.
    if (!LanguageChoice.empty())
        settings.WriteStr("game", "language", LanguageChoice);
    // The last copy of the game to save has its settings kept: no lock.
    QueueSave(
        [keys = std::move(settings.Keys), file = GetUserFolder() + "config.ini",
         failed = settingsSaveFailed_]
        {
            for (const TSettingsWriter::TKey& key : keys)
                zgl::ini_WriteKeyStr(key.Section.c_str(), key.Key.c_str(), key.Value.c_str());
            *failed = !zgl::ini_SaveToFile(file.c_str());
            zgl::ini_Free();
        });
}

void TBaseGameClass::LoadUserData()
{
    LoadSettings();
    Hiscores->LoadFromFile();
    // The engine has said why; this says what it means for the session.
    if (settingsKeptUnread_)
        // TRANSLATORS: a warning on the terminal; %s is a folder.
        std::fprintf(stderr,
                     Tr("%sconfig.ini: kept as it is; this session's settings are not saved\n"),
                     GetUserFolder().c_str());
    if (Hiscores->KeptUnread())
        // TRANSLATORS: a warning on the terminal; %s is a file.
        std::fprintf(stderr, Tr("%s: kept as it is; this session's results are not saved\n"),
                     Hiscores->FileName.c_str());
}

void TBaseGameClass::InitDisplay(uint16_t width, uint16_t height)
{
    Randomize(platform::GetTickCount());
    zgl::zgl_Enable(CLIP_INVISIBLE);
    zgl::zgl_Enable(CORRECT_RESOLUTION);
    zgl::scr_CorrectResolution(width, height);
    zgl::snd_Init();
    ApplyWindowMode(width, height);
}

void TBaseGameClass::ApplyWindowMode(uint16_t logicalWidth, uint16_t logicalHeight)
{
    const TWindowSize window = WindowedSize(static_cast<int32_t>(zgl::zgl_Get(DESKTOP_WIDTH)),
                                            static_cast<int32_t>(zgl::zgl_Get(DESKTOP_HEIGHT)),
                                            logicalWidth, logicalHeight);
    zgl::scr_SetOptions(static_cast<uint16_t>(window.Width), static_cast<uint16_t>(window.Height),
                        0, FullScreen, false);
}

void TBaseGameClass::FollowWindowMode()
{
    const bool now = zgl::zgl_Get(WINDOW_FULL_SCREEN) != 0;
    if (now == FullScreen)
        return;
    FullScreen = now;
    SaveSettings();
}
