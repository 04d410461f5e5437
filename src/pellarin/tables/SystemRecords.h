// The records of the tables that name and describe the system under test:
// mode, channel and location properties, references between ids, rotor
// speeds, gears, instrument parameters, shadow groups, external-value names
// and auxiliary texts, and the record of the derived base-channel table.
#pragma once

#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/RecordText.h"

#include <tuple>

// Row of "<TModeProperty>", one per base mode: i u i i.
class QVModeProps : public QValueBase {
public:
  // Bits of the flag word; a mode is of a type when a bit is shared.
  enum modeFlag : unsigned {
    eval_with_result_state = 1,  // evaluated at the end only while a result state is set
    no_end_evaluation = 128,     // not evaluated at the end of a measurement
    system_mode = 256,           // skipped like 128; storage errors and instruments 9650/9651
    hidden = 1024,               // left out of the mode lists
  };

  int phys_mode = -1;  // an id of "<TPhysMode>"
  unsigned flags = 0;  // modeFlag bits
  int param_3 = -1;
  int param_4 = 0;
};

// Row of "<TChannelProperty>", one per channel: u i.
class QVChannelProperty : public QValueBase {
public:
  enum resampling_t : unsigned { synchronous = 1, mixed = 2, fixed = 4 };

  unsigned resampling_type = 0;  // resampling_t bits; 0 none
  int param_2 = -1;
};

// One id that a key refers to: the parent channel, the physical gear, the
// application signal of a speed source, the speed source or the rotor (per
// table): i.
class QVRefIdx : public QValueBase {
public:
  QVRefIdx() = default;
  explicit QVRefIdx(int id) : ref(id) {}

  int ref = -1;
};

// Row of "<TLocationProperty>", one per location: i i i.
class QVLocationProperty : public QValueBase {
public:
  enum locationFlag : int {
    on_ratio_page = 1,     // offered on the ratio page of the parameter archivator
    name_for_channel = 4,  // its name stands for a fixed channel of its own
  };

  int flags = 0;  // locationFlag bits
  int param_2 = 0;
  int param_3 = 0;  // 1 with flags 0: the location of storage errors
};

// Row of "<TRotorSpeed>", keyed (physical mode, rotor): d i i. The ratio is
// numerator / denominator, or speed_factor when the denominator is 0.
class QVRotorSpeeds : public QValueBase {
public:
  double speed_factor = 0.0;
  int numerator = 0;
  int denominator = 0;
};

// Row of "<TBaseOrder>", one per physical gear: f.
class QVBaseOrder : public QValueBase {
public:
  float base_order = 0.0f;
};

// Row of "<TGearDiameter>", one per physical gear: f.
class QVGearDiameter : public QValueBase {
public:
  float diameter = 0.0f;
};

// Row of "<TInstrumentParam>", one per instrument parameter: i S i u u.
class QVInstrumentParam : public QValueBase {
public:
  QVInstrumentParam() = default;
  QVInstrumentParam(const QVInstrumentParam& other) : QValueBase(other) { *this = other; }
  QVInstrumentParam& operator=(const QVInstrumentParam& other) {
    instrument = other.instrument;
    TableType::CopyText(name, other.name);
    limit_type = other.limit_type;
    param_4 = other.param_4;
    param_5 = other.param_5;
    return *this;
  }

  int instrument = -1;
  wchar_t name[200] = {};
  int limit_type = 0;  // 1 lower, 2 upper; copied into the parameter's limit rows
  unsigned param_4 = 0;
  unsigned param_5 = 0;
};

// Row of "<TShadowGroupProperty>": the groups that group n shadows, bit n-1
// for group n: l.
class QVShadowGroupProperty : public QValueBase {
public:
  long shadow_mask = 0;
};

// Row of "<TClavisUserNames>", keyed (instrument, channel, application
// signal, location, parameter): a value with a row is an external value: S i i.
class QVClavisUserNames : public QValueBase {
public:
  QVClavisUserNames() = default;
  QVClavisUserNames(const QVClavisUserNames& other) : QValueBase(other) { *this = other; }
  QVClavisUserNames& operator=(const QVClavisUserNames& other) {
    TableType::CopyText(user_name, other.user_name);
    param_2 = other.param_2;
    param_3 = other.param_3;
    return *this;
  }

  // The key's elements into the clavis; its mode stays.
  static void Clavis(const QIdx5& key, QClavis& clavis) {
    clavis.Instrument(key.idx[0]);
    clavis.Channel(key.idx[1]);
    clavis.ApplicationSignal(key.idx[2]);
    clavis.Location(key.idx[3]);
    clavis.Parameter(key.idx[4]);
  }

