// A stored query in a sea: a sea text read only through the query's lookup.
// The query read, written into a new sea and read again compares equal, and
// its additional-information slots are inactive; the query dialog's options
// stored beside it read back alike.
#include <framework/FrameworkCore.h>

#include "ambrosk/query/ResultDbQueryInfo.h"
#include "ambrosk/querydialog/ResultDbQueryOptionsSea.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "support/ScratchStream.h"

namespace FuzzQuerySea {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  CResourceSea sea;
  {
    CUnicodeFile file;
    if (!sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)), true))
      return 0;
  }
  CResultDbQueryInfo query;
  query.SeaLookup(&sea, L"Q", lookup::read_only);
  Fuzz::Check(!query.ZusatzInfoFilterAktiv(), "a query read has an active additional-information slot");

  CResourceSea written;
  written.Create();
  query.SeaLookup(&written, L"Q", lookup::write);
  CResultDbQueryInfo again;
  again.SeaLookup(&written, L"Q", lookup::read_only);
  Fuzz::Check(again == query, "a query written reads back as another");
  // Building its statement stays inside the buffer.
  Fuzz::Check(std::char_traits<wchar_t>::length(query.BuildSqlExpression(L"T")) < CResultDbQueryInfo::kStatementSize,
              "the statement ran past its buffer");

  // The query dialog's options beside it read back as written.
  CResultDbQueryOptions options;
  options.SeaLookup(&sea, L"Q", lookup::read_only);
  options.SeaLookup(&written, L"Q", lookup::write);
  CResultDbQueryOptions optionsAgain;
  optionsAgain.SeaLookup(&written, L"Q", lookup::read_only);
  Fuzz::Check(optionsAgain.queryByBaseTypes == options.queryByBaseTypes &&
                  optionsAgain.requeryDelayMs == options.requeryDelayMs &&
                  optionsAgain.listLimit == options.listLimit && optionsAgain.listColumns == options.listColumns,
              "the query options written read back as others");
  return 0;
}

const Fuzz::CRegistration registration("querysea", FuzzOne,
                                       {"Q-ZeitAuswahl:", "Q-TypAuswahl:", "Q-BasistypAuswahl:", "Q-PrfstdAuswahl:",
                                        "Q-SernrFilter:", "Q-ResultAuswahl:", "Q-ModeAuswahl:", "Q-MessartAuswahl:",
                                        "Q-TestPropsAuswahl:", "Q-OrdinalAuswahl:", "Q-ZusatzFilter:",
                                        "Q-QueryFilter:", "Q-AbfrageOptionen:", "{", "}", "\"", ",", "-1", "0x"});

}  // namespace FuzzQuerySea
