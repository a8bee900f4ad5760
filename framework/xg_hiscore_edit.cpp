#include "xg_hiscore.h"

#include "xg_virtkbd.h"

// Placeholder bodies, replaced by the name entry's own implementation.
THiscoreEdit::THiscoreEdit() : EditButtons(std::make_unique<TButtonManagerClass>()) {}
THiscoreEdit::~THiscoreEdit() = default;
void THiscoreEdit::SetFont(zglPFont textFont, zglPFont buttonFont) { Font = textFont; EditButtons->Font = buttonFont; }
void THiscoreEdit::BuildOkButton() {}
void THiscoreEdit::BeginEdit() { visible_ = true; }
void THiscoreEdit::EndEdit() { visible_ = false; if (OnEnd) OnEnd(); }
void THiscoreEdit::Hide() { visible_ = false; }
void THiscoreEdit::Update() {}
void THiscoreEdit::Draw() {}
