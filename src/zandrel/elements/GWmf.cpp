/*
 * Shows a metafile file inside a frame and fits the element's width to its height when the aspect
 * mode asks for it. The name comes from the stored parameters or from SetFileName; LoadMetafile
 * reads the file into m_buffer, and LoadFromBytes checks and converts the bytes into m_metafile.
 * DrawMe plays that handle, or draws a placeholder while m_loaded is false. m_loaded turns true
 * only after a successful conversion, so it is the flag that says the handle can be played.
 */
#include "zandrel/elements/GWmf.h"

#include <algorithm>
#include <cmath>

#include "elsket/FileErrorText.h"
#include "elsket/FilePaths.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "resource.h"
#include "zandrel/GRectanglePP.h"
#include "zandrel/LibResources.h"
#include "zandrel/elements/ElementFiles.h"
#include "zandrel/elements/GWmfPP.h"
#include "zandrel/elements/PlaceableMetafile.h"

IMPLEMENT_DYNCREATE(CGWmf, CGFrame)

CGWmf::CGWmf() : m_wmfPage(new CGWmfPP) {}

CGWmf::~CGWmf() {
  FreeMetafile();
  // The page is taken off the module's pages before it is deleted, so that no pointer to it stays
  // behind there.
  RemovePropPage(m_wmfPage);
  delete m_wmfPage;
}

void CGWmf::Create(const CString& instanceName, CModule* parent) {
  CGFrame::Create(instanceName, parent);
  // The parameters come first because the loading needs the name and the width edit needs the
  // aspect mode. The page is refreshed after the loading, so it shows the "$" of a failed name.
  LookupParams(1);
  if (ElementFiles::NamesAFile(m_fileName) && !LoadMetafile())
    MarkFailed();
  if (CGRectanglePP* page = RectanglePage())
    page->EnableWidth(m_aspect == AspectFree);
  m_wmfPage->Connect(this);
  m_wmfPage->RefreshFromModule();
  AddPropPage(m_wmfPage);
}

CString CGWmf::ModuleName() { return L"CGWmf"; }

unsigned int CGWmf::SupportedDataSource() { return 0x40; }

void CGWmf::Save() {
  CGFrame::Save();
  LookupParams(2);
}

void CGWmf::RemoveParams() {
  CGFrame::RemoveParams();
  if (CResourceSea* sea = TheSea())
    sea->Delete(Key(L"CGWmf"));
}

void CGWmf::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  CGFrame::LoadSettings(sea);
}

void CGWmf::SetDialogData() {
  CGFrame::SetDialogData();
  m_wmfPage->RefreshFromModule();
}

// Serves both directions: Create and LoadSettings pass 1 to read, Save and the page's Apply pass 2
// to write. The positions 0, 1 and 2 for name, mode and ratio are the stored format, so they must
// not be reordered.
void CGWmf::LookupParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  const CString key = Key(L"CGWmf");
  sea->LookupString(how, key, m_fileName, 0);
  sea->LookupInt(how, key, m_aspect, 1);
  sea->LookupFloat(how, key, m_ratio, 2);
}

// The width itself is worked out at the next DrawMe. The ratio is width over height and is used
// there in the fixed mode only.
void CGWmf::SetAspect(int mode, float ratio) {
  m_aspect = mode;
  m_ratio = ratio;
  if (CGRectanglePP* page = RectanglePage())
    page->EnableWidth(mode == AspectFree);
}

void CGWmf::SetFileName(const CString& path) {
  CString name = path;
  FileIO::makePathRelative(name, LayoutFolder());
  // Compared after the path was made relative, so the full path of the current file counts as
  // unchanged. A name that failed is held with its "$", so giving it again without the "$" tries
  // the file again.
  if (name == m_fileName)
    return;
  m_fileName = name;
  if (ElementFiles::NamesAFile(m_fileName) && !LoadMetafile())
    MarkFailed();
}

CString CGWmf::LayoutFolder() const { return ElementFiles::LayoutFolder(TheSea()); }

void CGWmf::MarkFailed() { m_fileName = L"$" + m_fileName; }

void CGWmf::FreeMetafile() {
  if (m_metafile)
    DeleteEnhMetaFile(m_metafile);
  // Cleared so that a second call does nothing; LoadMetafile and LoadFromBytes both free during
  // one load.
  m_metafile = nullptr;
}

