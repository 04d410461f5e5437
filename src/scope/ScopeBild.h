// Scope pictures out of an enhanced metafile: as PNG into a file or onto
// the clipboard, converted by the framework's picture conversion (the
// metafile drawn into a 32-bit bitmap of the picture size, then encoded).
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

enum class PngErgebnis { Ok, KeinKodierer, Fehler };

// The metafile drawn on white at breite × hoehe pixels, as PNG bytes.
SCOPE_API PngErgebnis MetafileZuPng(HENHMETAFILE metafile, int breite, int hoehe, std::vector<BYTE>& png);

// Into the file (written atomically) or, with an empty path, onto the
// clipboard under "PNG". On failure the error text is set and false comes
// back. The metafile stays the caller's.
SCOPE_API bool MetafileAlsPngAusgeben(HENHMETAFILE metafile, int breite, int hoehe, const wchar_t* pfad,
                                      CString& fehler);

// The PNG bytes into the file (atomically) or onto the clipboard under "PNG".
SCOPE_API bool PngAusgeben(const std::vector<BYTE>& png, const wchar_t* pfad, CString& fehler);

// The metafile's bytes into a file that appears complete or not at all.
SCOPE_API bool MetafileSchreiben(HENHMETAFILE metafile, const wchar_t* pfad);

// Bytes into a file that appears complete or not at all.
SCOPE_API bool DateiAtomarSchreiben(const wchar_t* pfad, const void* daten, std::size_t anzahl);
