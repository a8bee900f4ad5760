#include "burmaclass.h"

#include "platform.h"
#include "res1.h"

namespace
{
struct TLevelParams
{
    int32_t TimeLimit;  // seconds per round
    int32_t ChooseLimit;
    uint32_t Color;
    uint8_t Alpha;
};

constexpr TLevelParams Levels[] = {
    {20, 4, 0xD0C020, 96},
    {15, 5, 0x506090, 192},
    {10, 6, 0xD0A020, 96},
    {5, 7, 0x00A040, 192},
};

constexpr int32_t SoundSlots = 7;
constexpr int32_t StartLives = 3;
}  // namespace

TBurmeseClass::TBurmeseClass()
{
    maxLevel_ = 3;
    Sounds.assign(SoundSlots, nullptr);
    UserSubFolder = "kavelune/burmese/";
    RankColumn = 15;
    ValueColumn = 120;
    NameColumn = 130;
    DateColumn = 355;

    Hiscores->Mode = 0;
    Hiscores->FileName = GetUserFolder() + "hiscores.dat";
    Hiscores->SetMaxLevel(maxLevel_);
    Hiscores->PerLevel = true;
    platform::ForceDirectories(GetUserFolder());
    ApplyLevel();
}

void TBurmeseClass::ApplyLevel()
{
    const TLevelParams& params = Levels[level_];
    timeLimit_ = params.TimeLimit;
    chooseLimit_ = params.ChooseLimit;
    LevelColor = params.Color;
    LevelAlpha = params.Alpha;
}

void TBurmeseClass::NewGame()
{
    ApplyLevel();
    score_ = 0;
    lives_ = StartLives;
    lost_ = false;
    time_ = timeLimit_;
}

std::string TBurmeseClass::GetText(int32_t index) const
{
    return TextFromTable(index, Lang);
}
