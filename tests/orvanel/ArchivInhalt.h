// What an archive file holds, read by a reader of its own: one text per
// measurement entry, "<serial> <name>=<value> ..." with its additional
// infos in ascending name.
#pragma once

#include <framework/framework.h>

#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/InfoStore.h>

#include <map>
#include <string>
#include <vector>

namespace orvaneltest {

inline std::vector<std::wstring> ArchivInhalt(const std::wstring& path) {
  std::vector<std::wstring> entries;
  CGtrExtraktor reader;
  reader.Initialisieren(true);
  reader.ExceptionsWerfen(false);
  if (!reader.ArchivOeffnen(path.c_str()) || reader.ArchivBesichtigen() <= 0)
    return entries;
  for (POSITION p = reader.StartEintraege(); p;) {
    const CGtrChunkInfo* entry = reader.NaechsterEintrag(p);
    if (!entry)
      break;
    if (CGtrInfoStore* info = reader.InfoChunk())
      info->AllesAuslesen(1);
    std::wstring text = entry->serial.GetString();
    if (reader.ChunkExtrahieren(entry) && reader.InfoChunk()) {
      std::map<std::wstring, std::wstring> infos;
      const CMapStringToString& map = reader.InfoChunk()->ZusatzInfos();
      for (POSITION q = map.GetStartPosition(); q;) {
        CString name, value;
        map.GetNextAssoc(q, name, value);
        infos[name.GetString()] = value.GetString();
      }
      for (const auto& [name, value] : infos)
        text += L" " + name + L"=" + value;
    }
    entries.push_back(text);
  }
  reader.ArchivSchliessen();
  return entries;
}

}  // namespace orvaneltest
