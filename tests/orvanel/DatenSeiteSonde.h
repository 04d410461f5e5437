// A box hung into the data page's general data that notes what the page
// asks of its boxes: the flags of every preparation (it counts as assigned
// and as holding data, and prepares nothing, so nothing is shown), the codes
// of the tree's refreshes, the emptying and the measurements removed. It
// prepares nothing unless told otherwise; then its (pretended) assignment is
// dropped by the layout page when it shows it.
#pragma once

#include <orvanel/orvanel.h>
#include <varnholt/index/MessungReferenz.h>

#include <cstdint>
#include <vector>

namespace orvaneltest {

class CDatenBoxSonde : public CDatenBox {
public:
  CDatenBoxSonde() {
    Init(7, 0);
    NameSetzen(L"Sonde");
    m_graphMods.SetAt(L"Sonde", nullptr);
  }
  // Hung below the page's general data; the page's tree deletes it.
  static CDatenBoxSonde& Einhaengen(CGtrArLuDaten& page) {
    auto* box = new CDatenBoxSonde;
    page.AllgDaten().KindEinfuegen(box);
    page.Wurzel().BoxAnmelden(box);
    return *box;
  }

  bool HatDaten(bool) const override { return true; }
  int DatenAufbereiten(CGtrExtraktor*, int flags) override {
    flags_.push_back(static_cast<std::uint32_t>(flags));
    return antwort;
  }
  void Aktualisieren(int code) override { codes.push_back(code); }
  void Leeren() override { ++geleert; }
  void EigeneDatenEntfernen(CMessungReferenz* measurement) override { entfernt.push_back(measurement->MRefId()); }

  // The flags of the redraws, one entry per redraw: a redraw reaches the
  // general data more than once (itself and through the current box or the
  // root), so runs of equal flags count once.
  std::vector<std::uint32_t> Flags() const {
    std::vector<std::uint32_t> out;
    for (std::uint32_t f : flags_)
      if (out.empty() || out.back() != f)
        out.push_back(f);
    return out;
  }
  void Vergessen() {
    flags_.clear();
    codes.clear();
    entfernt.clear();
    geleert = 0;
  }

  // What the preparation answers: 0 nothing to show.
  int antwort = 0;
  std::vector<std::uint32_t> flags_;
  std::vector<int> codes;
  std::vector<std::int32_t> entfernt;
  int geleert = 0;
};

}  // namespace orvaneltest
