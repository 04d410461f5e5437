// The module image list every module tree window shows: 25 x 25 pixel
// images, a module's tree bitmap id being its index. Internal to Cadrimo.
// Internal: only this library's own files include it.
#pragma once

#include <framework/framework.h>

// Builds the list from the two strips (the first strip may come from
// another library, the second is always this library's); magenta pixels
// show the window colour. False when a strip is missing.
bool BuildModuleImageList(CImageList& list, CBitmap& first, CBitmap& second, HINSTANCE firstModule = nullptr,
                          UINT firstId = 0);
