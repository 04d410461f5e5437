// An end-spectrum container read from memory below a main chunk for the
// index twice, both times after the lists were emptied as indexing empties
// them: once offered to the scan, once through its curve stores. Both reads
// end alike (result or exception code); where the scan took the container,
// it attached no store and names exactly the curves the stores hold (texts,
// start, in list order). A second round reads the same input again, the
// stores then reused; a third reads it with one byte changed, after the
// scan kept what it found of the curve chunks.
#include <framework/FrameworkCore.h>

#include <string>
#include <vector>

#include "StoreFuzzing.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/KurvenIndexScan.h"

namespace FuzzSpectraScan {

struct Tree {
  CGtrChunkStore main;
  CGtrCurveStore* spectra = new CGtrCurveStore;
  Tree() {
    main.Create(L"Main", nullptr);
    spectra->Create(L"MesskurvenStore", &main);
    main.AddModule(spectra);
    spectra->ExceptionsWerfen(true);
  }
};

// The read's result, or -1 - the code of its exception.
int Read(CGtrCurveStore& spectra, const std::uint8_t* data, std::size_t size) {
  spectra.ResetContent();
  spectra.SollKurvenDatenLesen(false);
  spectra.ListeLeeren();
  CMemFile file;
  file.Write(data, static_cast<UINT>(size));
  file.SeekToBegin();
  int result = 0;
  try {
    result = spectra.ReadChunk(file);
  } catch (const CStorageException& e) {
    result = -1 - static_cast<int>(e.Code());
  }
  Fuzz::Check(file.GetPosition() <= size || result != 1, "position beyond the input");
  return result;
}

std::vector<std::wstring> FromStores(const CGtrCurveStore& spectra) {
  std::vector<std::wstring> curves;
  for (POSITION p = spectra.StartKurven(); p;)
    if (const CCurveStore* store = spectra.NaechsteKurve(p); store && store->KurveVorhanden(0))
      curves.push_back(std::wstring(store->Mode()) + L"|" + store->Instrument() + L"|" + store->Chan() + L"|" +
                       store->Location() + L"|" + store->Parameter() + L"|" + store->Sensor() + L"|" +
                       std::to_wstring(store->StartImFile()));
  return curves;
}

std::vector<std::wstring> FromScan(const CKurvenIndexScan& scan) {
  std::vector<std::wstring> curves;
  for (std::size_t i = 0; i < scan.Anzahl(); ++i)
    if (scan.KurveVorhanden(i)) {
      std::wstring line;
      for (int k = 0; k < CKurvenIndexScan::kTexts; ++k)
        line += std::wstring(scan.Text(i, k)) + L"|";
      curves.push_back(line + std::to_wstring(scan.Start(i)));
    }
  return curves;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  AfxSetMessageBoxSuppressed(true);
  Tree scanning;
  Tree plain;
  CKurvenIndexScan scan;
  scanning.spectra->IndexScanSetzen(&scan);
  std::vector<std::uint8_t> changed(data, data + size);
  if (size) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < size; ++i)
      at = at * 31 + data[i];
    changed[at % size] ^= static_cast<std::uint8_t>(1u << (at / size % 8));
  }
  for (int round = 0; round < 3; ++round) {
    const std::uint8_t* input = round < 2 ? data : changed.data();
    scan.Neu();
    const int withScan = Read(*scanning.spectra, input, size);
    const int withStores = Read(*plain.spectra, input, size);
    Fuzz::Check(withScan == withStores, "the reads end otherwise");
    if (scan.Gueltig()) {
      Fuzz::Check(withScan == 1, "a scan that failed");
      Fuzz::Check(scanning.spectra->KurvenAnzahl() == 0, "the scan attached stores");
      Fuzz::Check(FromScan(scan) == FromStores(*plain.spectra), "the scan names other curves");
      Fuzz::Check(scanning.spectra->HasData() == plain.spectra->HasData(), "the container's state differs");
    }
  }
  scanning.spectra->IndexScanSetzen(nullptr);
  return 0;
}

const Fuzz::CRegistration registration("spectrascan", FuzzOne, {"GtCS", "GtMC", "ChnI", "MCC"}, 4096);

}  // namespace FuzzSpectraScan
