// The mouse-driven on-screen keyboard of the name entry.
#pragma once

#include <functional>
#include <string>

#include "zgl_types.h"

// Stand-in: shows and hides; the keys come with the keyboard itself.
class TVirtualKeyboard
{
public:
    std::string Text;  // the text being edited
    int MaxLen = 10;   // bytes
    float Left = 0, Top = 0, Width = 800, Height = 300;  // panel, logical pixels
    float SlideX = 400, SlideY = 300;  // slide distances of the panel

    bool Visible() const { return visible_; }
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void Update() {}
    void Draw() {}
    void SetFont(zglPFont font) { font_ = font; }
    void SetClickSound(std::function<void()> proc) { clickSound_ = std::move(proc); }

private:
    bool visible_ = false;
    zglPFont font_ = nullptr;
    std::function<void()> clickSound_;
};
