#include "framework/Picture.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// GDI+ for the length of one call (startup and shutdown are counted, so this
// nests inside a program's own session).
class PictureGdiplusSession {
public:
  PictureGdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    m_ok = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
  }
  ~PictureGdiplusSession() {
    if (m_ok)
      Gdiplus::GdiplusShutdown(m_token);
  }
  PictureGdiplusSession(const PictureGdiplusSession&) = delete;
  PictureGdiplusSession& operator=(const PictureGdiplusSession&) = delete;
  bool Ok() const { return m_ok; }

private:
  ULONG_PTR m_token = 0;
  bool m_ok = false;
};

bool FindPngEncoder(CLSID& clsid) {
  UINT count = 0;
  UINT bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0)
    return false;
  std::unique_ptr<BYTE[]> buffer(new BYTE[bytes]);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.get());
  if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok)
    return false;
  for (UINT i = 0; i < count; ++i)
    if (encoders[i].MimeType && std::wcscmp(encoders[i].MimeType, L"image/png") == 0) {
      clsid = encoders[i].Clsid;
      return true;
    }
  return false;
}

bool StreamBytes(IStream* stream, std::vector<BYTE>& out) {
  HGLOBAL block = nullptr;
  STATSTG info{};
  if (FAILED(::GetHGlobalFromStream(stream, &block)) || FAILED(stream->Stat(&info, STATFLAG_NONAME)))
    return false;
  const auto* bytes = static_cast<const BYTE*>(::GlobalLock(block));
  if (!bytes)
    return false;
  out.assign(bytes, bytes + info.cbSize.QuadPart);
  ::GlobalUnlock(block);
  return true;
}

// Millimetres to pixels by the device's resolution, rounded, at least one.
int PicturePixels(LONG hundredthsMm, int pixels, int millimetres) {
  if (millimetres <= 0)
    return 1;
  const long value = std::lround(hundredthsMm / 100.0 * pixels / millimetres);
  return value < 1 ? 1 : static_cast<int>(value);
}

}  // namespace

BOOL AfxGetPngEncoder(CLSID* pClsid) {
  PictureGdiplusSession gdiplus;
  CLSID clsid{};
  if (!gdiplus.Ok() || !FindPngEncoder(clsid))
    return FALSE;
  if (pClsid)
    *pClsid = clsid;
  return TRUE;
}

// The frame is the picture's size (0.01 mm); the bounds hold only what was
// drawn, so they would crop a picture with an empty margin.
CSize AfxGetMetafilePixelSize(HENHMETAFILE hEnhMetaFile, CDC* pRefDC) {
  ENHMETAHEADER header{};
  if (!hEnhMetaFile || !::GetEnhMetaFileHeader(hEnhMetaFile, sizeof header, &header))
    return CSize(0, 0);
  HDC screen = nullptr;
  HDC ref = pRefDC ? pRefDC->m_hAttribDC : nullptr;
  if (!ref)
    ref = screen = ::GetDC(nullptr);
  const CSize size(PicturePixels(header.rclFrame.right - header.rclFrame.left,
                                 ::GetDeviceCaps(ref, HORZRES), ::GetDeviceCaps(ref, HORZSIZE)),
                   PicturePixels(header.rclFrame.bottom - header.rclFrame.top,
                                 ::GetDeviceCaps(ref, VERTRES), ::GetDeviceCaps(ref, VERTSIZE)));
  if (screen)
    ::ReleaseDC(nullptr, screen);
  return size;
}

AfxPngResult AfxMetafileToPng(HENHMETAFILE hEnhMetaFile, int cx, int cy, std::vector<BYTE>& png) {
  png.clear();
  if (!hEnhMetaFile || cx <= 0 || cy <= 0)
    return AfxPngResult::Failed;
  PictureGdiplusSession gdiplus;
  if (!gdiplus.Ok())
    return AfxPngResult::Failed;
  CLSID encoder{};
  if (!FindPngEncoder(encoder))
    return AfxPngResult::NoEncoder;
  IStream* stream = nullptr;
  if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
    return AfxPngResult::Failed;
  bool ok = false;
  {
    Gdiplus::Metafile picture(hEnhMetaFile, FALSE);
    Gdiplus::Bitmap canvas(cx, cy, PixelFormat32bppARGB);
    if (canvas.GetLastStatus() == Gdiplus::Ok) {
      {
        Gdiplus::Graphics graphics(&canvas);
        graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
        graphics.DrawImage(&picture, 0, 0, cx, cy);
      }
      ok = canvas.Save(stream, &encoder, nullptr) == Gdiplus::Ok;
    }
  }
  ok = ok && StreamBytes(stream, png);
  stream->Release();
  if (!ok)
    png.clear();
  return ok ? AfxPngResult::Ok : AfxPngResult::Failed;
}

AfxPngResult AfxMetafileToPng(HENHMETAFILE hEnhMetaFile, CDC* pRefDC, std::vector<BYTE>& png) {
  const CSize size = AfxGetMetafilePixelSize(hEnhMetaFile, pRefDC);
  return AfxMetafileToPng(hEnhMetaFile, size.cx, size.cy, png);
}

HGLOBAL AfxBytesToGlobal(const std::vector<BYTE>& bytes) {
  if (bytes.empty())
    return nullptr;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes.size());
  if (!block)
    return nullptr;
  void* target = ::GlobalLock(block);
  if (!target) {
    ::GlobalFree(block);
    return nullptr;
  }
  std::memcpy(target, bytes.data(), bytes.size());
  ::GlobalUnlock(block);
  return block;
}

Gdiplus::Status AfxFillPathGradient(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect,
                                    Gdiplus::ARGB centre, const Gdiplus::ARGB (&surround)[5]) {
  const Gdiplus::PointF corners[5] = {
      {rect.X, rect.Y},
      {rect.X + rect.Width, rect.Y},
      {rect.X + rect.Width, rect.Y + rect.Height},
      {rect.X, rect.Y + rect.Height},
      {rect.X, rect.Y},
  };
  Gdiplus::GraphicsPath path;
  path.AddLines(corners, 5);
  path.CloseFigure();
  Gdiplus::PathGradientBrush brush(&path);
  if (brush.GetLastStatus() != Gdiplus::Ok)
    return brush.GetLastStatus();
  brush.SetCenterPoint(Gdiplus::PointF(rect.X + rect.Width / 2, rect.Y + rect.Height / 2));
  brush.SetCenterColor(Gdiplus::Color(centre));
  // The surround colours go one to a point, so only a path of all five
  // points takes them.
  if (brush.GetPointCount() >= 5) {
    Gdiplus::Color colours[5];
    for (int i = 0; i < 5; ++i)
      colours[i] = Gdiplus::Color(surround[i]);
    INT count = 5;
    const Gdiplus::Status set = brush.SetSurroundColors(colours, &count);
    if (set != Gdiplus::Ok)
      return set;
  }
  return graphics.FillPath(&brush, &path);
}
