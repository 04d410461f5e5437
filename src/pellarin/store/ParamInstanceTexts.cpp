// The texts with which the facade shows keys to a user: key texts element by
// element, the short "nice" form, instrument with parameter, location with
// channel; the unit of an application signal and the switch that shows ids.
#include "pellarin/store/ParamInstance.h"

#include "pellarin/store/CutText.h"

#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace paraminstancetexts {

const wchar_t kNil[] = L"(Nil)";
const wchar_t kShowIdsKey[] = L"ShowIdsInDialogs";

SClavis ToSClavis(const QClavis& key) {
  SClavis plain;
  std::copy(std::begin(key.idx), std::end(key.idx), plain.element);
  return plain;
}

CClavis ToCClavis(const QClavis& key) { return CClavis(ToSClavis(key)); }

}  // namespace paraminstancetexts

// ---- key texts

// One element: its name, "(Nil)" when unset, and the id in brackets when the
// mode asks for it.
CString CQtParamInstance::ElementText(int element, int id, show_id_t showId) const {
  CString text(id == -1 ? paraminstancetexts::kNil : ClavisElementName(element, id));
  if (showId == show_id_always || (showId == show_id_unnamed && text.IsEmpty())) {
    if (!text.IsEmpty())
      text += L" ";
    text.AppendFormat(L"[%d]", id);
  }
  return text;
}

// The elements of the mask in key order, joined by " / ".
CString CQtParamInstance::FormatClavisText(const SClavis& key, show_id_t showId, std::bitset<6> mask) const {
  CString text;
  for (int element = 0; element < Clavis::KeySize; ++element) {
    if (!mask.test(element))
      continue;
    if (!text.IsEmpty())
      text += L" / ";
    text += ElementText(element, key.element[element], showId);
  }
  return text;
}

CString CQtParamInstance::FormatClavisText(const CClavis& key, show_id_t showId, std::bitset<6> mask) const {
  return FormatClavisText(key.Base(), showId, mask);
}

CString CQtParamInstance::FormatClavisText(const QClavis& key, show_id_t showId, std::bitset<6> mask) const {
  return FormatClavisText(paraminstancetexts::ToSClavis(key), showId, mask);
}

CString CQtParamInstance::FormatClavisText(const SClavis& key, std::bitset<6> mask) const {
  return FormatClavisText(key, ShowIdsInDialogs() ? show_id_always : show_id_unnamed, mask);
}

CString CQtParamInstance::FormatClavisText(const CClavis& key, std::bitset<6> mask) const {
  return FormatClavisText(key.Base(), mask);
}

CString CQtParamInstance::FormatClavisText(const QClavis& key, std::bitset<6> mask) const {
  return FormatClavisText(paraminstancetexts::ToSClavis(key), mask);
}

// Mode, instrument with parameter, location with channel, signal: always
// all four, so the text always holds three joiners; at most 499 characters.
CString CQtParamInstance::FormatClavisTextNice(const CClavis& key, bool channelAlways, const wchar_t* separator) const {
  CString joiner(L" ");
  joiner += separator ? separator : L"";
  joiner += L" ";
  CString part;
  PellarinText::CCutText<500> text;
  text.Append(key.Mode() == -1 ? paraminstancetexts::kNil : ModeName(key.Mode()));
  text.Append(joiner);
  text.Append(FormatInstrParamText(part, key.Instrument(), key.Parameter()));
  text.Append(joiner);
  text.Append(FormatLocaChanText(part, key.Location(), key.Channel(), channelAlways));
  text.Append(joiner);
  text.Append(key.ApplicationSignal() == -1 ? paraminstancetexts::kNil
                                            : ApplicationSignalName(key.ApplicationSignal()));
  return CString(text.Text());
}

CString CQtParamInstance::FormatClavisTextNice(const QClavis& key, bool channelAlways, const wchar_t* separator) const {
  return FormatClavisTextNice(paraminstancetexts::ToCClavis(key), channelAlways, separator);
}

