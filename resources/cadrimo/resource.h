// Resource ids of Cadrimo.
#pragma once

// Wires: module wires, train wires and buffered wires.
#define IDS_WIRE_NEEDS_INPUT 20
#define IDS_WIRE_NEEDS_OUTPUT 21
#define IDS_WIRE_IN_OUT 25
#define IDS_WIRE_TRANSFER_RATE 28
#define IDS_WIRE_COPY_NAME 29
#define IDS_WIRE_PRINT_CONNECTIONS 30
