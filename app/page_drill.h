// PRACTISE THIS PAGE: the learn book's pages whose items form a set (the
// letter groups, the tones, the vowels, the numerals, the words) offer a
// button that closes the book and starts PRACTICE on that page's items.
#pragma once

// OnLoad: the button, in REPLAY's look, right of the book's ear.
void SetUpPractiseButton();
// The button's caption in the language spoken now.
void SetPractiseButtonCaption();
// The learn section's update: shown on a page with items; a click starts
// their drill.
void UpdatePractiseButton();
// Inside the learn panel's drawing, over the page.
void DrawPractiseButton();
