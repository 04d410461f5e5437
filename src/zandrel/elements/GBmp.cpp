/*
 * Keeps a picture file's name as a layout setting, loads it as a GDI+ image and paints it in the
 * second of two drawing passes. Create reads the name and loads the picture; later the property
 * page brings a new name in through SetFileName. DrawMe adjusts the width to the picture and
 * leaves the background to the base class, while DrawMePlus paints the image or, without one, a
 * coloured gradient.
 */
#include "zandrel/elements/GBmp.h"

#include <gdiplus.h>

#include <cmath>

#include "elsket/FileErrorText.h"
#include "framework/Picture.h"
#include "elsket/FilePaths.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "zandrel/GRectanglePP.h"
#include "zandrel/elements/ElementFiles.h"
#include "zandrel/elements/GBmpPP.h"

IMPLEMENT_DYNCREATE(CGBmp, CGFrame)

CGBmp::CGBmp() : m_bmpPage(new CGBmpPP) {
  SetDefaultGeometry(4, 3, RGB(128, 255, 0));
  TakePageAppearance(NoBackground(), Mitverschieben(), 1, RGB(128, 255, 0));
  TakePageValues(FrameWidth(), Border(), RGB(255, 100, 85));
}

CGBmp::~CGBmp() {
  FreePicture();
  RemovePropPage(m_bmpPage);
  delete m_bmpPage;
}

void CGBmp::Create(const CString& instanceName, CModule* parent) {
  CGFrame::Create(instanceName, parent);
  // The width is derived from the height in DrawMe, so the user may not enter it.
  if (CGRectanglePP* page = RectanglePage())
    page->EnableWidth(false);
  LookupParams(1);
  // A name already marked with "$" is not tried, so the message for a file that is not there does
  // not come back at each start.
  if (ElementFiles::NamesAFile(m_fileName) && !LoadPicture())
    m_fileName = L"$" + m_fileName;
  m_bmpPage->Connect(this);
  m_bmpPage->RefreshFromModule();
  AddPropPage(m_bmpPage);
}

CString CGBmp::ModuleName() { return L"CGBmp"; }

unsigned int CGBmp::SupportedDataSource() { return 0x80; }

void CGBmp::Save() {
  CGFrame::Save();
  LookupParams(2);
}

void CGBmp::RemoveParams() {
  CGFrame::RemoveParams();
  if (CResourceSea* sea = TheSea())
    sea->Delete(Key(L"CGBmp"));
}

void CGBmp::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  CGFrame::LoadSettings(sea);
}

void CGBmp::SetDialogData() {
  CGFrame::SetDialogData();
  m_bmpPage->RefreshFromModule();
}

void CGBmp::LookupParams(int mode) {
  if (CResourceSea* sea = TheSea())
    sea->LookupString(static_cast<lookup::mode>(mode), Key(L"CGBmp"), m_fileName, 0);
}

// The picture shown so far stays when the new name names no file.
void CGBmp::SetFileName(const CString& path) {
  CString name = path;
  FileIO::makePathRelative(name, ElementFiles::LayoutFolder(TheSea()));
  // Compared after the path was made relative, so the stored file chosen by its full path changes
  // nothing. A failed "$a.bmp" differs from a newly chosen "a.bmp", which is therefore tried
  // again.
  if (name == m_fileName)
    return;
  m_fileName = name;
  if (ElementFiles::NamesAFile(m_fileName) && !LoadPicture())
    m_fileName = L"$" + m_fileName;
}

void CGBmp::FreePicture() {
  delete m_image;
  m_image = nullptr;
}

// A file the decoder cannot read still counts as loaded: the image then
// carries its error state and draws nothing.
bool CGBmp::LoadPicture() {
  // The old image goes first, so after a failure m_image is null and HasPicture reports false.
  FreePicture();
  if (m_fileName.IsEmpty() || m_fileName == L"-")
    return false;
  CString path = m_fileName;
  FileIO::makePathAbsolute(path, ElementFiles::LayoutFolder(TheSea()));
  CFileStatus status;
  if (!CFile::GetStatus(path, status)) {
    AfxMessageBox(FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorNotExisting, path, false),
                  MB_ICONERROR);
    return false;
  }
  m_image = new Gdiplus::Image(path.GetString());
  if (!m_image) {
    PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s:\n%s\n", UserIfName().GetString(),
                  FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorOpen, path, false).GetString());
    return false;
  }
  return true;
}

// A bounds height of 0 (or bounds not positive) gives no width to follow.
void CGBmp::DrawMe(CDC* dc) {
  if (!m_image)
    return;
  Gdiplus::RectF bounds;
  Gdiplus::Unit unit;
  if (m_image->GetBounds(&bounds, &unit) == Gdiplus::Ok && bounds.Width > 0 && bounds.Height > 0) {
    // A picture of 400 by 300 at height 3 wants width 400 * 3 / 300 = 4. The tolerance of 0.01
    // keeps rounding from starting a resize in every pass. After a resize this pass ends without
    // drawing; a later one finds the width right and draws.
    const float wanted = bounds.Width * Height() / bounds.Height;
    if (wanted > 0 && std::fabs(wanted - Width()) > 0.01f) {
      SetSize(wanted, Height(), false);
      return;
    }
  }
  CGFrame::DrawMe(dc);
}

void CGBmp::DrawMePlus(Gdiplus::Graphics* graphics, float scale) {
  if (!graphics)
    return;
  if (m_image) {
    graphics->DrawImage(m_image, Gdiplus::RectF(P(XPos()) * scale, P(YPos()) * scale, P(Width()) * scale,
                                                P(Height()) * scale));
    return;
  }
  const Gdiplus::ARGB surround[5] = {0xC8FFFF00, 0xC800FF00, 0xC80000FF, 0xC8FF0000, 0xC8FFFF00};
  AfxFillPathGradient(*graphics,
                      Gdiplus::RectF(Pos2PixelF(XPos()), Pos2PixelF(YPos()), Pos2PixelF(Width()), Pos2PixelF(Height())),
                      0x96B4B4DC, surround);
}
