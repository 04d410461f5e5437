// One evaluation item of the statistics wizard: a channel key with an
// optional type and bench filter, its statistics from the last query and
// its seven curves (values and limits over the index and over time, the
// value, limit and cumulative distributions). Beside it the window-free
// class computations the wizard runs over every item.
#pragma once

#include <framework/FrameworkCore.h>

#include <varnholt/format/Palvorn.h>

#include <memory>

class CSigCurve;
class CSigCurveExt;
class CSigPairs;
class CSigPairsTm;

class ORVANEL_API CStatistikEintrag {
public:
  CStatistikEintrag();
  explicit CStatistikEintrag(const CPalvornMFC& key);
  // Unit and table line are not copied; every curve of the source is.
  CStatistikEintrag(const CStatistikEintrag& other);
  CStatistikEintrag& operator=(const CStatistikEintrag& other);
  ~CStatistikEintrag();

  // Creates the curves not made yet.
  void KurvenAnlegen();
  // Statistics and index curves from the value and limit series over time;
  // returns the number of values. Below two values the statistics are those
  // of the series as it stands and "has statistics" is 0.
  int StatistikAusReihen();

  CPalvornMFC m_schluessel;
  CString m_name;
  CString m_einheit;
  CString m_typ;
  CString m_pruefstand;
  int m_aktiv = 1;
  int m_wertFarbe = 0;
  int m_grenzFarbe = -1;
  int m_hatStatistik = 0;
  float m_minimum = 0.0f;
  float m_maximum = 0.0f;
  float m_mittelwert = 0.0f;
  float m_abweichung = 0.0f;
  std::unique_ptr<CSigCurve> m_pWerteIndex;
  std::unique_ptr<CSigCurve> m_pGrenzenIndex;
  std::unique_ptr<CSigPairsTm> m_pWerteZeit;
  std::unique_ptr<CSigPairsTm> m_pGrenzenZeit;
  std::unique_ptr<CSigCurveExt> m_pWerteVerteilung;
  std::unique_ptr<CSigCurveExt> m_pGrenzenVerteilung;
  std::unique_ptr<CSigCurveExt> m_pSummenhaeufigkeit;
  CString m_tabellenZeile;
};

namespace StatistikKlassen {

// More classes than this are refused (a tiny width would allocate without end).
constexpr long long kMaxKlassen = 10000;

// The number of classes of width over [from, to]; 0 when the width is not
// above 0, the interval is empty or the count would exceed kMaxKlassen.
ORVANEL_API long long Anzahl(float from, float to, float width);

// Divides [from, to] into n round classes, widening the interval to whole
// widths; width 1 and the interval unchanged when n is 0 or from >= to.
// Returns the width and the class count in classes.
ORVANEL_API float Einteilen(float& from, float& to, unsigned long long n, long long& classes);

// k cleared classes over [from, to].
ORVANEL_API bool Anlegen(CSigCurveExt& distribution, long long classes, float from, float to);

// Fills the distribution (percent of all values of the series, those outside
// included) and, when given, the cumulative frequency. With ohneAussen the
// values whose class lies outside are not counted in a class; those below
// the interval still count in the cumulative frequency. Nothing is filled
// over an empty series, without classes or over to <= from.
ORVANEL_API void VerteilungFuellen(const CSigPairs& series, CSigCurveExt& distribution, CSigCurveExt* cumulative,
                                   bool ohneAussen);

}  // namespace StatistikKlassen
