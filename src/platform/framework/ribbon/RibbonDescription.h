// The typed description a ribbon bar is built from: its categories (tabs)
// with their picture strips, their panels, and each panel's elements in
// order; the application button and its menu, the quick-access toolbar, the
// button beside the tabs and the context categories. Programs and tests keep
// it as constant tables; there is no ribbon resource and no parser
// (CMFCRibbonBar::LoadFromDescription builds the bar).
#pragma once

#include <windows.h>

#include <span>

enum class RibbonElementKind {
  Button,       // a small button: picture, text, one row of a column
  LargeButton,  // a large button: a column of its own, large picture above the text
  Label,        // a text without command, one row
  CheckBox,     // a check box with its text, one row
  Separator,    // a vertical line between columns
  ComboBox,     // a drop-down list of texts with item data, "width" wide
  ComboBoxEdit, // the same with an edit field
  Edit,         // an edit field, "width" wide, its text before it
  SpinEdit,     // an edit field with spin buttons from spinMin to spinMax
  MenuButton,   // a button that opens the menu of its items
};

// One entry of a menu: a menu button's, or the application menu's.
struct RibbonMenuItemDesc {
  UINT id = 0;
  const wchar_t* text = nullptr;
  int smallImage = -1;  // index into the strip of the menu's owner, -1 for none
  int largeImage = -1;  // the application menu: shown large, -1 for small
  bool separator = false;  // a line instead of an entry (id and text unused)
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
  int spinMin = 0;  // SpinEdit: the range of its value
  int spinMax = 0;
  std::span<const RibbonMenuItemDesc> items;  // MenuButton: its menu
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

// The round button at the left of the tabs and the menu it opens: its
// entries, the entries at its bottom and the list of recent documents.
struct RibbonApplicationDesc {
  UINT id = 0;
  UINT pictureId = 0;       // bitmap of the button's picture, 0 for none
  UINT smallImagesId = 0;   // the menu's 16 x 16 pictures
  UINT largeImagesId = 0;   // the menu's 32 x 32 pictures
  COLORREF transparent = RGB(255, 0, 255);
  std::span<const RibbonMenuItemDesc> items;
  std::span<const RibbonMenuItemDesc> bottomItems;
  const wchar_t* recentTitle = nullptr;  // null: no list of recent documents
  int recentWidth = 0;
};

// Categories that the program shows only in a context (a tab of their
// colour: 1 red, 2 orange, 3 yellow, 4 green, 5 blue, 6 indigo, 7 violet);
// hidden at first.
struct RibbonContextDesc {
  UINT id = 0;
  const wchar_t* name = nullptr;
  int colour = 0;
  std::span<const RibbonCategoryDesc> categories;
};

struct RibbonBarDesc {
  std::span<const RibbonCategoryDesc> categories;
  const RibbonApplicationDesc* application = nullptr;
  std::span<const UINT> quickAccess;  // the quick-access toolbar above the tabs
  UINT tabsButton = 0;                // a button at the right end of the tabs, 0 for none
  std::span<const RibbonContextDesc> contexts;
};
