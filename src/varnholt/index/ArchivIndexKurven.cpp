/*
 * Turns the curve stores of a chunk that has been read into display items and stamps each with the
 * clavis of its data. The functions for single items do the conversion; those for collections
 * create the items and then call them. Tracks of one instrument are also mirrored, by location for
 * the values and by sign for the limit.
 */
#include "varnholt/index/ArchivIndexKurven.h"

#include <gervanti/FortschrittAnzeiger.h>

#include <algorithm>

#include "ArchivIndexResource.h"

#include "undrava/SigCurveArray.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataCollection.h"
#include "undrava/VisDataHelper.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"
#include "varnholt/format/CurveStore.h"
#include "varnholt/format/TrackStores.h"
#include "varnholt/index/IndexTexts.h"

namespace ArchivKurvenAufbau {

CString DateiNameVon(const CString& path) {
  // ReverseFind gives -1 for a missing separator, so the larger result is the last separator of
  // either kind. In C:\data/run.dat they stand at 2 and 7, and the name starts at 8.
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return slash < 0 ? path : path.Mid(slash + 1);
}

std::unique_ptr<CFortschrittAnzeiger2> IndexFortschritt(const CString& path, int entries, bool shown) {
  auto progress = std::make_unique<CFortschrittAnzeiger2>(true);
  CString caption;
  caption.Format(L"%s: %s", DateiNameVon(path).GetString(), IndexTexts::Text(IDS_ARCHIVINDEX_BUILDING).GetString());
  progress->Beschriftung(caption);
  progress->BereichIst(entries);
  if (shown)
    progress->AufDenSchirm();
  return progress;
}

void TrackInPolygone(const CCurveStore& track, const CClavis& clavis, CVisDataPolygon* values,
                     CVisDataPolygon* limit) {
  const bool mirrored = clavis.Instrument() == kSpiegelInstrument;
  if (values) {
    CVisDataHelper::BuildFromSigPairs(*track.DieDaten(), values, true);
    values->SetClavis6Data(clavis.Field());
    // The lowest bit tells odd from even: location 3 is mirrored, location 4 is not.
    if (mirrored && (clavis.Location() & 1) != 0)
      CVisDataHelper::MirrorValues(values);
  }
  const CSigPairs& pairs = *track.GrenzPolygon();
  if (!limit || pairs.NPaare() < 1)
    return;
  CVisDataHelper::BuildFromSigPairs(pairs, limit, true);
  limit->SetClavis6Data(clavis.Field());
  float largest = pairs.Wert(0);
  for (std::size_t i = 1; i < pairs.NPaare(); ++i)
    largest = std::max(largest, pairs.Wert(i));
  // A limit with its largest value at -1 is mirrored, and so is one at exactly 0; a single value
  // of 0.5 keeps it upright.
  if (mirrored && !(largest > 0))
    CVisDataHelper::MirrorValues(limit);
}

void SpektrumInVektoren(const CCurveStore& spectrum, const CClavis& clavis, CVisDataVector* values,
                        CVisDataVector* limit) {
  if (values) {
    CVisDataHelper::BuildFromSigCurve(*spectrum.Kurve(), values, true);
    values->SetClavis6Data(clavis.Field());
  }
  if (limit && spectrum.Grenze()->XLen() >= 1) {
    CVisDataHelper::BuildFromSigCurve(*spectrum.Grenze(), limit, true);
    limit->SetClavis6Data(clavis.Field());
  }
}

void SpektrogrammInArray(const CGtrVMSStore& spectrogram, const CClavis& clavis, CVisDataArray* array) {
  if (!array)
    return;
  CVisDataHelper::BuildFromSigCurveArray(*spectrogram.Kurven(), array);
  array->SetClavis6Data(clavis.Field());
}

// Unlike the array form, the grid is transposed after it is filled.
void SpektrogrammInGitter(const CGtrVMSStore& spectrogram, const CClavis& clavis, CVisDataGrid* grid) {
  if (!grid)
    return;
  CVisDataHelper::BuildFromSigCurveArray(*spectrogram.Kurven(), grid);
  grid->Transpose();
  grid->SetClavis6Data(clavis.Field());
}

void TrackInSammlung(const CCurveStore& track, const CClavis& clavis, CVisDataPolygonCollection* values,
                     CVisDataPolygonCollection* limits) {
  // The limit is tested before NewObject, so that a track without one leaves no empty item in the
  // collection.
  CVisDataPolygon* limit = limits && track.GrenzPolygon()->NPaare() >= 1 ? limits->NewObject() : nullptr;
  TrackInPolygone(track, clavis, values ? values->NewObject() : nullptr, limit);
}

void SpektrumInSammlung(const CCurveStore& spectrum, const CClavis& clavis, CVisDataVectorCollection* values,
                        CVisDataVectorCollection* limits) {
  // The same test as for tracks, here by the length of the limit curve.
  CVisDataVector* limit = limits && spectrum.Grenze()->XLen() >= 1 ? limits->NewObject() : nullptr;
  SpektrumInVektoren(spectrum, clavis, values ? values->NewObject() : nullptr, limit);
}

}  // namespace ArchivKurvenAufbau
