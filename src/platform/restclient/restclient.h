// HTTP client over WinHTTP with URIs, JSON values and tasks: the small set of
// web client types the REST client of the thread services is written against.
#pragma once

#include "restclient/http_client.h"
