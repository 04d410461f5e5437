// The records of the signal, sensor, trigger and auto-mode tables: triggers
// and their grid dimensions, application-signal properties, the auto-mode
// parameters that virtual modes are built from, sensor groups and
// configurations, signal dispatch, resampling and the test-equipment data.
#pragma once

#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/RecordText.h"

#include <tuple>

// Row of "<TTrigger>"; line S i.
class QVTrigger : public QValueBase {
public:
  QVTrigger() = default;
  QVTrigger(const QVTrigger& other) : QValueBase(other) { *this = other; }
  QVTrigger& operator=(const QVTrigger& other) {
    TableType::CopyText(name, other.name);
    tag = other.tag;
    return *this;
  }

  wchar_t name[200] = {};
  int tag = 0;  // written with the trigger's parameter rows into archives
};

// Row of "<TTriggerParam>", keyed (base mode, trigger, dimension 1 to 4);
// line i u f f f f i i i i.
class QVTriggerParams : public QValueBase {
public:
  int signal_id = -1;  // the application signal that drives the dimension
  unsigned param_2 = 0;
  float start = 0.0f;
  float stop = 0.0f;  // below start for a falling grid
  float step = 0.0f;  // cell width
  float param_6 = 0.0f;
  int kind = 0;  // 1 not varying; 2 and 3 varying by the raising and falling rule
  int param_8 = 0;
  int param_9 = -1;
  int param_10 = 0;
};

// Row of "<TAppSignalProperty>", one per application signal. The float lies
// before the text in memory, the text before the float on a line (i S f i i);
// the members after unit_exponent are on no line and are only copied.
class QVAppSignalProperty : public QValueBase {
public:
  QVAppSignalProperty() = default;
  QVAppSignalProperty(const QVAppSignalProperty& other) : QValueBase(other) { *this = other; }
  QVAppSignalProperty& operator=(const QVAppSignalProperty& other) {
    signal_kind = other.signal_kind;
    param_3 = other.param_3;
    TableType::CopyText(unit_text, other.unit_text);
    unit_code = other.unit_code;
    unit_exponent = other.unit_exponent;
    TableType::CopyText(aux_text, other.aux_text);
    value_9650 = other.value_9650;
    reserve_1 = other.reserve_1;
    value_9651 = other.value_9651;
    reserve_2 = other.reserve_2;
    reserve_3 = other.reserve_3;
    reserve_4 = other.reserve_4;
    return *this;
  }

  int signal_kind = 0;  // 4: the time signal
  float param_3 = 1.0f;
  wchar_t unit_text[200] = {};  // "----": no unit
  int unit_code = 0;            // 0 and 2 to 30 standard units, else unit_text
  int unit_exponent = 0;
  wchar_t aux_text[20] = {};
  float value_9650 = 1.0f;  // the archived value of instrument 9650
  float reserve_1 = 1.0f;
  float value_9651 = 0.0f;  // the archived value of instrument 9651
  int reserve_2 = 0;
  int reserve_3 = 0;
  int reserve_4 = 0;
};

// Row of "<TAutoModeParamOrder>", keyed by the position in the virtual-mode
// number; line i.
class QVAutoModeParamOrder : public QValueBase {
public:
  int param_id = -1;  // a key of "<TAutoModeParam>"
};

// Row of "<TAutoModeParam>", keyed by an application signal; line
// f f f f f f i f u. bits, the seventh member, is on no line: a read leaves 5,
// and only the combination of the two auto-mode tables computes it.
class QVAutoModeParams : public QValueBase {
public:
  float start = 0.0f;
  float stop = 10.0f;
  float step = 1.0f;  // width of one interval
  float param_4 = 1.0f;
  float param_5 = 0.0f;
  float param_6 = 1.0f;
  int bits = 5;      // bits of the interval index in a virtual-mode number
  int can_ramp = 1;  // non-zero: two more bits for the ramp state
  float param_8 = 1.0f;
  unsigned param_9 = 1;
};

// Row of "<TAutoModeSequence>"; line i.
class QVAutoModeSequence : public QValueBase {
public:
  int param_1 = -1;
};

// Row of "<TSensorGroupList>", whose keys repeat; line i i.
class QVSensorGroupList : public QValueBase {
public:
  int param_1 = -1;
  int param_2 = -1;
};

// Row of "<TTpSensorConfigProperty>"; line i.
class QVSensorConfiguration : public QValueBase {
public:
  int param_1 = -1;
};

// Row of "<TSignalDispatch>"; line i.
class QVSignalDispatch : public QValueBase {
public:
  int param_1 = -1;
};

// Row of "<TResamplingM>"; line i i i u u f i f i.
class QVResampling : public QValueBase {
public:
  int param_1 = -1;
  int param_2 = -1;
  int param_3 = -1;
  unsigned param_4 = 1024;
  unsigned param_5 = 1;
  float param_6 = 1.0f;
  int param_7 = 1;
  float param_8 = 50.0f;
  int param_9 = -1;
};

// Row of "<TTEMeasurement>"; line S i i i i i i.
class CVTEMeasurement : public QValueBase {
public:
  CVTEMeasurement() = default;
  CVTEMeasurement(const CVTEMeasurement& other) : QValueBase(other) { *this = other; }
  CVTEMeasurement& operator=(const CVTEMeasurement& other) {
    TableType::CopyText(name, other.name);
    param_2 = other.param_2;
    param_3 = other.param_3;
    param_4 = other.param_4;
    param_5 = other.param_5;
    param_6 = other.param_6;
    param_7 = other.param_7;
    return *this;
  }

