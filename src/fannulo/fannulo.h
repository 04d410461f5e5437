// Fannulo: Configuration store (seas), the output API and the library loader.
// Umbrella header: includes every public header of the library.
#pragma once
