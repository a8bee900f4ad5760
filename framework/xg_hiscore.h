// Per-level tables of the best results, their file, and the name entry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "zgl_types.h"

class TVirtualKeyboard;

// One high-score entry; Date 0 marks an empty slot.
struct THighScore
{
    double Date = 0;  // days since 1899-12-30
    std::string Name;
    int32_t Score = 0;
    int32_t Time = 0;
};

// Stand-in: the tables and their file come with the high-score module.
class THighScoreClass
{
public:
    int32_t Mode = 0;  // 0 score (higher is better), 1 time (lower is better)
    int32_t Level = 0; // the current table
    bool PerLevel = true;
    std::string FileName;

    int32_t MaxLevel() const { return maxLevel_; }
    void SetMaxLevel(int32_t value)
    {
        if (value >= 0)
            maxLevel_ = value;
    }
    // 0 when read, -1 when there is no file.
    int32_t LoadFromFile() { return -1; }
    // 0 when written, -1 on any error.
    int32_t SaveToFile() { return -1; }
    THighScore GetEntry(int32_t) const { return {}; }
    void AddScore(const std::string&, int32_t) {}
    bool IsHighScore(int32_t) const { return false; }

private:
    int32_t maxLevel_ = 0;
};

// Stand-in for the name-entry box shown after a qualifying game.
class THiscoreEdit
{
public:
    std::string Player;                 // the name in the box
    std::string PlayerTxt;              // prompt drawn before the name
    int32_t MaxLen = 10;                // bytes
    float Left = 0, Top = 0, Width = 450, Height = 42;  // the box, logical pixels
    TVirtualKeyboard* Kbd = nullptr;    // attached keyboard, not owned
    std::function<void()> OnEnd;        // raised when the entry ends

    bool Visible() const { return visible_; }
    void BuildOkButton() {}
    // Opens the entry with Player in the box.
    void BeginEdit() { visible_ = true; }
    // Closes the entry and raises OnEnd.
    void EndEdit()
    {
        visible_ = false;
        if (OnEnd)
            OnEnd();
    }
    void Update() {}
    void Draw() {}
    void SetFont(zglPFont font, zglPFont buttonFont)
    {
        font_ = font;
        buttonFont_ = buttonFont;
    }

private:
    bool visible_ = false;
    zglPFont font_ = nullptr;
    zglPFont buttonFont_ = nullptr;
};
