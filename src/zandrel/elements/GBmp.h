// The picture element: a picture file (whatever the GDI+ decoder reads)
// inside a frame, its width following its height so the picture keeps its
// aspect ratio. The picture is drawn in the GDI+ pass; the GDI pass draws
// background and frame.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/GFrame.h"

namespace Gdiplus {
class Image;
}

class CGBmpPP;

class ZANDREL_API CGBmp : public CGFrame {
  DECLARE_DYNCREATE(CGBmp)

public:
  CGBmp();
  ~CGBmp() override;
  CGBmp(const CGBmp&) = delete;
  CGBmp& operator=(const CGBmp&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  void DrawMe(CDC* dc) override;
  void DrawMePlus(Gdiplus::Graphics* graphics, float scale) override;

  void LookupParams(int mode);

  // Made relative to the layout's folder; loads the picture when the name
  // is new and names a file ("$" in front when that fails).
  void SetFileName(const CString& path);

  const CString& FileName() const { return m_fileName; }
  bool HasPicture() const { return m_image != nullptr; }
  CGBmpPP* PicturePage() const { return m_bmpPage; }

private:
  bool LoadPicture();
  void FreePicture();

  CGBmpPP* m_bmpPage;
  Gdiplus::Image* m_image = nullptr;
  CString m_fileName;
};
