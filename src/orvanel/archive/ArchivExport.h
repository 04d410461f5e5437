// The copy of selected measurements into an archive file of their own
// (CGtrArchivLumetra::ArchivExport) and its file question: what the export
// did can be watched, so that tests see which archives it opened and whether
// it showed its progress indicator.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

struct SArchivExportBeobachter {
  // An archive was opened to read measurements from.
  std::function<void(const CString& archive)> archivGeoeffnet;
  // The progress indicator was shown for that many measurements.
  std::function<void(int range)> fortschrittGezeigt;
};

// Installs the watcher of every export of the process (empty: none); the
// previous one comes back.
ORVANEL_API SArchivExportBeobachter ArchivExportBeobachten(SArchivExportBeobachter beobachter);

// Two file names name one file: both made whole paths, separators made
// alike, compared without regard to case.
ORVANEL_API bool GleicheDatei(const wchar_t* a, const wchar_t* b);
