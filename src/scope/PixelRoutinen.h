// The conversions the pane drawing runs once per sample: float pairs to
// pixel points with a vertical mark through each, and values to colour
// indices. Single precision, fixed strides, caller's buffers, rounding to
// the nearest integer with ties to even.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

// Four points per pair: (X, Y), (X, Y + d), (X, Y − d), (X, Y).
SCOPE_API void KoordinatenMitMarken(const float* paare, float xSkala, float xOffset, float ySkala, float yOffset,
                                    std::int32_t* punkte, std::uint32_t anzahl, std::int32_t d);
// Each value clamped to [unten, oben] (NaN to unten), scaled to 0 … stufen − 1;
// without a range (oben ≤ unten) every index is 0.
SCOPE_API void WerteZuFarbIndizes(const float* werte, std::uint32_t anzahl, float unten, float oben,
                                  std::uint8_t* indizes, std::uint32_t stufen, std::uint32_t quellSchritt,
                                  std::uint32_t zielSchritt);
