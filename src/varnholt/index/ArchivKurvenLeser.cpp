/*
 * Passes the curve packets' calls on to one archive extractor, so an archive once opened serves
 * the following calls until ArchivSchliessen or the destructor closes it. A storage error while
 * opening ends here as a logged warning and false.
 */
#include "varnholt/index/ArchivKurvenLeser.h"

#include "fannulo/PrWin.h"
#include "varnholt/format/StorageException.h"

CGtrKurvenArchivLeser::CGtrKurvenArchivLeser() {
  m_extraktor.Initialisieren(true);
  m_extraktor.ExceptionsWerfen(true);
}

CGtrKurvenArchivLeser::~CGtrKurvenArchivLeser() { m_extraktor.ArchivSchliessen(); }

// An archive that cannot be opened is reported as a damaged chunk is, and
// its packets stay unloaded.
bool CGtrKurvenArchivLeser::ArchivOeffnenWennNichtOffen(const CString& path) {
  try {
    return m_extraktor.ArchivOeffnenWennNichtOffen(path);
  } catch (const CStorageException& error) {
    PrWin::OutputFormat(PrWin::General, PrWin::Warning, L"%s [%s]\n", error.Text().GetString(),
                        error.Where().GetString());
    return false;
  }
}

CStoreModule* CGtrKurvenArchivLeser::EinzelDatenChunk(int dataType) { return m_extraktor.EinzelDatenChunk(dataType); }

// No catch here: a CStorageException travels on to CArchivKurvenPaket::ArchivDatenLaden, which
// logs it.
bool CGtrKurvenArchivLeser::DatenChunkExtrahieren(CStoreModule* store, std::uint64_t position) {
  return m_extraktor.DatenChunkExtrahieren(store, position);
}

void CGtrKurvenArchivLeser::ArchivSchliessen() { m_extraktor.ArchivSchliessen(); }
