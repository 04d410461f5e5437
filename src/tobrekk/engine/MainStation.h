// CMainStation: where measured results enter the evaluation. The worker
// threads send their results as trains on two inputs, "FinalInput" (curves,
// matrices, single values of a test step) and "TriggeredInput" (points of
// tracks); the station sorts every result into the default value store and,
// for track points and changes of the test step, sends a key record on
// "TrackPalvornOutput". A final value of instrument 3000 asks the sequencer
// for an evaluation at once.
//
// Threads: a train is decoded on the thread that delivers it, into buffers
// of that call (two wires may feed the station at once), and handed to the
// GUI thread through a bounded queue, which owns the value store. The
// station holds each train's key pending until the GUI thread has stored the
// train, so the key's final callback never overtakes its values.
#pragma once

#include <framework/FrameworkCore.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

#include "cadrimo/ModuleWire.h"
#include "cadrimo/RailwayStation.h"
#include "pellarin/tables/ParamKeys.h"
#include "tobrekk/values/LimitResults.h"
#include "tobrekk/values/Matrix.h"
#include "undrava/MeasuringResult.h"
#include "undrava/Signalieee32.h"
#include "undrava/TriggerInfo.h"
#include "yrvenne/DataPackets.h"
#include "yrvenne/ThreadSynch.h"
#include "yrvenne/Train.h"

class CMenu;

class TOBREKK_API CMainStation : public CRailwayStation {
  DECLARE_DYNCREATE(CMainStation)

public:
  // The key record's ten ints: the six key elements, then the cell in four
  // signed 16-bit parts, lowest first.
  static constexpr unsigned char kRecordInts = 10;
  // Decoded trains waiting for the GUI thread before a sender waits.
  static constexpr std::size_t kQueueDepth = 16;

  // One result as the GUI step stores it.
  // Curves and matrices carry their whole description inline, some 7 KB,
  // so they live on the heap: a train of many single values then needs no
  // more room than its values.
  struct SResult {
    QClavis key;
    std::int64_t cell = 0;
    std::uint64_t length = 0;  // samples (curves) or elements (matrices), for the traces
    std::variant<std::monostate, CMeasuringResultLimitScalar, std::unique_ptr<CMeasuringResultLimitCurve>,
                 std::unique_ptr<QMatrix>>
        value;

    // The result as the kind it is, or null.
    const CMeasuringResultLimitScalar* Scalar() const { return std::get_if<CMeasuringResultLimitScalar>(&value); }
    const CMeasuringResultLimitCurve* Curve() const {
      const auto* curve = std::get_if<std::unique_ptr<CMeasuringResultLimitCurve>>(&value);
      return curve ? curve->get() : nullptr;
    }
    const QMatrix* Matrix() const {
      const auto* matrix = std::get_if<std::unique_ptr<QMatrix>>(&value);
      return matrix ? matrix->get() : nullptr;
    }
  };

  // A train after the decode step: its results in train order and its key.
  struct SDecodedTrain {
    bool triggered = false;
    std::vector<SResult> results;
    bool hasKey = false;
    CThreadSynch::Key key;
  };

  CMainStation();
  ~CMainStation() override;

  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int item) override;
  void OnDialogNotify(CDialog* dialog, int code) override;
  long OnSpecialCreate() override;
  long OnSpecialShutdown() override;

  // The train handlers of the two inputs, on the delivering thread.
  void work_triggered(const CTrain& train);
  void work_final(const CTrain& train);

  // The decode step alone: reads nothing but the train and writes only out.
  static void Decode(const CTrain& train, bool triggered, SDecodedTrain& out);
  // The GUI step: stores the results, sends the records, processes the key.
  void Store(const SDecodedTrain& train);

  bool& DebugSpectralTracks() { return m_debugSpectralTracks; }
  bool& DebugOtherTracks() { return m_debugOtherTracks; }
  bool& DebugFinal() { return m_debugFinal; }

private:
  // The queue to the GUI thread; shared with the queued wake-up, which may
  // run after the station has gone.
  struct SIntake {
    std::mutex lock;
    std::condition_variable space;
    std::deque<SDecodedTrain> trains;
    // Result lists stored and emptied, kept for the next trains: a list of
    // many results is megabytes, which fresh from the heap would be mapped
    // page by page for every train.
    std::vector<std::vector<SResult>> spare;
    bool wakeupQueued = false;
    bool unbounded = false;  // at shutdown senders no longer wait
    CMainStation* station = nullptr;
    __int64 synchThread = -1;  // the station's own thread-synchronisation id
  };

  static void Decode(const CTrain::SWagon* first, const CTrain::SWagon* last, bool triggered, SDecodedTrain& out);
  void Receive(const CTrain& train, bool triggered);
  void Hand(SDecodedTrain&& train);
  static void Drain(const std::shared_ptr<SIntake>& intake);
  static void Recycle(SIntake& intake, std::vector<SResult>&& results);
  void ProcessKey(const CThreadSynch::Key& key);
  void SendRecord(const QClavis& key, std::int64_t cell);
  void SendInts(const int (&values)[kRecordInts]);
  long OnInsertCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  bool m_debugSpectralTracks = false;
  bool m_debugOtherTracks = false;
  bool m_debugFinal = false;
  CTriggerInfo m_triggerInfo;  // kept for the train dump's sake; unused here
  CSCSClient m_scs;
  CModuleOutputWire* m_output = nullptr;
  CSimpleDataPacket m_packet;
  CSimpleParameterPacket m_record;
  DWORD m_guiThread;
  std::mutex m_inlineLock;  // stores made on a sender's thread when there is no GUI service
  std::shared_ptr<SIntake> m_intake;
};
