// The quiz's rules: construction of the game object and its widgets' set-up,
// the per-level values, the games, the answers, the countdown and the
// action-control callbacks that chain the rounds together. The rounds
// themselves are built in burmaclass_rounds.cpp.
#include "burmaclass.h"

#include <algorithm>

#include "platform.h"
#include "res1.h"
#include "xg_i18n.h"
#include "xg_text.h"

namespace
{
struct TLevelParams
{
    int32_t TimeLimit; // seconds per round
    int32_t ChooseLimit;
    uint32_t Color;
    uint8_t Alpha;
    uint32_t Ink; // the letter and its name on the box: dark on the light boxes
};

constexpr TLevelParams Levels[] = {
    {20, 4, 0xD0C020, 96, 0x000000},
    {15, 5, 0x506090, 192, 0xFFFFFF},
    {10, 6, 0xD0A020, 96, 0x000000},
    {5, 7, 0x00A040, 192, 0x000000},
};
constexpr int32_t LevelCount = static_cast<int32_t>(std::size(Levels));

constexpr int32_t StartLives = 3;
const char* const TimedOutChoice = "--"; // Selected of a mistake when the time ran out
constexpr int32_t UpdateMs = 16;
} // namespace

// [SECTION] Construction

TBurmeseClass::TBurmeseClass()
{
    UserSubFolder = "kavelune/burmese/";

    Sounds.assign(SoundSlots, nullptr);
    maxLevel_ = LevelCount - 1;
    MusicOn = true;
    FxOn = true;

    HiscoreEdit->Width = 460;
    HiscoreEdit->Height = 42;
    HiscoreEdit->Left = (800 - 460) / 2;
    HiscoreEdit->Top = 160;
    HiscoreEdit->PlayerTxt = GetText(txtEnterName);
    HiscoreEdit->BuildOkButton();

    Keyboard->Left = 0;
    Keyboard->Top = 299;
    Keyboard->Width = 800;
    Keyboard->Height = 300;
    Keyboard->SlideX = 400;
    Keyboard->SlideY = 300;

    TConfigMenu& menu = *ConfigMenu;
    // LANGUAGE, MOTION, MODE and SET (the generic cfgLanguage,
    // cfgResolution, cfgParam1 and cfgParam2 entries) come after LEVEL; eight
    // entries and CLOSE fill the screen's height, a little closer together.
    menu.Options = CfgSet(cfgMusic) | CfgSet(cfgSound) | CfgSet(cfgLevel) | CfgSet(cfgLanguage) |
                   CfgSet(cfgMotion) | CfgSet(cfgParam1) | CfgSet(cfgParam2) | CfgSet(cfgClose);
    menu.Left = 285;
    menu.Top = 20;
    menu.Width = 230;
    menu.Height = 570;
    menu.BtnTop = 16;
    menu.BtnHeight = 56;
    menu.BtnGap = 8;
    menu.SlideX = 400;
    menu.SlideY = 300;
    menu.ShowMode = smZoom;
    menu.Transp = 248;
    menu.FontScale = 1.8f;
    menu.YCorrection = 12;
    menu.ColorNormal = 0xFFFFFF;
    menu.ColorActive = 0xFFFF00;
    menu.ColorShadow = 0x000000;
    menu.ColorBkNormal = 0x1855FF;
    menu.ColorBkActive = 0x3090D0;
    menu.ColorBk = 0x19558E;
    menu.ColorFrame = 0x8080FF;
    menu.SetHandler(cfgMusic, [this] { NextMusicOption(), UpdateOptionsNote(); });
    menu.SetHandler(cfgSound, [this] { NextSoundOption(), UpdateOptionsNote(); });
    menu.SetHandler(cfgLevel, [this] { NextLevelOption(), UpdateOptionsNote(); });
    menu.SetHandler(cfgLanguage, [this] { NextLanguageOption(), UpdateOptionsNote(); });
    menu.SetHandler(cfgMotion, [this] { ToggleMotionOption(), UpdateOptionsNote(); });
    menu.SetHandler(cfgParam1, [this] { NextModeOption(), UpdateOptionsNote(); });
    menu.SetHandler(cfgParam2, [this] { NextSetOption(), UpdateOptionsNote(); });
    menu.BeforeShow = [this] { BeforeShowOptions(); };

    choices_.clear();

    // Control 0 gets its real steps from every ApplyLevel.
    ActionManager->SetCount(6);
    ActionManager->Setup(actIntro, 32);
    ActionManager->Setup(actRight, 80);
    ActionManager->Setup(actWrong, 130);
    ActionManager->Setup(actGameOver, 255);
    ActionManager->Setup(actUnused, 255);
    ActionManager->Setup(actTimeOut, 120);
    ActionManager->OnStart = [this](int32_t index) { ActionStarted(index); };
    ActionManager->OnFinish = [this](int32_t index) { ActionFinished(index); };

    Hiscores->Mode = 0;
    Hiscores->FileName = GetUserFolder() + "hiscores.dat";
    Hiscores->SetMaxLevel(maxLevel_);
    Hiscores->PerLevel = true;
    Progress.FileName = GetUserFolder() + "progress.dat";

    // "10." ends here; at 15 its "1" stood over the panel's left edge.
    RankColumn = ScoresRankColumn;
    ValueColumn = 120;
    NameColumn = 130;
    DateColumn = 355;

    TButtonData exitButton;
    exitButton.X = 748;
    exitButton.Y = 4;
    exitButton.W = 48;
    exitButton.H = 48;
    SetExitButton(exitButton);

    // An unwritable folder is not an error here: the files simply fail to
    // save later, and the game plays on with its defaults.
    platform::ForceDirectories(GetUserFolder());
    FillLetterLists();
    SetLevel(0);
}

