// The host layer's user32 and gdi32 subset: windows, messages, controls, dialogs, boxes, input.
// Included through windows.h only.
#pragma once
