// Resource ids of Sivrane.
#pragma once

// Colour tables, digit displays and colour controls.
// Strings 100-132: names of the scope colours (100 + scope index).
// Strings 200-208: names of the spectrogram maps (200 + map number); 250: undefined map.
#define IDI_SIV_FREE_ICON_BUTTON 124
