/*
 * Turns an enhanced metafile into PNG bytes or raw metafile bytes and delivers them to a file or
 * the clipboard. MetafileAlsPngAusgeben converts and hands the bytes to PngAusgeben, which picks
 * the target by the path; both file routes end in DateiAtomarSchreiben.
 */
#include "scope/ScopeBild.h"

#include "elsket/AtomicFile.h"
#include "framework/Picture.h"
#include "sivrane/Clipboard.h"

// The framework's conversion; the scope's result names its own cases.
PngErgebnis MetafileZuPng(HENHMETAFILE metafile, int breite, int hoehe, std::vector<BYTE>& png) {
  switch (AfxMetafileToPng(metafile, breite, hoehe, png)) {
    case AfxPngResult::Ok:
      return PngErgebnis::Ok;
    case AfxPngResult::NoEncoder:
      return PngErgebnis::KeinKodierer;
    case AfxPngResult::Failed:
      break;
  }
  return PngErgebnis::Fehler;
}

bool DateiAtomarSchreiben(const wchar_t* pfad, const void* daten, std::size_t anzahl) {
  FileIO::CAtomicFile datei;
  if (!datei.Open(pfad))
    return false;
  // A framework exception during the write ends here as false, after the unfinished file has been
  // discarded.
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
  // The first call with no buffer only asks for the size. A null metafile counts as 0 bytes, so
  // the function returns false without opening the file.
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
  if (HGLOBAL block = AfxBytesToGlobal(png)) {
    if (Clipboard::HandleToClipboard(L"PNG", block))
      return true;
    // a refused block has been freed by the clipboard
  }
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
  // Emptied bytes make PngAusgeben with a path report the save error and write no file.
  if (ergebnis != PngErgebnis::Ok)
    png.clear();
  return PngAusgeben(png, pfad, fehler);
}
