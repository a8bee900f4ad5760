// The options menu: music, sound effects and level.
#pragma once

#include <functional>

#include "zgl_types.h"

// Stand-in: never opens yet.
class TConfigMenu
{
public:
    bool IsShown() const { return shown_; }
    void Show() {}
    void Update() {}
    void Draw() {}
    void SetFont(zglPFont font) { font_ = font; }
    void SetClickSound(std::function<void()> proc) { clickSound_ = std::move(proc); }

private:
    bool shown_ = false;
    zglPFont font_ = nullptr;
    std::function<void()> clickSound_;
};
