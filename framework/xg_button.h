// Button sets: buttons built from button records, drawn and clicked.
// Used by the shell (title, learn and game-over buttons) and the game
// object (the in-game exit button).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zgl_types.h"

// One button: rectangle in logical pixels, flags, colours, caption, texture.
struct TButtonData
{
    int32_t X = 0, Y = 0, W = 0, H = 0;
    bool Enabled = true;
    bool Visible = true;
    uint32_t ColorNormal = 0xFFFFFF;
    uint32_t ColorActive = 0xFFFF00;
    uint32_t ColorDisabled = 0x909090;
    uint32_t ColorShadow = 0x000000;
    uint32_t ColorBkNormal = 0x16548E;
    uint32_t ColorBkActive = 0x1670D0;
    uint32_t ColorBkDisabled = 0x606060;
    std::string Caption;
    zglPTexture Texture = nullptr;
};

// Stand-in: holds the buttons and the set's switches; drawing and clicks
// come with the button manager itself.
class TButtonManagerClass
{
public:
    bool FxOn = false;       // the set's own click sound
    bool Enabled = true;
    bool Visible = true;
    bool NoImage = true;     // draw rectangles instead of the texture
    bool EachOwnTex = false; // each button draws its own texture
    float FontScale = 1.0f;
    int32_t YCorrection = 0;
    int32_t Transp = 255;
    uint32_t FxEffect = 0;
    zglPFont Font = nullptr;
    zglPTexture Texture = nullptr;  // shared texture when not EachOwnTex
    std::function<void()> OnClickSound;

    // Appends a copy of the record; returns its index.
    int Add(const TButtonData& data)
    {
        buttons_.push_back(data);
        return static_cast<int>(buttons_.size()) - 1;
    }
    void Clear() { buttons_.clear(); }
    int Count() const { return static_cast<int>(buttons_.size()); }
    // True when the set and the button are visible and enabled and a left
    // click fell inside it during this update.
    bool Clicked(int) const { return false; }
    void Update() {}
    void Draw() {}

private:
    std::vector<TButtonData> buttons_;
};
