// Resource ids of Cadrimo.
#pragma once

// Wires: module wires, train wires and buffered wires.
#define IDS_WIRE_NEEDS_INPUT 20
#define IDS_WIRE_NEEDS_OUTPUT 21
#define IDS_WIRE_IN_OUT 25
#define IDS_WIRE_TRANSFER_RATE 28
#define IDS_WIRE_COPY_NAME 29
#define IDS_WIRE_PRINT_CONNECTIONS 30

// Module tree: the module context menu and the tree's texts.
#define IDS_MODULE_INFO 19
#define IDS_TREE_ROOT_NAME 31
#define IDS_TREE_WINDOW_TITLE 32
#define IDS_ADD_FAVOURITE 33
#define IDS_REMOVE_FAVOURITE 34
#define IDR_MODULE_POPUP 138
#define ID_MODULE_POPUP_INFO 10000
