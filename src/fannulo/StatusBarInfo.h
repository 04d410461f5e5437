// Texts and progress for the status bar, posted to the application's main
// window from any thread. A text travels in one of twenty fixed slots (one
// per window message 0x8002 ... 0x8015) that the receiver reads.
// Not for the main program: its frame takes the messages 0x8002 ... 0x8015
// as its own notifications (measurements loaded, marks, focus, list actions).
#pragma once

#include <framework/FrameworkCore.h>

namespace StatusBarInfo {

// The slot is message - 0x8002, clamped to 0 ... 19; the text is cut to 255
// characters. A later post for the same message overwrites the slot.
FANNULO_API void PostStatusBarInfo(UINT message, const wchar_t* text, UINT wparam);
// Posts message 0x8003 with both values.
FANNULO_API void PostStatusBarProgress(UINT wparam, UINT lparam);

}  // namespace StatusBarInfo
