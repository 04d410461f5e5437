// The typed description a ribbon bar is built from: its categories (tabs)
// with their picture strips, their panels, and each panel's elements in
// order. Programs and tests keep it as constant tables; there is no ribbon
// resource and no parser (CMFCRibbonBar::LoadFromDescription builds the bar).
#pragma once

#include <windows.h>

#include <span>

enum class RibbonElementKind {
  Button,       // a small button: picture, text, one row of a column
  LargeButton,  // a large button: a column of its own, large picture above the text
  Label,        // a text without command, one row
  CheckBox,     // a check box with its text, one row
  Separator,    // a vertical line between columns
};

struct RibbonElementDesc {
  RibbonElementKind kind = RibbonElementKind::Button;
  UINT id = 0;
  const wchar_t* text = nullptr;
  int smallImage = -1;  // index into the category's 16 x 16 strip, -1 for none
  int largeImage = -1;  // index into the category's 32 x 32 strip, -1 for none
  int width = 0;        // at least this many pixels; 0: as the content needs
  bool separatorBefore = false;
  // Neighbouring elements with the same non-zero number form one button
  // group: one row with their buttons side by side.
  int group = 0;
  const wchar_t* keyTip = nullptr;  // kept, not shown
};

struct RibbonPanelDesc {
  const wchar_t* name = nullptr;
  std::span<const RibbonElementDesc> elements;
};

struct RibbonCategoryDesc {
  const wchar_t* name = nullptr;
  UINT smallImagesId = 0;  // bitmap of 16 x 16 pictures, 0 for none
  UINT largeImagesId = 0;  // bitmap of 32 x 32 pictures, 0 for none
  COLORREF transparent = RGB(255, 0, 255);
  std::span<const RibbonPanelDesc> panels;
};

struct RibbonBarDesc {
  std::span<const RibbonCategoryDesc> categories;
};
