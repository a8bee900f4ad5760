// The Burmese letter quiz: the concrete game object.
#pragma once

#include "xg_basegame.h"

class TBurmeseClass : public TBaseGameClass
{
public:
    TBurmeseClass();

    int32_t ChooseLimit() const { return chooseLimit_; }  // choices at this level, 4..7
    uint32_t LevelColor = 0;  // fill of the syllable box at this level
    uint8_t LevelAlpha = 0;   // opacity of the quiz's top bar at this level

    void ApplyLevel() override;
    void UpdateMusicOption() override {}
    void UpdateSoundOption() override {}
    void UpdateLevelOption() override {}
    void NewGame() override;
    void NewRound() override {}
    std::string GetText(int32_t index) const override;

private:
    int32_t chooseLimit_ = 4;
};
