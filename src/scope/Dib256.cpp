/*
 * Holds an 8-bit palette image in one buffer: information header, 256 colour entries, then the
 * pixels, so that drawing calls and the file writer can use it as it stands. The header and
 * palette members are the master copy, and KopfInPuffer must carry their changes into the buffer.
 * Resize has to succeed before there are pixels; until then the filling and painting methods do
 * nothing or report false. Rows run bottom-up, which is why the painting methods flip the relevant
 * rectangle vertically.
 */
#include "scope/Dib256.h"

#include <elsket/AtomicFile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// 40 bytes of header and 1024 of palette make 1064. The full 256 entries are reserved however many
// colours are set, so the pixels start at a fixed offset.
constexpr DWORD kDibKopf = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * 256;

}  // namespace

// Starts without pixels but with a usable palette: 32 greys from 0 to 248 in steps of 8, then
// black as entry 32.
CDib256::CDib256() : m_datei(), m_info(), m_farben() {
  m_datei.bfType = 0x4D42;  // "BM"
  m_datei.bfOffBits = sizeof(BITMAPFILEHEADER);
  m_info.biSize = sizeof(BITMAPINFOHEADER);
  m_info.biPlanes = 1;
  m_info.biBitCount = 8;
  m_info.biCompression = BI_RGB;
  for (int i = 0; i < 32; ++i) {
    const BYTE grau = static_cast<BYTE>(i * 8);
    m_farben[i] = RGBQUAD{grau, grau, grau, 0};
  }
  m_farben[32] = RGBQUAD{0, 0, 0, 0};
  m_info.biClrImportant = 33;
}

// The delegated constructor sets the buffer pointer to null first; the assignment may delete it
// and would otherwise free an arbitrary address.
CDib256::CDib256(const CDib256& other) : CDib256() { *this = other; }

CDib256& CDib256::operator=(const CDib256& other) {
  if (this == &other)
    return *this;
  m_datei = other.m_datei;
  m_info = other.m_info;
  std::memcpy(m_farben, other.m_farben, sizeof(m_farben));
  m_farbTabelle = other.m_farbTabelle;
  m_stride = other.m_stride;
  m_relevant = other.m_relevant;
  if (!other.m_puffer) {
    delete[] m_puffer;
    m_puffer = m_pixel = nullptr;
    m_kapazitaet = 0;
    return *this;
  }
  // Only the bytes in use are copied, not the source's spare capacity. An own buffer that is large
  // enough is kept.
  const std::size_t noetig = kDibKopf + static_cast<std::size_t>(other.m_info.biSizeImage);
  if (noetig > m_kapazitaet) {
    delete[] m_puffer;
    m_puffer = new BYTE[noetig];
    m_kapazitaet = noetig;
  }
  std::memcpy(m_puffer, other.m_puffer, noetig);
  m_pixel = m_puffer + kDibKopf;
  return *this;
}

CDib256::~CDib256() { delete[] m_puffer; }

// Needs an allocated buffer and header members that already hold their final values.
void CDib256::KopfInPuffer() {
  std::memcpy(m_puffer, &m_info, sizeof(m_info));
  std::memcpy(m_puffer + sizeof(m_info), m_farben, sizeof(m_farben));
}

// The relevant rectangle is cleared on every call, even a refused one. Apart from that, a refusal
// leaves the old image as it was.
bool CDib256::Resize(unsigned width, unsigned height) {
  m_relevant.SetRectEmpty();
  if (width == 0 || height == 0)
    return false;
  if (m_puffer && width == Width() && height == Height())
    return true;
  // Sizes whose pixel bytes overflow the 32-bit header fields are refused.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) + 3) & ~std::uint64_t{3};
  // Rows are padded to four bytes: width 5 gives a stride of 8, and 10 rows take 80 bytes. The
  // product of two 32-bit sizes fits 64 bits, so the check below sees the true value.
  const std::uint64_t bild = stride * height;
  if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || bild > 0xFFFFFFFFull - kDibKopf - sizeof(BITMAPFILEHEADER))
    return false;
  const std::size_t noetig = kDibKopf + static_cast<std::size_t>(bild);
  if (noetig > m_kapazitaet) {
    // The new buffer is obtained before the old one is freed, so running out of memory keeps the
    // image.
    BYTE* neu = new (std::nothrow) BYTE[noetig];
    if (!neu)
      return false;
    delete[] m_puffer;
    m_puffer = neu;
    m_kapazitaet = noetig;
  }
  m_info.biWidth = static_cast<LONG>(width);
  m_info.biHeight = static_cast<LONG>(height);
  m_info.biSizeImage = static_cast<DWORD>(bild);
  m_stride = static_cast<unsigned>(stride);
  KopfInPuffer();
  m_pixel = m_puffer + kDibKopf;
  std::memset(m_pixel, 0, static_cast<std::size_t>(bild));
  // The pixels lie 14 + 1064 = 1078 bytes into the file.
  m_datei.bfOffBits = sizeof(BITMAPFILEHEADER) + kDibKopf;
  m_datei.bfSize = m_datei.bfOffBits + static_cast<DWORD>(bild);
  return true;
}

