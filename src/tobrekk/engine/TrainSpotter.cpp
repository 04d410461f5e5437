#include "tobrekk/engine/TrainSpotter.h"

#include <bitset>

#include "pellarin/store/ParamInstance.h"
#include "tobrekk/stores/HistoryKeys.h"
#include "undrava/DzPulsListe.h"
#include "undrava/EventRecords.h"
#include "undrava/FueGroeListe.h"
#include "undrava/MeasuringResult.h"
#include "undrava/Signalieee32.h"
#include "undrava/TriggerInfo.h"
#include "undrava/TypedSignal.h"
#include "yrvenne/MarshalingYard.h"

namespace {

// The flat payload of a wagon: its bytes after the wagon header.
bool Payload(const CTrain::SWagon& wagon, unsigned __int64& size) {
  if (!wagon.data || wagon.length < CTrain::headlen)
    return false;
  size = wagon.length - CTrain::headlen;
  return true;
}

// A record of fixed size read into the buffer, when the payload holds it.
template <class T>
const T* AsRecord(const CTrain::SWagon& wagon, T& buffer) {
  if (wagon.object)
    return dynamic_cast<const T*>(wagon.object);
  unsigned __int64 size = 0;
  if (!Payload(wagon, size) || size < buffer.length())
    return nullptr;
  buffer.read(wagon.data);
  return &buffer;
}

// An object of variable size read into the buffer; its own read checks the
// size the image announces against the payload.
template <class T>
const T* AsSized(const CTrain::SWagon& wagon, T& buffer) {
  if (wagon.object)
    return dynamic_cast<const T*>(wagon.object);
  unsigned __int64 size = 0;
  if (!Payload(wagon, size) || buffer.read(wagon.data, size) == 0)
    return nullptr;
  return &buffer;
}

CString SignalText(int id) {
  CString text;
  text.Format(L"%s (%d)", CQtParamInstance().ApplicationSignalName(id), id);
  return text;
}

void Scalar(CTrainSpotter&, const CTrain::SWagon&, CString& text) { text += L"  scalar result\n"; }
void RawSignal(CTrainSpotter&, const CTrain::SWagon&, CString& text) { text += L"  raw signal\n"; }
void Resampling(CTrainSpotter&, const CTrain::SWagon&, CString& text) { text += L"  resampling info\n"; }

// Wagons whose bytes do not hold their object write no line.
void FloatSignal(CTrainSpotter&, const CTrain::SWagon& wagon, CString& text) {
  CSignalieee32 buffer;
  if (const CSignalieee32* signal = AsSized(wagon, buffer))
    text += L"  Float signal: " + CQtParamInstance().FormatClavisText(ResultKeyOf(*signal), std::bitset<6>(63)) + L"\n";
}

// A list line: the name and id of the list's application signal and one figure.
template <class List, class Figure>
void ListLine(const CTrain::SWagon& wagon, const wchar_t* format, Figure figure, CString& text) {
  List buffer;
  const List* list = AsSized(wagon, buffer);
  if (!list)
    return;
  CString line;
  line.Format(format, SignalText(list->SignalId()).GetString(), static_cast<double>(figure(*list)));
  text += line;
}

void SpeedList(CTrainSpotter&, const CTrain::SWagon& wagon, CString& text) {
  ListLine<CDzPulsListe>(wagon, L"  speed list: %s = %f\n", [](const CDzPulsListe& l) { return l.AverSpeed(); },
                         text);
}

// The hop list has no factor of its own: its mean is the quantity as scaled.
void SlowList(CTrainSpotter&, const CTrain::SWagon& wagon, CString& text) {
  ListLine<CFueGroeHopListe>(wagon, L"  slow cv list%s = %f\n",
                             [](const CFueGroeHopListe& l) { return l.MeanValue(); }, text);
}

void Trigger(CTrainSpotter&, const CTrain::SWagon& wagon, CString& text) {
  CTriggerInfo buffer;
  const CTriggerInfo* info = AsRecord(wagon, buffer);
  if (!info)
    return;
  CString line;
  line.Format(L"  Trigger '%s': '%s' at cell %I64d\n", CQtParamInstance().TriggerName(info->Trigger()),
              CTriggerInfo::StateName(info->State()), static_cast<__int64>(info->Cell()));
  text += line;
}

void Synch(CTrainSpotter& spotter, const CTrain::SWagon& wagon, CString& text) {
  CThreadSynch::Key buffer;
  const CThreadSynch::Key* key = AsRecord(wagon, buffer);
  text += L"  TSO ";
  if (key && spotter.Process(*key))
    text += spotter.ToString();
  else
    text += L"state not changed";
  text += L"\n";
}

// The four tag bytes as code page 1252 characters, in memory order.
CString TagText(unsigned long id) {
  char bytes[4];
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<char>((id >> (8 * i)) & 0xFF);
  wchar_t wide[4] = {};
  const int n = MultiByteToWideChar(1252, 0, bytes, 4, wide, 4);
  return CString(wide, n > 0 ? n : 0);
}

}  // namespace

CTrainSpotter::CTrainSpotter() {
  using MarshalingYard::ID;
  m_table[ID<CMeasuringResultScalar>::id()] = {0, &Scalar};
  m_table[ID<CTypedSignal<unsigned long>>::id()] = {1, &RawSignal};
  m_table[ID<CSignalieee32>::id()] = {2, &FloatSignal};
  m_table[ID<CResampInfo>::id()] = {3, &Resampling};
  m_table[ID<CThreadSynch::Key>::id()] = {4, &Synch};
  m_table[ID<CDzPulsListe>::id()] = {5, &SpeedList};
  m_table[ID<CFueGroeHopListe>::id()] = {6, &SlowList};
  m_table[ID<CTriggerInfo>::id()] = {7, &Trigger};
  RegisterAll();
}

CTrainSpotter::CTrainSpotter(const CTrainSpotter& other) = default;
CTrainSpotter& CTrainSpotter::operator=(const CTrainSpotter& other) = default;
CTrainSpotter::~CTrainSpotter() = default;

void CTrainSpotter::operator()(const CTrain& train, int mask) {
  const CString dump = Dump(train, mask);
  if (!dump.IsEmpty())
    OutputDebugStringW(dump);
}

CString CTrainSpotter::Dump(const CTrain& train, int mask) {
  const auto bits = static_cast<unsigned>(mask);
  CString text;
  for (const CTrain::SWagon& wagon : train) {
    const auto entry = m_table.find(wagon.id);
    if (entry == m_table.end()) {
      text += L"  wagon with Unknown ID '" + TagText(wagon.id) + L"'\n";
    } else if ((bits >> (entry->second.first % 32)) & 1u) {
      entry->second.second(*this, wagon, text);
    }
  }
  if (text.IsEmpty())
    return text;
  return L"<train>\n" + text + L"</train>\n";
}
