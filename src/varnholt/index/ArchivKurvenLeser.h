// The curve packets' reader over the archive reader: it opens an archive
// once for a run of packets and loads their data chunks with exceptions on,
// so a damaged chunk is reported by the packet.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/index/ArchivKurvenPaket.h"

class VARNHOLT_API CGtrKurvenArchivLeser final : public IKurvenArchivLeser {
public:
  CGtrKurvenArchivLeser();
  ~CGtrKurvenArchivLeser() override;

  bool ArchivOeffnenWennNichtOffen(const CString& path) override;
  CStoreModule* EinzelDatenChunk(int dataType) override;
  bool DatenChunkExtrahieren(CStoreModule* store, std::uint64_t position) override;
  void ArchivSchliessen() override;

private:
  CGtrExtraktor m_extraktor;
};
