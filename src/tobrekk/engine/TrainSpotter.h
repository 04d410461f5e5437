// CTrainSpotter: a readable text of a train, one line per wagon, for tracing
// what travels over the train wires. It follows the system-control states
// that "TSO " wagons carry, so a key's line names only what changed since
// the previous key this spotter saw.
#pragma once

#include <framework/FrameworkCore.h>

#include <map>
#include <utility>

#include "yrvenne/ThreadSynch.h"
#include "yrvenne/Train.h"

class TOBREKK_API CTrainSpotter : public CSCSClient {
public:
  // Appends the wagon's line to the text.
  using line_writer_t = void (*)(CTrainSpotter& spotter, const CTrain::SWagon& wagon, CString& text);
  // Wagon type id -> (mask bit, line writer).
  using table_t = std::map<unsigned long, std::pair<int, line_writer_t>>;

  CTrainSpotter();
  CTrainSpotter(const CTrainSpotter& other);
  CTrainSpotter& operator=(const CTrainSpotter& other);
  ~CTrainSpotter();

  // Builds the dump and hands it to the debugger output.
  void operator()(const CTrain& train, int mask);
  // "<train>\n" + the selected lines + "</train>\n"; "" when no line was
  // written. mask selects the wagon kinds by their bit numbers.
  CString Dump(const CTrain& train, int mask);

  const table_t& Table() const { return m_table; }

private:
  table_t m_table;
};
