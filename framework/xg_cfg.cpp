#include "xg_cfg.h"

// Placeholder bodies, replaced by the options menu's own implementation.
TConfigMenu::TConfigMenu()
    : Panel(std::make_unique<TMenuClass>()), Buttons(std::make_unique<TButtonManagerClass>())
{
}
TConfigMenu::~TConfigMenu() = default;
bool TConfigMenu::IsShown() const { return false; }
void TConfigMenu::SetCaption(TCfgOption option, const std::string& text) { captions_[option] = text; }
const std::string& TConfigMenu::Caption(TCfgOption option) const { return captions_[option]; }
void TConfigMenu::SetHandler(TCfgOption option, TCfgHandler handler) { handlers_[option] = std::move(handler); }
void TConfigMenu::SetFont(zglPFont font) { Buttons->Font = font; }
void TConfigMenu::SetClickSound(std::function<void()> proc) { Buttons->OnClickSound = std::move(proc); }
void TConfigMenu::Show() {}
void TConfigMenu::Hide() {}
void TConfigMenu::Update() {}
void TConfigMenu::Draw() {}
void TConfigMenu::DrawButtons(int32_t) {}
void TConfigMenu::BuildButtons() {}