bool CGWmf::LoadMetafile() {
  // Cleared before the first return, so a file that cannot be opened does not leave the previous
  // picture on display.
  FreeMetafile();
  m_enhanced = false;
  m_loaded = false;
  if (m_fileName.IsEmpty() || m_fileName == L"-")
    return false;
  CString path = m_fileName;
  FileIO::makePathAbsolute(path, LayoutFolder());
  CFile file;
  BOOL opened = file.Open(path, CFile::modeRead | CFile::shareDenyWrite);
  // A relative name not found beside the layout gets a second try under the project path. The two
  // strings are joined as they are, so that path has to end in a separator. From here on path
  // names the last file tried, which is what the messages show.
  if (!opened && !FileIO::isAbsolutePath(m_fileName)) {
    CResourceSea* messages = CSeaBase::MessagesSea();
    const CString project = messages ? messages->LookupGetString(L"LumetraProjectPath", 0, CString()) : CString();
    if (!project.IsEmpty()) {
      path = project + m_fileName;
      opened = file.Open(path, CFile::modeRead | CFile::shareDenyWrite);
    }
  }
  if (!opened) {
    CString text = FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorOpen, path, false);
    CGraphMod* page = TopGraphModule();
    if (page && page != this)
      text += L"\n" + FormatZandrelString(IDS_WMF_LAYOUT_PAGE, page->UserIfName());
    AfxMessageBox(text, MB_ICONERROR);
    PrWin::Output(PrWin::General, L"%s\n", text.GetString());
    return false;
  }
  std::size_t length = 0;
  std::size_t got = 0;
  try {
    length = static_cast<std::size_t>(file.GetLength());
    // The buffer never shrinks, so it can be longer than the present file. That is why length, not
    // the buffer's size, goes to LoadFromBytes.
    if (m_buffer.size() < length)
      m_buffer.resize(length);
    while (got < length) {
      // Read takes a 32-bit count, so larger files are read in pieces of at most 1 GiB.
      const UINT piece = file.Read(m_buffer.data() + got, static_cast<UINT>(std::min<std::size_t>(length - got, 1u << 30)));
      if (piece == 0)
        break;
      got += piece;
    }
  } catch (CFileException* error) {
    // MFC exceptions are thrown by pointer and must be deleted by the catcher. A read that fails
    // leaves got below length, which the test below reports.
    error->Delete();
  }
  if (got < length) {
    AfxMessageBox(FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorRead, path, false), MB_ICONERROR);
    return false;
  }
  return LoadFromBytes(m_buffer.data(), length, path);
}

bool CGWmf::LoadFromBytes(const std::uint8_t* data, std::size_t size, const CString& path) {
  FreeMetafile();
  m_enhanced = false;
  m_loaded = false;
  const PlaceableMetafile::Layout layout = PlaceableMetafile::Read(data, size);
  if (!layout.valid) {
    CString text;
    text.Format(L"%s\ndoes not contain valid Metafile data.", path.GetString());
    AfxMessageBox(text, MB_ICONERROR);
    return false;
  }
  m_enhanced = layout.enhanced;
  m_metafileWidth = layout.width;
  m_metafileHeight = layout.height;
  m_metafile = PlaceableMetafile::Convert(layout, data);
  if (!m_metafile)
    return false;
  m_loaded = true;
  return true;
}

void CGWmf::DrawMe(CDC* dc) {
  if (!RedrawNeeded(dc))
    return;
  if (!m_loaded) {
    CGFrame::DrawMe(dc);
    DrawPlaceholder(dc);
    return;
  }
  // A metafile of 2000 by 1000 at height 3 wants width 6 in the automatic mode; a ratio of 1.5 at
  // height 4 also wants 6. The free mode keeps the present width. The division is in float, so a
  // zero height yields infinity or NaN, which isfinite rejects.
  float wanted = Width();
  if (m_aspect == AspectAutomatic)
    wanted = static_cast<float>(m_metafileWidth) * Height() / static_cast<float>(m_metafileHeight);
  else if (m_aspect == AspectFixed)
    wanted = m_ratio * Height();
  // A header box of height 0 gives no width to follow.
  if (std::isfinite(wanted) && wanted > 0 && std::fabs(wanted - Width()) > 0.1f) {
    // Nothing is drawn in this pass, as the old width no longer applies. The tolerance of 0.1
    // keeps rounding differences from asking for a new size at every draw.
    SetSize(wanted, Height(), false);
    return;
  }
  CGFrame::DrawMe(dc);
  const CRect usable = GetUsableRect();
  dc->PlayMetaFile(m_metafile, &usable);
}

// Outline and both diagonals; on a white background in black.
void CGWmf::DrawPlaceholder(CDC* dc) {
  const COLORREF colour = Color() == RGB(255, 255, 255) ? RGB(0, 0, 0) : Color();
  CPen pen(PS_INSIDEFRAME, 1, colour);
  CPen* oldPen = dc->SelectObject(&pen);
  const int w = P(Width());
  const int h = P(Height());
  dc->MoveTo(0, 0);
  dc->LineTo(w, 0);
  dc->LineTo(w, h);
  dc->LineTo(0, h);
  dc->LineTo(0, 0);
  // The outline has ended at the top left corner, so the first diagonal starts there without a
  // MoveTo.
  dc->LineTo(w, h);
  dc->MoveTo(0, h);
  dc->LineTo(w, 0);
  // The pen must be out of the device context before its destructor deletes it.
  dc->SelectObject(oldPen);
}
