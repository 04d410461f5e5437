// The two tracks the library exports: scalar tracks and curve tracks.
#include "tobrekk/values/TrackItem.h"

template <class T>
QValueStoreTrackItem<T>::QValueStoreTrackItem() : m_valueUnit(cuNone), m_positionUnit(cuNone) {}

template class QValueStoreTrackItem<CMeasuringResultLimitScalar>;
template class QValueStoreTrackItem<CMeasuringResultLimitCurve>;
