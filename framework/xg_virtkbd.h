// The mouse-driven on-screen keyboard of the name entry: one button per key
// on a panel that slides in from below. It reads no physical keys.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "xg_button.h"
#include "xg_menu.h"
#include "zgl_types.h"

class TVirtualKeyboard
{
  public:
    TVirtualKeyboard();
    virtual ~TVirtualKeyboard();
    TVirtualKeyboard(const TVirtualKeyboard&) = delete;
    TVirtualKeyboard& operator=(const TVirtualKeyboard&) = delete;

    // [SECTION] Special keys, indices into Keys (set by BuildKeys: 46..49)
    int32_t CapsIndex = -1, SpaceIndex = -1, DelIndex = -1, EnterIndex = -1;

    // [SECTION] Settings; a change shows at the next BuildKeys or Show
    bool Caps = false;                 // the upper character set is shown
    std::string Text;                  // the typed text, UTF-8
    int32_t MaxLen = 10;               // longest Text in bytes; each key adds one byte
    int32_t Transp = 255;              // alpha of the panel and of the key backgrounds
    uint32_t ColorNormal = 0xFFFFFF;   // key caption
    uint32_t ColorActive = 0xFFFF00;   // key caption under the pointer
    uint32_t ColorShadow = 0x000000;   // key caption shadow
    uint32_t ColorBkNormal = 0x606060; // key background
    uint32_t ColorBkActive = 0x6060F0; // key background under the pointer
    uint32_t ColorBk = 0x808080;       // panel background
    uint32_t ColorFrame = 0x202020;    // panel frame
    float FontScale = 2.2f;
    int32_t YCorrection = 7;                            // caption offset below a key's top
    float Left = 0, Top = 0, Width = 800, Height = 300; // the panel
    float SlideX = 400, SlideY = 300;                   // handed to the panel

    // [SECTION] Owned parts
    std::unique_ptr<TButtonManagerClass> Keys; // one button per key
    std::unique_ptr<TMenuClass> Panel;         // background, frame and slide

    bool Visible() const { return visible_; }
    void SetFont(zglPFont font);
    void SetClickSound(std::function<void()> proc);

    // Opens the keyboard with the set last chosen; nothing while open.
    void Show();
    // Starts the closing; keys stop reacting at once.
    void Hide();
    // Every 16-ms update: the animation, then the clicked keys.
    void Update();
    // Every frame, last: the panel with its keys.
    void Draw();
    // Removes the last whole UTF-8 character of Text.
    void Backspace();
    // Lays out the 50 keys of the lower or the upper set.
    void BuildKeys(bool upper);
    // The panel's drawing hook: the keys.
    void DrawKeys(int32_t mode);

  private:
    bool visible_ = false;
};
