// A sea's bytes read as a general sea's lists "<TErrorGroup>" and
// "<TErrorCode>": only lines with a group or code of 0 or more and a name
// or text that fits its 200-character field are taken; and its lists
// "<TInstrument>" and "<TApplicationSignal>", whose lines are taken only
// with a name that is there and fits.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "support/ScratchStream.h"
#include "wessamir/errors/ErrorCodeSea.h"

namespace FuzzGeneralSea {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  static CResourceSea sea(4001);
  CUnicodeFile file;
  sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)));

  const int longest = static_cast<int>(ErrorCodeSea::kGeneralFieldLength) - 1;
  const std::vector<ErrorCodeSea::CGroupLine> groups = ErrorCodeSea::ReadGeneralGroups(sea);
  for (const ErrorCodeSea::CGroupLine& group : groups) {
    Fuzz::Check(group.group >= 0, "a negative group was taken");
    Fuzz::Check(group.name.GetLength() <= longest, "a group name passes its field");
    const int result = ErrorCodeSea::GroupKindResult(group.kind);
    Fuzz::Check(result >= 1 && result <= 4, "a group kind gives no result code");
  }
  const std::vector<ErrorCodeSea::CCodeLine> codes = ErrorCodeSea::ReadGeneralCodes(sea);
  for (const ErrorCodeSea::CCodeLine& code : codes) {
    Fuzz::Check(code.code >= 0, "a negative code was taken");
    Fuzz::Check(code.text.GetLength() <= longest, "a code text passes its field");
  }
  std::size_t names = 0;
  for (const wchar_t* list : {L"<TInstrument>", L"<TApplicationSignal>"})
    for (const ErrorCodeSea::CNameLine& line : ErrorCodeSea::ReadGeneralNames(sea, list)) {
      Fuzz::Check(!line.name.IsEmpty(), "a name line without a name was taken");
      Fuzz::Check(line.name.GetLength() <= longest, "a name passes its field");
      ++names;
    }
  Fuzz::Check(groups.size() + codes.size() + names <= size, "more lines than bytes");
  return 0;
}

const Fuzz::CRegistration registration("generalsea", FuzzOne,
                                       {"<TErrorGroup>: {", "<TErrorCode>: {", "<TInstrument>: {",
                                        "<TApplicationSignal>: {", "}", "\"", "\t", "\n", "-1", "0",
                                        "3"});

}  // namespace FuzzGeneralSea
