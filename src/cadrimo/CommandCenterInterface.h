// What the measure-course control calls on the command center, the module
// outside this library that executes the commands of a test run. The center
// registers itself with CMCC::register_command_center and stays its owner's.
#pragma once

#include <framework/FrameworkCore.h>

#include "yrvenne/yrvenne.h"

#include "cadrimo/MeasureCourseControl.h"

class CADRIMO_API CCommandCenterInterface {
public:
  virtual bool inserted() = 0;
  virtual std::uint32_t status(int always0) = 0;
  // Every state-machine command, on the caller's thread.
  virtual void schedule(const CControlSequencerCommandPacket& packet) = 0;
  // The candidate state of the command word, 0 for a cancelled command.
  virtual void candidate_done(int state) = 0;
  virtual void mode_begun(int mode) = 0;
  virtual void mode_ended(int mode) = 0;
  virtual void measure_started() = 0;
  virtual void measure_done(int state, int number) = 0;
  virtual void aux_first_sight(const CControlSequencerCommand& command) = 0;
  virtual void aux_done(const CControlSequencerCommand& command) = 0;
  // One queued record, on the control's command thread.
  virtual int execute(const CMCC::command_queue_element& element) = 0;

protected:
  // The control never deletes a center.
  ~CCommandCenterInterface() = default;
};
