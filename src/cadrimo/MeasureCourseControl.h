// The measure-course control: the process-wide coordinator of a test run's
// command flow. Any thread posts or sends small command records, which its
// own thread hands in order to the registered command center; state-machine
// commands go to the center with two callbacks that announce the steps of the
// test as sequencer events on the GUI thread.
#pragma once

#include <framework/FrameworkCore.h>

#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "yrvenne/yrvenne.h"

#include "cadrimo/SequencerEvents.h"

class CCommandCenterInterface;

class CADRIMO_API CMCC : public CThreadController {
public:
  enum mcc_code_t : std::int32_t {
    mcc_none = 0,
    mcc_insert = 1,
    mcc_remove = 2,
    mcc_mode = 3,
    mcc_start_measure = 4,
    mcc_stop_measure = 5,
    mcc_status = 6,
    mcc_reset = 7,
    mcc_serial = 8,
    mcc_time_stamp = 9,
    mcc_build_report = 10,
    mcc_obsolete = 11,
    mcc_text = 12,
    mcc_ratio_diff_test = 13,
    mcc_shift_operation = 14,
    mcc_get_result = 15,
    mcc_cancel_measure = 16,
    mcc_mile_stone = 17,
    mcc_test_procedure = 18,
    mcc_test_stand = 19,
    mcc_set_info = 20,
    mcc_cut_mark = 21,
    mcc_external_command = 22,
    mcc_operator_remove = 23,
    mcc_get_severity = 24,
    mcc_set_external_error = 25,
    mcc_end_of_test = 26,
    mcc_retype = 27,
  };

  // Who posts: the evaluation engine posts with 0, the archive reloader with
  // 0 and 2. Category 3 is always accepted.
  enum sender_category_t : std::int32_t {
    sender_0 = 0,
    sender_1 = 1,
    sender_2 = 2,
    sender_always = 3,
  };

  // One queued command. The texts are not copied: they must stay valid until
  // the command thread has passed the record to the center.
  struct command_queue_element {
    mcc_code_t code = mcc_none;
    std::int64_t number = 0;
    const wchar_t* key_text = nullptr;
    const wchar_t* text = nullptr;
    sender_category_t sender = sender_0;
  };

  // The hidden window through which other threads run functions on the
  // thread that created the control (MeasureCourseControlWindow.cpp).
  class CDummyWnd;

  static CMCC& object();
  ~CMCC() override;

  bool start();
  bool stop();

  std::bitset<4> permissions() const { return m_permissions; }
  void permissions(std::bitset<4> permitted) { m_permissions = permitted; }
  bool verbose(bool on);

  CCommandCenterInterface* register_command_center(CCommandCenterInterface& center);
  bool inserted();
  std::uint32_t status();
  static const wchar_t* command(mcc_code_t code);

  bool post_command(const command_queue_element& element);
  int send_command(const command_queue_element& element);

  bool post_begin_start_measure(int number);
  bool post_begin_stop_measure(int number);
  bool post_begin_cancel_measure(int number);
  bool post_begin_manual_start_measure(int number);
  bool post_begin_manual_stop_measure(int number);
  bool post_begin_manual_cancel_measure(int number);
  bool post_begin_mode(int mode);
  bool send_end_mode(int mode);
  bool post_insert(const CString& serial);
  bool send_remove();
  bool send_abort();
  bool send_end_of_test();
  bool send_milestone(std::uint32_t number);
  bool post_reset_milestone();
  bool post_cut_mark(int number);
  bool post_pause_mark(int number);
  bool post_play_mark(int number);
  bool post_aux_command(const CControlSequencerCommand& command);

  bool wait_for_command_completion();
  void send_main_thread(std::function<void()> function);

  // Nesting depth of waiting senders; -1 when none waits.
  int depth() const;

protected:
  unsigned int Thread() override;

private:
  friend class CMCCTestAccess;

  // Where the command thread leaves the answer for one waiting sender.
  struct answer_slot {
    CEvent done{FALSE, FALSE};
    int result = 0;
  };
  struct queued_command {
    command_queue_element element;
    bool sender_waits;
    std::shared_ptr<answer_slot> answer;
  };
  using callback_t = CControlSequencerCommandPacket::Callback;
  using tso_handler_t = void (CMCC::*)(const CSimpleDataPacket&);

  explicit CMCC(std::recursive_mutex& lock);

  bool accept(sender_category_t sender) const;
  std::shared_ptr<answer_slot> post_command(const command_queue_element& element, bool senderWaits);
  bool process_command();
  void schedule_command(CControlSequencerCommand command, const callback_t& final, const callback_t& first);
  bool main_thread() const;
  callback_t bound(tso_handler_t handler);

  void tso_first_measure_start_stop(const CSimpleDataPacket& packet);
  void tso_final_measure_start_stop(const CSimpleDataPacket& packet);
  void tso_first_change_mode(const CSimpleDataPacket& packet);
  void tso_final_change_mode(const CSimpleDataPacket& packet);
  void tso_first_insert_remove(const CSimpleDataPacket& packet);
  void tso_final_insert_remove(const CSimpleDataPacket& packet);
  void tso_final_milestone(const CSimpleDataPacket& packet);
  void tso_final_mark(const CSimpleDataPacket& packet);
  void tso_first_aux_command(const CSimpleDataPacket& packet);
  void tso_final_aux_command(const CSimpleDataPacket& packet);
  // The pending command of a receipt, and whether it completed (removes it
  // from the pool).
  CControlSequencerCommand first_sight(const CSimpleDataPacket& packet);
  CControlSequencerCommand final_call(const CSimpleDataPacket& packet, bool& completed);
  void send_event(Tobrekk::sequencer_events_t event, const _variant_t& value);

  int wait_for_result_mt(answer_slot& answer);
  int wait_for_result_wt(answer_slot& answer);
  int take_result(answer_slot& answer);
  bool wait_for_command_completion_mt();
  bool wait_for_command_completion_wt();

  void log(const wchar_t* text) const;
  void log_tso(std::int64_t tag, const wchar_t* text, const CControlSequencerCommand& command) const;
  void report_time_out(const wchar_t* text) const;
  void report_missing_tso() const;

  // The window side of the control: making and destroying the dummy window
  // and running a function on its thread.
  void create_dummy_window();
  void destroy_dummy_window();
  void run_on_dummy_window(std::function<void()>& function);

  CDummyWnd* m_dummyWnd = nullptr;  // owned
  bool m_verbose;
  CEvent m_commandEvent;
  CCommandCenterInterface* m_commandCenter;
  std::deque<queued_command> m_commandQueue;
  std::recursive_mutex& m_lock;
  int m_depth;
  CSequencerCommandPool* m_commandPool;
  std::bitset<4> m_permissions;
  DWORD m_creatorThreadId;
};
