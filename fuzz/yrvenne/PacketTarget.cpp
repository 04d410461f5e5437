// Data packets as they cross threads in a packet pipe, read on the other
// side through the parameter view and as a thread-synch key: the view's
// values and texts lie inside the packet's buffer, its texts end there.
#include <framework/FrameworkCore.h>

#include <cstring>

#include "yrvenne/DataPackets.h"
#include "yrvenne/ThreadPipes.h"
#include "yrvenne/ThreadSynch.h"
#include "driver/FuzzTarget.h"

namespace FuzzPacket {

bool Inside(const void* p, std::uint64_t bytes, const CSimpleDataPacket& packet) {
  const char* begin = packet.Data();
  const char* c = static_cast<const char*>(p);
  return begin && c >= begin && bytes <= packet.DataLen() && c - begin <= static_cast<std::ptrdiff_t>(packet.DataLen() - bytes);
}

// A text the view gives is an empty one of its own or ends inside the buffer
// (narrow at a zero byte, wide at a zero unit).
void CheckTexts(const CSimpleParameterPacket& view, const CSimpleDataPacket& packet) {
  const char* narrow = view.Text();
  const wchar_t* wide = view.WText();
  if (!narrow)
    return;
  const char* begin = packet.Data();
  const char* end = begin ? begin + packet.DataLen() : nullptr;
  if (narrow >= begin && narrow <= end) {
    Fuzz::Check(narrow < end, "the text lies past the packet's buffer");
    Fuzz::Check(std::memchr(narrow, 0, static_cast<std::size_t>(end - narrow)) != nullptr,
                "the narrow text does not end inside the packet's buffer");
    bool ended = false;
    for (const char* unit = narrow; unit + 1 < end && !ended; unit += 2)
      ended = unit[0] == 0 && unit[1] == 0;
    Fuzz::Check(ended, "the wide text does not end inside the packet's buffer");
  } else {
    Fuzz::Check(narrow[0] == 0 && wide[0] == 0, "a text outside the buffer is not empty");
  }
}

void Read(const CSimpleDataPacket& packet) {
  const CSimpleParameterPacket view(packet);
  Fuzz::Check(view.Content() == &packet, "the view reads another packet");
  if (view.NFloats())
    Fuzz::Check(Inside(view.FValues(), 4ull * view.NFloats(), packet), "the floats lie outside the buffer");
  if (view.NInts())
    Fuzz::Check(Inside(view.IValues(), 4ull * view.NInts(), packet), "the integers lie outside the buffer");
  for (unsigned i = 0; i <= view.NFloats(); ++i)
    view.FValue(i);
  for (unsigned i = 0; i <= view.NInts(); ++i)
    view.IValue(i);
  CheckTexts(view, packet);
  const CThreadSynch::Key key = CThreadSynch::UnpackFrom(packet);
  Fuzz::Check(key.Handle() == static_cast<int>(packet.NumArg()) && key.Thread() == packet.KeyArg(),
              "the key is not the packet's numbers");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  // Numeric and key argument first, the buffer after them.
  long numArg = 0;
  __int64 keyArg = 0;
  const std::size_t head = sizeof numArg + sizeof keyArg;
  if (size >= head) {
    std::memcpy(&numArg, data, sizeof numArg);
    std::memcpy(&keyArg, data + sizeof numArg, sizeof keyArg);
  }
  CSimpleCallbackDataPacket sent;
  sent.SetNumArg(numArg);
  sent.SetKeyArg(keyArg);
  if (size > head)
    sent.SetData(reinterpret_cast<const char*>(data + head), size - head);
  Read(sent);

  // Through a pipe whose entry already held a longer packet: the buffer
  // keeps its size, the bytes behind the new ones are the old packet's.
  static CThreadPipeScdp pipe(2);
  CSimpleCallbackDataPacket longer(nullptr, 1, "a longer packet of an earlier message", 0);
  pipe.Push(&longer, false);
  pipe.NextOne();
  Fuzz::Check(pipe.Push(&sent, false) == 1, "the pipe did not take the packet");
  const CSimpleCallbackDataPacket* received = pipe.NextOne();
  Fuzz::Check(received != nullptr && received->NumArg() == numArg && received->KeyArg() == keyArg,
              "the pipe gave another packet");
  Read(*received);
  return 0;
}

const Fuzz::CRegistration registration("packet", FuzzOne, {}, 1024);

}  // namespace FuzzPacket
