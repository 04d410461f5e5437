#include "cadrimo/ModuleImageList.h"

#include <framework/framework.h>

#include "cadrimo/CadrimoModule.h"

#include "resource.h"

namespace {

bool LoadStrip(CBitmap& bitmap, HINSTANCE module, UINT id) {
  if (bitmap.GetSafeHandle())
    bitmap.DeleteObject();
  HANDLE image = ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  return image && bitmap.Attach(image);
}

}  // namespace

// Images 0 to 80 from the first strip (81 images), 81 to 95 from the second.
bool BuildModuleImageList(CImageList& list, CBitmap& first, CBitmap& second, HINSTANCE firstModule, UINT firstId) {
  if (!firstModule) {
    firstModule = CadrimoDLL.hModule;
    firstId = IDB_MODULE_IMAGES;
  }
  if (list.GetSafeHandle())
    list.DeleteImageList();
  if (!list.Create(25, 25, ILC_COLOR8 | ILC_MASK, 80, 10))
    return false;
  list.SetBkColor(::GetSysColor(COLOR_WINDOW));
  bool ok = LoadStrip(first, firstModule, firstId) &&
            ::ImageList_AddMasked(list.m_hImageList, static_cast<HBITMAP>(first.GetSafeHandle()),
                                  RGB(255, 0, 255)) >= 0;
  ok = LoadStrip(second, CadrimoDLL.hModule, IDB_MODULE_IMAGES_MORE) &&
       ::ImageList_AddMasked(list.m_hImageList, static_cast<HBITMAP>(second.GetSafeHandle()),
                             RGB(255, 0, 255)) >= 0 &&
       ok;
  return ok;
}