// Entries beyond the count keep their earlier colours. A null pointer sets the count to 0, which
// NumColors reads as 256.
void CDib256::SetColorTable(const COLORREF* farben, unsigned anzahl) {
  const unsigned n = farben ? (anzahl < 256 ? anzahl : 256) : 0;
  m_info.biClrImportant = n;
  for (unsigned i = 0; i < n; ++i)
    m_farben[i] = RGBQUAD{GetBValue(farben[i]), GetGValue(farben[i]), GetRValue(farben[i]), 0};
  if (m_puffer)
    KopfInPuffer();
}

void CDib256::ColorFill(BYTE index) {
  for (unsigned y = 0; m_pixel && y < Height(); ++y)
    std::memset(PixelRow(y), index, Width());
}

void CDib256::DuplicateFirstRow(unsigned n) {
  if (!m_pixel)
    return;
  if (n > Height())
    n = Height();
  // Whole strides are copied, padding included. With n of 0 or 1 nothing changes.
  for (unsigned y = 1; y < n; ++y)
    std::memcpy(PixelRow(y), PixelRow(0), m_stride);
}

void CDib256::CreateTestImage(int a, int b) {
  const unsigned farben = m_info.biClrImportant;
  if (!m_pixel || farben == 0)
    return;
  for (unsigned y = 0; y < Height(); ++y) {
    BYTE* zeile = PixelRow(y);
    for (int x = 0; x < static_cast<int>(Width()) && x < a; ++x) {
      const double r = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
      const int d = static_cast<int>(r + 0.5) + b;
      // The distance grows with x, so the rest of the row lies outside as well. For x = 30, y =
      // 40, b = 0 and 33 colours, d is 50 and the pixel gets index 17.
      if (d > a)
        break;
      zeile[x] = static_cast<BYTE>(d % static_cast<int>(farben));
    }
  }
}

bool CDib256::CopyToDevice(CDC* dc) const {
  if (!m_pixel || !dc)
    return false;
  const int h = static_cast<int>(Height());
  int zeilen;
  if (m_relevant.IsRectEmpty())
    zeilen = ::SetDIBitsToDevice(dc->GetSafeHdc(), 0, 0, Width(), Height(), 0, 0, 0, Height(), m_pixel, Info(),
                                 DIB_RGB_COLORS);
  else
    zeilen = ::SetDIBitsToDevice(dc->GetSafeHdc(), m_relevant.left, h - m_relevant.bottom, m_relevant.Width(),
                                 m_relevant.Height(), m_relevant.left, m_relevant.top, 0, Height(), m_pixel, Info(),
                                 DIB_RGB_COLORS);
  return zeilen > 0;
}

bool CDib256::PaintToDevice(CDC* dc, const CRect& ziel) const {
  if (!m_pixel || !dc)
    return false;
  int zeilen;
  if (m_relevant.IsRectEmpty())
    zeilen = ::StretchDIBits(dc->GetSafeHdc(), ziel.left, ziel.top, ziel.Width(), ziel.Height(), 0, 0,
                             static_cast<int>(Width()), static_cast<int>(Height()), m_pixel, Info(), DIB_RGB_COLORS,
                             SRCCOPY);
  else
    zeilen = ::SetDIBitsToDevice(dc->GetSafeHdc(), ziel.left + m_relevant.left,
                                 ziel.top + ziel.Height() - m_relevant.bottom, m_relevant.Width(), m_relevant.Height(),
                                 m_relevant.left, m_relevant.top, 0, Height(), m_pixel, Info(), DIB_RGB_COLORS);
  return zeilen > 0;
}

bool CDib256::WriteToFile(const wchar_t* pfad) const {
  if (!m_puffer || !pfad)
    return false;
  FileIO::CAtomicFile datei;
  if (!datei.Open(pfad))
    return false;
  try {
    datei.Write(&m_datei, sizeof(m_datei));
    // Written by image size, not capacity, because the buffer may be larger after shrinking.
    datei.Write(m_puffer, kDibKopf + m_info.biSizeImage);
  } catch (CException* e) {
    e->Delete();
    datei.Discard();
    return false;
  }
  return datei.Commit();
}

void CDib256::ShiftImage(unsigned n) {
  if (!m_pixel || n == 0 || n >= Height())
    return;
  // Source and target overlap, hence memmove and not memcpy.
  std::memmove(PixelRow(n), PixelRow(0), static_cast<std::size_t>(Height() - n) * m_stride);
}