  wchar_t user_name[200] = {};
  int param_2 = 0;
  int param_3 = 1;
};

// Row of "<TAuxStrings>", keyed by a name: S.
class QVAuxStrings : public QValueBase {
public:
  QVAuxStrings() = default;
  QVAuxStrings(const QVAuxStrings& other) : QValueBase(other) { *this = other; }
  QVAuxStrings& operator=(const QVAuxStrings& other) {
    TableType::CopyText(text, other.text);
    return *this;
  }

  wchar_t text[200] = {};
};

// Row of the derived "<PiBaseChannelId>", keyed (mode, channel): the last
// channel of the channel's inheritance and the resampling bits along it
// (kept signed: the listing shows them so).
class QVRefFlag : public QValueBase {
public:
  int ref = -1;
  int flag = 0;
};

template <>
struct TableType::Fields<QVModeProps> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QVModeProps::phys_mode), TableType::field<'u'>(&QVModeProps::flags),
                      TableType::field<'i'>(&QVModeProps::param_3), TableType::field<'i'>(&QVModeProps::param_4));
};

template <>
struct TableType::Fields<QVChannelProperty> {
  static constexpr auto list = std::make_tuple(TableType::field<'u'>(&QVChannelProperty::resampling_type),
                                               TableType::field<'i'>(&QVChannelProperty::param_2));
};

template <>
struct TableType::Fields<QVRefIdx> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVRefIdx::ref));
};

template <>
struct TableType::Fields<QVLocationProperty> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVLocationProperty::flags),
                                               TableType::field<'i'>(&QVLocationProperty::param_2),
                                               TableType::field<'i'>(&QVLocationProperty::param_3));
};

template <>
struct TableType::Fields<QVRotorSpeeds> {
  static constexpr auto list = std::make_tuple(TableType::field<'d'>(&QVRotorSpeeds::speed_factor),
                                               TableType::field<'i'>(&QVRotorSpeeds::numerator),
                                               TableType::field<'i'>(&QVRotorSpeeds::denominator));
};

template <>
struct TableType::Fields<QVBaseOrder> {
  static constexpr auto list = std::make_tuple(TableType::field<'f'>(&QVBaseOrder::base_order));
};

template <>
struct TableType::Fields<QVGearDiameter> {
  static constexpr auto list = std::make_tuple(TableType::field<'f'>(&QVGearDiameter::diameter));
};

template <>
struct TableType::Fields<QVInstrumentParam> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVInstrumentParam::instrument), TableType::field<'S'>(&QVInstrumentParam::name),
      TableType::field<'i'>(&QVInstrumentParam::limit_type), TableType::field<'u'>(&QVInstrumentParam::param_4),
      TableType::field<'u'>(&QVInstrumentParam::param_5));
};

template <>
struct TableType::Fields<QVShadowGroupProperty> {
  static constexpr auto list = std::make_tuple(TableType::field<'l'>(&QVShadowGroupProperty::shadow_mask));
};

template <>
struct TableType::Fields<QVClavisUserNames> {
  static constexpr auto list = std::make_tuple(TableType::field<'S'>(&QVClavisUserNames::user_name),
                                               TableType::field<'i'>(&QVClavisUserNames::param_2),
                                               TableType::field<'i'>(&QVClavisUserNames::param_3));
};

template <>
struct TableType::Fields<QVAuxStrings> {
  static constexpr auto list = std::make_tuple(TableType::field<'S'>(&QVAuxStrings::text));
};

// On no line; the dump shows both.
template <>
struct TableType::Fields<QVRefFlag> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QVRefFlag::ref), TableType::field<'i'>(&QVRefFlag::flag));
};

// The tables over these records, compiled once here.
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVModeProps>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVModeProps>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVChannelProperty>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVChannelProperty>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVRefIdx>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVRefIdx>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx2, QVRefIdx>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRefIdx>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVLocationProperty>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVLocationProperty>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx2, QVRotorSpeeds>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRotorSpeeds>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVBaseOrder>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVBaseOrder>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVGearDiameter>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVGearDiameter>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVInstrumentParam>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVInstrumentParam>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVShadowGroupProperty>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVShadowGroupProperty>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx5, QVClavisUserNames>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx5, QVClavisUserNames>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdxName, QVAuxStrings>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdxName, QVAuxStrings>>;
// Derived tables, never read from a source.
extern template class PELLARIN_API CQParamTypedTable<CUniqueTreeMap<QIdx2, QVRefFlag>>;
extern template class PELLARIN_API CQParamTypedTable<CUniqueTreeMap<QIdx4, QVRefIdx>>;