// [SECTION] Levels and options

void TBurmeseClass::ApplyLevel()
{
    if (level_ >= 0 && level_ < LevelCount)
    {
        const TLevelParams& params = Levels[level_];
        timeLimit_ = params.TimeLimit;
        chooseLimit_ = params.ChooseLimit;
        LevelColor = params.Color;
        LevelAlpha = params.Alpha;
        LevelInk = params.Ink;
    }
    ActionManager->SetupSteps(actIntro, chooseLimit_, {38, 8, 8, 8, 8, 8, 8, 8});
}

void TBurmeseClass::UpdateMusicOption()
{
    ConfigMenu->SetCaption(cfgMusic, GetText(txtMusic) + LevelText(MusicOn, MusicLevel, Lang));
}

void TBurmeseClass::UpdateSoundOption()
{
    ConfigMenu->SetCaption(cfgSound, GetText(txtSound) + LevelText(FxOn, FxLevel, Lang));
}

void TBurmeseClass::UpdateLevelOption()
{
    ConfigMenu->SetCaption(cfgLevel, GetText(txtLevelOption) + IntToText(level_ + 1));
}

void TBurmeseClass::UpdateMotionOption()
{
    // TRANSLATORS: an entry of OPTIONS (a button 200 pixels wide), before ON
    // or OFF: whether the title screen and the panels move; it ends with a space.
    ConfigMenu->SetCaption(cfgMotion, (Lang == 0 ? Tr("MOTION: ") : "") + OnOffText(motion_, Lang));
}

void TBurmeseClass::BeforeShowOptions()
{
    UpdateMusicOption();
    UpdateSoundOption();
    UpdateLevelOption();
    UpdateLanguageOption();
    UpdateMotionOption();
    UpdateModeOption();
    UpdateSetOption();
    ConfigMenu->SetCaption(cfgClose, GetText(txtClose));
    UpdateOptionsNote();
}

void TBurmeseClass::UpdateOptionsNote()
{
    ConfigMenu->Note = SettingsNotSaved() ? GetText(txtSettingsNotSaved) : std::string();
}

std::string TBurmeseClass::GetText(int32_t index) const
{
    return TextFromTable(index, Lang);
}

bool TBurmeseClass::HasLanguage(int32_t lang) const
{
    return IsTextLanguage(lang);
}

// [SECTION] Games and rounds

void TBurmeseClass::NewGame()
{
    score_ = 0;
    lives_ = StartLives;
    lost_ = false;
    sessionRound_ = 0;
    sessionAnswered_ = 0;
    sessionStart_ = Progress;
    sessionAsked_.fill(false);
    schedule_.Reset();
    history_.fill({});
    mistakes_.fill({});
    if (GameOverButtons)
    {
        GameOverButtons->Visible = false;
        GameOverButtons->Enabled = false;
    }
    ApplyLevel();
    NewRound();
}

void TBurmeseClass::StartGame()
{
    // REPLAY is enabled once the keyboard is closed, also while the name box
    // is still open: the result entered so far must not be lost with the game.
    EndNameEntry();
    ready_ = false;
    StopEffects();
    ActionManager->StopAll();
    NewGame();
    PlaySound(SoundStart);
    running_ = true;
    if (Listening())
        ListenAgain(); // the first round was built before the game ran
}

