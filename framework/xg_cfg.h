// The options menu: a column of entries (music, sound, level, close) on an
// animated panel; each entry's handler changes a setting.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "zgl_types.h"

enum TCfgOption : int32_t
{
    cfgMusic,
    cfgSound,
    cfgLevel,
    cfgLanguage,
    cfgJoystick,
    cfgWindowed,
    cfgResolution,
    cfgParam1,
    cfgParam2,
    cfgClose,
};
constexpr int32_t CfgOptionCount = 10;
using TCfgOptions = uint32_t; // bit n = option n
constexpr TCfgOptions CfgSet(TCfgOption option)
{
    return 1u << option;
}
using TCfgOnBeforeShow = std::function<void()>;

// Stand-in: holds the entries and the layout but never opens; the panel and
// its buttons come with the options menu itself.
class TConfigMenu
{
  public:
    TCfgOptions Options = CfgSet(cfgMusic) | CfgSet(cfgSound) | CfgSet(cfgClose);
    TCfgOnBeforeShow BeforeShow;
    int32_t Transp = 160, BtnTransp = 96;
    uint32_t ColorNormal = 0xF0F000, ColorActive = 0xFFFFFF, ColorShadow = 0x000000;
    uint32_t ColorBkNormal = 0x404000, ColorBkActive = 0x404040;
    uint32_t ColorBk = 0x806010, ColorFrame = 0xFFFFFF;
    float FontScale = 1.8f;
    int32_t YCorrection = 12;
    int32_t ShowMode = 1;
    float Left = 285, Top = 180, Width = 230, Height = 270;
    float SlideX = 400, SlideY = 300;

    bool Visible() const { return false; }
    bool IsShown() const { return false; }
    void SetCaption(TCfgOption option, const std::string& text) { captions_[option] = text; }
    const std::string& Caption(TCfgOption option) const { return captions_[option]; }
    void SetHandler(TCfgOption option, std::function<void()> handler)
    {
        handlers_[option] = std::move(handler);
    }
    // Calls the entry's handler, as a click on it would (for owners and tests).
    void Choose(TCfgOption option)
    {
        if (handlers_[option])
            handlers_[option]();
    }
    void Show() {}
    void Hide() {}
    void Update() {}
    void Draw() {}
    void SetFont(zglPFont font) { font_ = font; }
    void SetClickSound(std::function<void()> proc) { clickSound_ = std::move(proc); }

  private:
    std::array<std::string, CfgOptionCount> captions_;
    std::array<std::function<void()>, CfgOptionCount> handlers_;
    zglPFont font_ = nullptr;
    std::function<void()> clickSound_;
};
