// CSpaceElevatorModule: the process's big-data responder. It answers the
// requests of in-process clients with the values of the current test from
// the default value store, sends them the error list of the default result
// shop, and passes the sequencer's events on to every client.
#pragma once

#include <framework/FrameworkCore.h>

#include "tobrekk/engine/BigData.h"

class VARNHOLT_API CSpaceElevatorModule : public CSpaceElevatorModuleBase {
  DECLARE_DYNCREATE(CSpaceElevatorModule)

public:
  CSpaceElevatorModule();
  ~CSpaceElevatorModule() override;

  void Create(const CString& instanceName, CModule* parent) override;

  void broadcast(const big_data::CAlien::event& e) override;
  void answer_request(big_data::CAlien& client, const big_data::CAlien::request& r) override;
  void answer_error_request(big_data::CAlien& client) override;
  void send_errorlist(big_data::CAlien& client, const big_data::CAlien::response_errorlist& list) override;
  void send_response(big_data::CAlien& client, const big_data::CAlien::response& r) override;

  // The answers as they are sent; both read the evaluation's stores and
  // must run on the GUI thread, where those live.
  big_data::CAlien::response BuildResponse(const big_data::CAlien::request& r) const;
  big_data::CAlien::response_errorlist BuildErrorList() const;
};