// [SECTION] Answers and the countdown

void TBurmeseClass::Answer(int32_t slot)
{
    if (slot < 0 || slot >= ChoiceCount() || lost_ || !ready_)
        return;
    const std::string& chosen = choices_[size_t(slot)];
    Progress.Record(burmeseIndex_, chosen == english_, answerTicks_ * UpdateMs);
    if (Drilling())
    {
        DrillResult(chosen == english_);
        ListenAgain(); // the feedback: the item is heard as it is shown
    }
    if (chosen == english_)
    {
        ++score_;
        PlaySound(SoundRight);
        ActionManager->Start(actRight, 0);
        HitSlot = slot;
        return;
    }
    if (lives_ > 0 && !Drilling())
    {
        mistakes_[size_t(lives_)] = {burmese_, english_, chosen, burmeseIndex_};
        --lives_;
    }
    PlaySound(SoundWrong);
    ActionManager->Start(actWrong, 0);
    MissSlot = slot;
    MissAnswerSlot = correctChoice_;
}

void TBurmeseClass::ChoiceKey(int32_t slot)
{
    if (slot < 0 || slot >= ChoiceCount() || lost_)
        return;
    if (ready_)
        Answer(slot);
    else if (ActionManager->IsActive(actIntro))
        keptChoice_ = slot;
}

void TBurmeseClass::AnswerKeptChoice()
{
    if (keptChoice_ < 0 || lost_)
        return;
    const int32_t slot = keptChoice_;
    // Choice slot has faded in once the intro is past its step.
    if (!ready_ && ActionManager->IsActive(actIntro) && ActionManager->GetStep(actIntro) > slot + 1)
    {
        // The other choices show at once with the answer's flash.
        ActionManager->Stop(actIntro);
        ready_ = true;
    }
    if (!ready_)
        return;
    keptChoice_ = -1;
    Answer(slot);
}

void TBurmeseClass::SecondTick()
{
    if (!running_ || !ready_ || lost_)
        return;
    --time_;
    if (time_ > 0)
        return;
    timedOut_ = {burmese_, english_, TimedOutChoice, burmeseIndex_};
    Progress.Record(burmeseIndex_, false, 0);
    if (Drilling())
    {
        // The round stays on the screen with its answer shown, then the next one.
        DrillResult(false);
        MissSlot = -1;
        MissAnswerSlot = correctChoice_;
        ActionManager->Start(actTimeOut, 0);
        PlaySound(SoundWrong);
        ListenAgain();
        return;
    }
    if (lives_ > 0)
    {
        mistakes_[size_t(lives_)] = timedOut_;
        --lives_;
    }
    ActionManager->Start(actTimeOut, 0);
    if (lives_ > 0)
    {
        PlaySound(SoundWrong);
        NewRound();
    }
    else
        ActionManager->Start(actGameOver, 0);
}

// [SECTION] Action-control callbacks

void TBurmeseClass::ActionStarted(int32_t index)
{
    ready_ = false;
    if (index != actGameOver)
        return;
    lost_ = true;
    Progress.SaveIfChanged();
    PlaySound(SoundLost);
    if (GameOverButtons)
    {
        GameOverButtons->Enabled = true;
        GameOverButtons->Visible = true;
    }
    if (IsHiscore())
    {
        // A hand-edited config.ini may hold a name of any length: the box
        // offers what the table can keep, cut on a whole character.
        HiscoreEdit->Player = CutUtf8(Player, HiscoreEdit->MaxLen);
        HiscoreEdit->BeginEdit();
    }
}

void TBurmeseClass::ActionFinished(int32_t index)
{
    // The time-out pause outlasts the next round's intro, which has set Ready
    // already; an answer's flash may be running and must keep the lock.
    if (index != actTimeOut)
        ready_ = true;
    if (Drilling())
    {
        if (index == actRight || index == actWrong || index == actTimeOut)
            NextOrEnd();
        return;
    }
    if (index == actRight)
        NewRound();
    else if (index == actWrong)
    {
        if (lives_ > 0)
            NewRound();
        else
            ActionManager->Start(actGameOver, 0);
    }
}

void TBurmeseClass::CyclePanel()
{
    // Information and high scores take turns; the learn section and YOUR
    // LETTERS stay until the learner leaves them.
    if (!running_ && DisplayMode != dmLearn && DisplayMode != dmLetters)
        DisplayMode = (DisplayMode + 1) % 2;
}
