// Animated panels that zoom or slide in and out, with a drawing hook.
#pragma once

#include <cstdint>
#include <functional>

// Called inside the panel's frame with the panel's mode.
using TExternalDraw = std::function<void(int32_t mode)>;

// Stand-in: holds the panel's settings; the animation comes with the panel itself.
class TMenuClass
{
public:
    TExternalDraw ExtDraw;
    int32_t ShowMode = 0;  // 0 zoom in, 1..4 slide, 6 zoom and slide
    int32_t SlideX = 0, SlideY = 0;
    uint32_t ColorFrame = 0xFFFFFF;
    uint32_t Color = 0x000000;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    int32_t Transparency = 255;

    // True while the panel is opening, open or closing.
    bool IsShown() const { return false; }
    void Show() {}
    void Hide() {}
    void Update() {}
    void Draw() {}
};
