#include "xg_virtkbd.h"

// Placeholder bodies, replaced by the keyboard's own implementation.
TVirtualKeyboard::TVirtualKeyboard()
    : Keys(std::make_unique<TButtonManagerClass>()), Panel(std::make_unique<TMenuClass>())
{
}
TVirtualKeyboard::~TVirtualKeyboard() = default;
void TVirtualKeyboard::SetFont(zglPFont font) { Keys->Font = font; }
void TVirtualKeyboard::SetClickSound(std::function<void()> proc) { Keys->OnClickSound = std::move(proc); }
void TVirtualKeyboard::Show() { visible_ = true; }
void TVirtualKeyboard::Hide() { visible_ = false; }
void TVirtualKeyboard::Update() {}
void TVirtualKeyboard::Draw() {}
void TVirtualKeyboard::Backspace() {}
void TVirtualKeyboard::BuildKeys(bool) {}
void TVirtualKeyboard::DrawKeys(int32_t) {}
