// The cursor tasks of a scope's configuration: every line of the input (split
// at line feeds, one character per byte) goes to both task readers. A task
// that is accepted must be written and read back with its name and method,
// and its value on a vector and a polygon must be found without reading
// outside their samples.
#include <framework/FrameworkCore.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>

#include <cmath>

#include "driver/FuzzTarget.h"
#include "scope/CursorVerwalter.h"
#include "support/TextInput.h"

namespace FuzzCursorTasks {

struct Items {
  Items() {
    const float werte[5] = {1.0f, -2.0f, 3.0f, 4.0f, -5.0f};
    vektor.CopyCurve(werte, 5, -1.0f, 0.5f);
    polygon.StartPolygon(3);
    polygon.AddPoint(0.0f, 1.0f);
    polygon.AddPoint(1.0f, 3.0f);
    polygon.AddPoint(4.0f, -1.0f);
    polygon.PolygonCompleted(1);
  }
  CVisDataVector vektor;
  CVisDataVector leer;
  CVisDataPolygon polygon;
};

void Werte(const CursorAufgabe& aufgabe) {
  static const Items items;
  float wert = 0.0f;
  CnCursorVerwalter::AufgabeWert(aufgabe, &items.vektor, wert);
  CnCursorVerwalter::AufgabeWert(aufgabe, &items.leer, wert);
  CnCursorVerwalter::AufgabeWert(aufgabe, &items.polygon, wert);
  CnCursorVerwalter::AufgabeAnzeigetext(aufgabe);
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ForEachLine(FuzzSupport::Latin1Text(data, size), [](const CString& zeile) {
    CursorAufgabe aufgabe;
    if (CnCursorVerwalter::AufgabeAusText(aufgabe, zeile.GetString())) {
      Fuzz::Check(aufgabe.methode < 5 && !aufgabe.name.IsEmpty(), "an accepted task has no name or method");
      // "%f" writes an overflowed position as "inf", which the reader need
      // not take back; finite positions must come back.
      if (std::isfinite(aufgabe.x1) && std::isfinite(aufgabe.x2)) {
        CursorAufgabe wieder;
        Fuzz::Check(
            CnCursorVerwalter::AufgabeAusText(wieder, CnCursorVerwalter::AufgabeAlsText(aufgabe).GetString()),
            "a written task is not read back");
        Fuzz::Check(wieder.name == aufgabe.name && wieder.methode == aufgabe.methode,
                    "a task read back has another name or method");
      }
      Werte(aufgabe);
    } else {
      Fuzz::Check(aufgabe.name.IsEmpty() && aufgabe.x1 == 0.0f, "a refused task was changed");
    }
    CursorAufgabe kurz;
    if (CnCursorVerwalter::AufgabeAusKurztext(kurz, zeile.GetString())) {
      Fuzz::Check(kurz.methode < 5, "an accepted short task has no method");
      Werte(kurz);
    }
  });
  return 0;
}

const Fuzz::CRegistration registration("cursortasks", FuzzOne,
                                       {"=", "[", ";", "]", ":", "P", "X", "S", "R", "A", "1e38", "nan", "\n"}, 1024);

}  // namespace FuzzCursorTasks
