// A whole archive read from memory by the archive reader, with the exception
// switch off and on: open, list, load every entry and copy its raw bytes.
// The listing ends, every entry lies inside the input, and a copy never
// takes more than the input holds. The curve stores are freed after odd-sized
// inputs and after every second even-sized one in a row.
#include <framework/FrameworkCore.h>

#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/MainChunkStore.h"
#include "driver/FuzzTarget.h"

namespace FuzzArchive {

CGtrExtraktor& Reader() {
  static CGtrExtraktor* reader = [] {
    auto* made = new CGtrExtraktor;
    made->Initialisieren(true);
    return made;
  }();
  return *reader;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  AfxSetMessageBoxSuppressed(true);
  CGtrExtraktor& reader = Reader();
  for (bool exceptions : {false, true}) {
    reader.ExceptionsWerfen(exceptions);
    try {
      reader.ArchivOeffnenAusSpeicher(data, size);
      const std::int64_t found = reader.ArchivBesichtigen();
      Fuzz::Check(found <= static_cast<std::int64_t>(size / 16) && -found <= static_cast<std::int64_t>(size / 16),
                  "more measurements than the input holds");
      Fuzz::Check(found <= 0 || reader.AnzahlEintraege() == found, "count and list differ");
      std::uint8_t* buffer = nullptr;
      int capacity = 0;
      for (POSITION p = reader.StartEintraege(); p;) {
        CGtrChunkInfo* entry = reader.NaechsterEintrag(p);
        Fuzz::Check(entry->position + 16 <= size, "an entry outside the input");
        try {
          const int copied = reader.InSpeicherKopieren(entry->position, &buffer, capacity);
          Fuzz::Check(copied >= 0 && static_cast<std::size_t>(copied) <= size - entry->position,
                      "a copy beyond the input");
        } catch (int) {
        }
        try {
          reader.ChunkExtrahieren(entry);
        } catch (const CStorageException& e) {
          Fuzz::Check(exceptions || e.Code() == CStorageException::UnknownVersion ||
                          e.Code() == CStorageException::BeyondFile,
                      "exception with the switch off");
        }
        Fuzz::Check(reader.Datei().GetPosition() <= size, "position beyond the input");
      }
      delete[] buffer;
    } catch (const CStorageException& e) {
      Fuzz::Check(exceptions || e.Code() == CStorageException::UnknownVersion ||
                      e.Code() == CStorageException::BeyondFile,
                  "exception with the switch off");
    }
    reader.ArchivSchliessen();
    // Every other input the curve stores are freed, so that the next reads
    // start from an empty tree as well as from a reused one.
    if (size % 2 == 1)
      reader.KurvenSpeicherFreigeben();
  }
  // The stores of one even-sized input are reused by the next input at most:
  // long runs of inputs at the longest length (even) would otherwise gather
  // a store for every key that any of them named.
  static bool reused = false;
  if (size % 2 == 0 && reused)
    reader.KurvenSpeicherFreigeben();
  reused = size % 2 == 0 && !reused;
  return 0;
}

const Fuzz::CRegistration registration("archive", FuzzOne, {"Gtr ", "PInf", "LIST", "GtIS", "GtCS", "GtMC", "GtVS"},
                                       8192);

}  // namespace FuzzArchive
