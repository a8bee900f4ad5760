// The options menu: a column of entries (music, sound, level, ..., close) on
// an animated panel. It knows nothing of what the entries mean: the owner
// gives each its caption and handler and refreshes the captions in
// BeforeShow; a click on an entry calls its handler, on the last one closes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "xg_button.h"
#include "xg_menu.h"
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
using TCfgHandler = std::function<void()>;

class TConfigMenu
{
  public:
    TConfigMenu();
    virtual ~TConfigMenu();
    TConfigMenu(const TConfigMenu&) = delete;
    TConfigMenu& operator=(const TConfigMenu&) = delete;

    // [SECTION] Settings, read at the next Show
    // Entries with a visible button; the closing entry is shown in any case.
    TCfgOptions Options = CfgSet(cfgMusic) | CfgSet(cfgSound) | CfgSet(cfgClose);
    TCfgOnBeforeShow BeforeShow; // the owner refreshes the captions here
    int32_t Transp = 160;        // panel background alpha
    int32_t BtnTransp = 96;      // button background alpha
    uint32_t ColorNormal = 0xF0F000, ColorActive = 0xFFFFFF, ColorShadow = 0x000000;
    uint32_t ColorBkNormal = 0x404000, ColorBkActive = 0x404040;
    uint32_t ColorBk = 0x806010, ColorFrame = 0xFFFFFF;
    float FontScale = 1.8f;
    int32_t YCorrection = 12;
    int32_t ShowMode = smFromLeft;                          // handed to the panel
    float Left = 285, Top = 180, Width = 230, Height = 270; // the panel
    float SlideX = 400, SlideY = 300;
    float BtnWidth = 200, BtnHeight = 60;
    float BtnTop = 20; // from the panel's top to the first button
    float BtnGap = 10; // between buttons
    // One short line in the gap above the closing entry (that the options
    // are not saved, say); nothing when empty.
    std::string Note;
    uint32_t NoteColor = 0xFFFF60;
    float NoteScale = 0.9f;

    // [SECTION] Owned parts
    std::unique_ptr<TMenuClass> Panel;            // draws Buttons through its hook
    std::unique_ptr<TButtonManagerClass> Buttons; // button n is entry n

    bool Visible() const { return visible_; }
    // Opening, shown or closing.
    bool IsShown() const;
    // Stores the caption; an open menu shows it at once.
    void SetCaption(TCfgOption option, const std::string& text);
    const std::string& Caption(TCfgOption option) const;
    void SetHandler(TCfgOption option, TCfgHandler handler);
    void SetFont(zglPFont font);
    void SetClickSound(std::function<void()> proc);

    void Show(); // nothing while Visible
    void Hide(); // nothing unless Visible
    // Every 16-ms update: the animation and the clicks.
    void Update();
    void Draw();
    // The panel's drawing hook: the buttons.
    void DrawButtons(int32_t mode);

  private:
    void BuildButtons();

    bool visible_ = false;
    float noteY_ = 0;
    std::array<std::string, CfgOptionCount> captions_;
    std::array<TCfgHandler, CfgOptionCount> handlers_;
};
