// The metafile element: plays a placeable Windows metafile file inside a
// frame, converted once at loading into an enhanced metafile, and holds its
// aspect ratio free, from the metafile, or fixed. File names follow the
// picture element: stored relative to the layout, "-" for none, "$" in
// front of a name whose loading failed.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstdint>
#include <vector>

#include "zandrel/GFrame.h"

class CGWmfPP;

class ZANDREL_API CGWmf : public CGFrame {
  DECLARE_DYNCREATE(CGWmf)

public:
  enum AspectMode { AspectFree = 0, AspectAutomatic = 1, AspectFixed = 2 };

  CGWmf();
  ~CGWmf() override;
  CGWmf(const CGWmf&) = delete;
  CGWmf& operator=(const CGWmf&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  void DrawMe(CDC* dc) override;

  void LookupParams(int mode);

  // Stores both; the width edit of the position page is enabled in the
  // free mode only.
  void SetAspect(int mode, float ratio);
  // Made relative to the layout's folder; loads the file when the name is
  // new and names a file ("$" in front when that fails).
  void SetFileName(const CString& path);
  // The file's bytes as read from a file of that path (the messages name
  // it); the path form reads the file and calls it.
  bool LoadFromBytes(const std::uint8_t* data, std::size_t size, const CString& path);

  const CString& FileName() const { return m_fileName; }
  int Aspect() const { return m_aspect; }
  float Ratio() const { return m_ratio; }
  bool Loaded() const { return m_loaded; }
  bool Enhanced() const { return m_enhanced; }
  int MetafileWidth() const { return m_metafileWidth; }
  int MetafileHeight() const { return m_metafileHeight; }
  CGWmfPP* MetafilePage() const { return m_wmfPage; }

private:
  bool LoadMetafile();
  void FreeMetafile();
  void MarkFailed();
  CString LayoutFolder() const;
  void DrawPlaceholder(CDC* dc);

  CGWmfPP* m_wmfPage;
  HENHMETAFILE m_metafile = nullptr;
  // Grows to the largest file read; kept until the module goes.
  std::vector<std::uint8_t> m_buffer;
  bool m_enhanced = false;
  int m_metafileWidth = 0;
  int m_metafileHeight = 0;
  CString m_fileName;
  bool m_loaded = false;
  int m_aspect = AspectAutomatic;
  float m_ratio = 1.0f;
};
