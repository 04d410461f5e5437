// The two tracks the library exports: scalar tracks and curve tracks.
#include "tobrekk/values/TrackItem.h"

template class QValueStoreTrackItem<CMeasuringResultLimitScalar>;
template class QValueStoreTrackItem<CMeasuringResultLimitCurve>;
