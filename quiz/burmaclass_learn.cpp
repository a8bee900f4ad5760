#include "burmaclass.h"

// Placeholder bodies, replaced by the learn pages' own drawing.
void TBurmeseClass::DrawLearn(int32_t)
{
    if (LearnPage)
        DrawLearnPage(*LearnPage);
    if (LearnButtons)
        LearnButtons->Draw();
}

void TBurmeseClass::DrawLearnPage(int32_t) {}
