#pragma once

// Debian's cpp-httplib is a compiled library built with these switches; every user must see the same declarations.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