// The instrument alone, or with the parameter's name when the instrument has
// more than one parameter. Without an instrument the parameter's own one.
const wchar_t* CQtParamInstance::FormatInstrParamText(CString& out, int instrument, int parameter) const {
  if (instrument == -1)
    instrument = InstrumentParameterToInstrument(parameter);
  const wchar_t* instrumentName = InstrumentName(instrument);
  const auto& parameters = m_distillery->InstrumentParams();
  const auto owned = std::count_if(parameters.begin(), parameters.end(),
                                   [instrument](const auto& entry) { return entry.second.instrument == instrument; });
  if (owned > 1)
    out.Format(L"%s %s", instrumentName, InstrumentParamName(parameter));
  else
    out = instrumentName;
  return out.GetString();
}

const wchar_t* CQtParamInstance::FormatInstrParamText(CString& out, const QClavis& key) const {
  return FormatInstrParamText(out, key.Instrument(), key.Parameter());
}

// Which of location and channel a user knows the measuring point by, from
// the channel's resampling type: a synchronous channel is named after its
// location, a mixed one by itself while it is the only one of its type, a
// fixed one by its location unless the location lends it no name.
const wchar_t* CQtParamInstance::FormatLocaChanText(CString& out, int location, int channel, bool channelAlways) const {
  const wchar_t* locationName = LocationName(location);
  const wchar_t* channelName = ChannelName(channel);
  const unsigned type = ChannelResamplingType(channel);
  const auto& properties = m_distillery->m_TChannelProperty;
  const auto sameType = std::count_if(properties.begin(), properties.end(),
                                      [type](const auto& record) { return record.second.resampling_type == type; });
  if (type != 0 && (type & QVChannelProperty::fixed) == 0) {
    if ((type & QVChannelProperty::mixed) != 0) {
      if (!channelAlways && sameType <= 1)
        out = channelName;
      else
        out.Format(L"%s (%s)", channelName, locationName);
    } else {
      out.Format(L"%s %s", locationName, channelName);
    }
  } else if (sameType >= 2) {
    out.Format(L"%s (%s)", locationName, channelName);
  } else {
    const auto record = m_distillery->m_TLocationProperty.find(QIdx1(location));
    const bool channelNamed = record != m_distillery->m_TLocationProperty.end() &&
                              (record->second.flags & QVLocationProperty::name_for_channel) == 0;
    out = channelNamed ? channelName : locationName;
  }
  return out.GetString();
}

const wchar_t* CQtParamInstance::FormatLocaChanText(CString& out, const QClavis& key, bool channelAlways) const {
  return FormatLocaChanText(out, key.Location(), key.Channel(), channelAlways);
}

// ---- other

// A standard unit code makes the unit from code and exponent, and its text
// replaces the record's; other codes take the record's text, "----" none.
CMeasuringUnit CQtParamInstance::ApplicationSignalUnit(int appSignal) {
  CMeasuringUnit unit(cuNone, 0, 1, 1.0f, ufNone);
  auto& properties = m_distillery->m_TAppSignalProperty;
  const auto record = properties.find(QIdx1(appSignal));
  if (record == properties.end())
    return unit;
  QVAppSignalProperty& property = record->second;
  const int code = property.unit_code;
  if (code == 0 || (code >= 2 && code <= 30)) {
    const int exponent = property.unit_exponent == -1 || property.unit_exponent == 1 ? 0 : property.unit_exponent;
    unit.set(static_cast<std::uint32_t>(code), static_cast<std::int16_t>(exponent), 1, 1.0f, ufNone);
    const CString text = unit.prefixunit(false);
    const std::size_t length = std::min<std::size_t>(text.GetLength(), std::size(property.unit_text) - 1);
    std::wmemcpy(property.unit_text, text.GetString(), length);
    property.unit_text[length] = L'\0';
  } else if (std::wcscmp(property.unit_text, L"----") != 0) {
    unit.set(property.unit_text);
  }
  return unit;
}

bool CQtParamInstance::ShowIdsInDialogs() {
  CResourceSea* messages = CSeaBase::MessagesSea();
  return messages && messages->LookupGetBool(paraminstancetexts::kShowIdsKey, 0, false);
}

void CQtParamInstance::ShowIdsInDialogs(bool show) {
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    messages->LookupBool(lookup::write, paraminstancetexts::kShowIdsKey, show, 0);
}
