#include "scope/ScopeBild.h"

#include <gdiplus.h>
#include <objidl.h>

#include <cstring>
#include <memory>

#include "elsket/AtomicFile.h"
#include "sivrane/Clipboard.h"

namespace {

bool PngKodierer(CLSID& clsid) {
  UINT anzahl = 0;
  UINT bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&anzahl, &bytes) != Gdiplus::Ok || bytes == 0)
    return false;
  std::unique_ptr<BYTE[]> speicher(new BYTE[bytes]);
  auto* kodierer = reinterpret_cast<Gdiplus::ImageCodecInfo*>(speicher.get());
  if (Gdiplus::GetImageEncoders(anzahl, bytes, kodierer) != Gdiplus::Ok)
    return false;
  for (UINT i = 0; i < anzahl; ++i)
    if (kodierer[i].MimeType && wcscmp(kodierer[i].MimeType, L"image/png") == 0) {
      clsid = kodierer[i].Clsid;
      return true;
    }
  return false;
}

// GDI+ for the length of one conversion (the calls are reference counted).
class GdiplusSitzung {
public:
  GdiplusSitzung() {
    Gdiplus::GdiplusStartupInput eingabe;
    m_ok = Gdiplus::GdiplusStartup(&m_token, &eingabe, nullptr) == Gdiplus::Ok;
  }
  ~GdiplusSitzung() {
    if (m_ok)
      Gdiplus::GdiplusShutdown(m_token);
  }
  GdiplusSitzung(const GdiplusSitzung&) = delete;
  GdiplusSitzung& operator=(const GdiplusSitzung&) = delete;
  bool Ok() const { return m_ok; }

private:
  ULONG_PTR m_token = 0;
  bool m_ok = false;
};

}  // namespace

PngErgebnis MetafileZuPng(HENHMETAFILE metafile, int breite, int hoehe, std::vector<BYTE>& png) {
  png.clear();
  if (!metafile || breite <= 0 || hoehe <= 0)
    return PngErgebnis::Fehler;
  GdiplusSitzung gdiplus;
  if (!gdiplus.Ok())
    return PngErgebnis::Fehler;
  CLSID kodierer{};
  if (!PngKodierer(kodierer))
    return PngErgebnis::KeinKodierer;
  IStream* strom = nullptr;
  if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &strom)))
    return PngErgebnis::Fehler;
  bool ok = false;
  {
    Gdiplus::Metafile bild(metafile, FALSE);
    Gdiplus::Bitmap leinwand(breite, hoehe, PixelFormat32bppARGB);
    if (leinwand.GetLastStatus() == Gdiplus::Ok) {
      {
        Gdiplus::Graphics grafik(&leinwand);
        grafik.Clear(Gdiplus::Color(255, 255, 255, 255));
        grafik.DrawImage(&bild, 0, 0, breite, hoehe);
      }
      ok = leinwand.Save(strom, &kodierer, nullptr) == Gdiplus::Ok;
    }
  }
  if (ok) {
    HGLOBAL block = nullptr;
    STATSTG info{};
    ok = SUCCEEDED(::GetHGlobalFromStream(strom, &block)) && SUCCEEDED(strom->Stat(&info, STATFLAG_NONAME));
    if (ok) {
      const auto* bytes = static_cast<const BYTE*>(::GlobalLock(block));
      ok = bytes != nullptr;
      if (ok) {
        png.assign(bytes, bytes + info.cbSize.QuadPart);
        ::GlobalUnlock(block);
      }
    }
  }
  strom->Release();
  return ok ? PngErgebnis::Ok : PngErgebnis::Fehler;
}

bool DateiAtomarSchreiben(const wchar_t* pfad, const void* daten, std::size_t anzahl) {
  FileIO::CAtomicFile datei;
  if (!datei.Open(pfad))
    return false;
  try {
    datei.Write(daten, static_cast<UINT>(anzahl));
  } catch (CException* e) {
    e->Delete();
    datei.Discard();
    return false;
  }
  return datei.Commit();
}

bool MetafileSchreiben(HENHMETAFILE metafile, const wchar_t* pfad) {
  const UINT bytes = metafile ? ::GetEnhMetaFileBits(metafile, 0, nullptr) : 0;
  std::vector<BYTE> daten(bytes);
  return bytes > 0 && ::GetEnhMetaFileBits(metafile, bytes, daten.data()) == bytes &&
         DateiAtomarSchreiben(pfad, daten.data(), daten.size());
}

bool PngAusgeben(const std::vector<BYTE>& png, const wchar_t* pfad, CString& fehler) {
  if (pfad && *pfad) {
    if (png.empty() || !DateiAtomarSchreiben(pfad, png.data(), png.size())) {
      fehler.Format(L"Saving png picture to '%s' failed.", pfad);
      return false;
    }
    return true;
  }
  HGLOBAL block = png.empty() ? nullptr : ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, png.size());
  if (block) {
    if (void* ziel = ::GlobalLock(block)) {
      memcpy(ziel, png.data(), png.size());
      ::GlobalUnlock(block);
      if (Clipboard::HandleToClipboard(L"PNG", block))
        return true;
      block = nullptr;  // the clipboard freed it
    }
  }
  if (block)
    ::GlobalFree(block);
  fehler = L"Graphic creation failed.";
  return false;
}

bool MetafileAlsPngAusgeben(HENHMETAFILE metafile, int breite, int hoehe, const wchar_t* pfad, CString& fehler) {
  std::vector<BYTE> png;
  const PngErgebnis ergebnis = MetafileZuPng(metafile, breite, hoehe, png);
  if (ergebnis == PngErgebnis::KeinKodierer) {
    fehler = L"Conversion from wmf to png not available";
    return false;
  }
  if (ergebnis != PngErgebnis::Ok)
    png.clear();
  return PngAusgeben(png, pfad, fehler);
}
