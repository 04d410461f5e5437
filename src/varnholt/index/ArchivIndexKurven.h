// Internal: only this library's own files include it.
// Shared by the archive index assistant and the archive content manager:
// display items from the curve stores of a read data chunk (each item takes
// the clavis of its data) and the indicator of building an index. Kept apart
// from the stores' own headers, which need not know the display items.
#pragma once

#include <framework/FrameworkCore.h>

#include <memory>

#include "undrava/Clavis.h"

class CCurveStore;
class CFortschrittAnzeiger2;
class CGtrVMSStore;
class CVisDataArray;
class CVisDataGrid;
class CVisDataPolygon;
class CVisDataPolygonCollection;
class CVisDataVector;
class CVisDataVectorCollection;

namespace ArchivKurvenAufbau {

// Tracks of this instrument hold both sides in one picture: odd locations
// and limits that are nowhere positive are drawn mirrored.
constexpr int kSpiegelInstrument = 5000;

CString DateiNameVon(const CString& path);

// The indicator of indexing the archive: captioned with its file name, its
// range the number of measurements, on screen when shown.
std::unique_ptr<CFortschrittAnzeiger2> IndexFortschritt(const CString& path, int entries, bool shown);

// Null targets are left out; a limit item is filled only when the store
// holds a limit.
void TrackInPolygone(const CCurveStore& track, const CClavis& clavis, CVisDataPolygon* values,
                     CVisDataPolygon* limit);
void SpektrumInVektoren(const CCurveStore& spectrum, const CClavis& clavis, CVisDataVector* values,
                        CVisDataVector* limit);
void SpektrogrammInArray(const CGtrVMSStore& spectrogram, const CClavis& clavis, CVisDataArray* array);
void SpektrogrammInGitter(const CGtrVMSStore& spectrogram, const CClavis& clavis, CVisDataGrid* grid);

// The same into new items of collections.
void TrackInSammlung(const CCurveStore& track, const CClavis& clavis, CVisDataPolygonCollection* values,
                     CVisDataPolygonCollection* limits);
void SpektrumInSammlung(const CCurveStore& spectrum, const CClavis& clavis, CVisDataVectorCollection* values,
                        CVisDataVectorCollection* limits);

}  // namespace ArchivKurvenAufbau
