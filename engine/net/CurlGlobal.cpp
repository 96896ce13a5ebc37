/*
 * Initialises libcurl on the first getInstance() call and cleans it up at exit only if that
 * succeeded.
 */
#include "engine/net/CurlGlobal.h"

#include <curl/curl.h>

namespace engine {

CurlGlobal& CurlGlobal::getInstance() {
  static CurlGlobal instance;
  return instance;
}

CurlGlobal::CurlGlobal() : ready_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}

CurlGlobal::~CurlGlobal() {
  if (ready_) curl_global_cleanup();
}

}  // namespace engine