  wchar_t name[200] = {};
  int param_2 = -1;
  int param_3 = 0;
  int param_4 = 0;
  int param_5 = 0;
  int param_6 = -1;
  int param_7 = 0;
};

// Row of "<TTEOperation>"; line i i.
class CVTEOperation : public QValueBase {
public:
  int param_1 = 0;
  int param_2 = 0;
};

template <>
struct TableType::Fields<QVTrigger> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'S'>(&QVTrigger::name), TableType::field<'i'>(&QVTrigger::tag));
};

template <>
struct TableType::Fields<QVTriggerParams> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVTriggerParams::signal_id), TableType::field<'u'>(&QVTriggerParams::param_2),
      TableType::field<'f'>(&QVTriggerParams::start), TableType::field<'f'>(&QVTriggerParams::stop),
      TableType::field<'f'>(&QVTriggerParams::step), TableType::field<'f'>(&QVTriggerParams::param_6),
      TableType::field<'i'>(&QVTriggerParams::kind), TableType::field<'i'>(&QVTriggerParams::param_8),
      TableType::field<'i'>(&QVTriggerParams::param_9), TableType::field<'i'>(&QVTriggerParams::param_10));
};

template <>
struct TableType::Fields<QVAppSignalProperty> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVAppSignalProperty::signal_kind), TableType::field<'S'>(&QVAppSignalProperty::unit_text),
      TableType::field<'f'>(&QVAppSignalProperty::param_3), TableType::field<'i'>(&QVAppSignalProperty::unit_code),
      TableType::field<'i'>(&QVAppSignalProperty::unit_exponent));
};

template <>
struct TableType::Fields<QVAutoModeParamOrder> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVAutoModeParamOrder::param_id));
};

template <>
struct TableType::Fields<QVAutoModeParams> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'f'>(&QVAutoModeParams::start), TableType::field<'f'>(&QVAutoModeParams::stop),
      TableType::field<'f'>(&QVAutoModeParams::step), TableType::field<'f'>(&QVAutoModeParams::param_4),
      TableType::field<'f'>(&QVAutoModeParams::param_5), TableType::field<'f'>(&QVAutoModeParams::param_6),
      TableType::field<'i'>(&QVAutoModeParams::can_ramp), TableType::field<'f'>(&QVAutoModeParams::param_8),
      TableType::field<'u'>(&QVAutoModeParams::param_9));
};

template <>
struct TableType::Fields<QVAutoModeSequence> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVAutoModeSequence::param_1));
};

template <>
struct TableType::Fields<QVSensorGroupList> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVSensorGroupList::param_1),
                                               TableType::field<'i'>(&QVSensorGroupList::param_2));
};

template <>
struct TableType::Fields<QVSensorConfiguration> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVSensorConfiguration::param_1));
};

template <>
struct TableType::Fields<QVSignalDispatch> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVSignalDispatch::param_1));
};

template <>
struct TableType::Fields<QVResampling> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QVResampling::param_1), TableType::field<'i'>(&QVResampling::param_2),
                      TableType::field<'i'>(&QVResampling::param_3), TableType::field<'u'>(&QVResampling::param_4),
                      TableType::field<'u'>(&QVResampling::param_5), TableType::field<'f'>(&QVResampling::param_6),
                      TableType::field<'i'>(&QVResampling::param_7), TableType::field<'f'>(&QVResampling::param_8),
                      TableType::field<'i'>(&QVResampling::param_9));
};

template <>
struct TableType::Fields<CVTEMeasurement> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'S'>(&CVTEMeasurement::name), TableType::field<'i'>(&CVTEMeasurement::param_2),
      TableType::field<'i'>(&CVTEMeasurement::param_3), TableType::field<'i'>(&CVTEMeasurement::param_4),
      TableType::field<'i'>(&CVTEMeasurement::param_5), TableType::field<'i'>(&CVTEMeasurement::param_6),
      TableType::field<'i'>(&CVTEMeasurement::param_7));
};

template <>
struct TableType::Fields<CVTEOperation> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&CVTEOperation::param_1), TableType::field<'i'>(&CVTEOperation::param_2));
};

// The tables over these records, compiled once here.
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVTrigger>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVTrigger>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx3, QVTriggerParams>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx3, QVTriggerParams>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVAppSignalProperty>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVAppSignalProperty>>;
extern template class PELLARIN_API CQParamTypedTable<CUniqueTreeMap<QIdx1, QVAutoModeParamOrder>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QVAutoModeParamOrder>>;
extern template class PELLARIN_API CQParamTypedTable<CUniqueTreeMap<QIdx1, QVAutoModeParams>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QVAutoModeParams>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVAutoModeSequence>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVAutoModeSequence>>;
extern template class PELLARIN_API CQParamTypedTable<CDbMultiMap<QIdx1, QVSensorGroupList>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbMultiMap<QIdx1, QVSensorGroupList>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx3, QVSensorConfiguration>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx3, QVSensorConfiguration>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVSignalDispatch>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVSignalDispatch>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx2, QVResampling>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVResampling>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, CVTEMeasurement>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, CVTEMeasurement>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, CVTEOperation>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, CVTEOperation>>;
